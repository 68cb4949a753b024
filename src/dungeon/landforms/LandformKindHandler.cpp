/*
 * Lets the object manager handle landforms through their kind number: it saves and remakes them by
 * it, gives back their texture and draws their ground animation. The constructor installs three
 * hooks through which tag items reach the fire and sanctuary implementations. A loaded head goes
 * through the same Create as a new landform, so both get the same setup. An object that is no
 * landform gets no action, or -1 as its saved kind.
 */
#include "dungeon/landforms/LandformKindHandler.h"

#include "dungeon/landforms/CFireImpl.h"
#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/CSanctuaryTagImpl.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/GameObjHead.h"
#include "items/kinds/TagLandformHooks.h"

namespace {

// Null when the object is no landform or its implementation is of another class, so a hook given
// the wrong object does nothing.
template <class Impl>
Impl* ImplOf(IGameObj* object)
{
    CLandform* landform = CLandform::From(object);
    return landform ? dynamic_cast<Impl*>(landform->GetImpl()) : nullptr;
}

} // namespace

LandformKindHandler::LandformKindHandler()
{
    TagLandformHooks hooks;
    hooks.rekindle = [](IGameObj* fire) {
        if (auto* impl = ImplOf<CFireImpl>(fire))
            impl->Rekindle();
    };
    hooks.setIgniter = [](IGameObj* fire, CActor* igniter) {
        if (auto* impl = ImplOf<CFireImpl>(fire))
            impl->SetOwnerActor(igniter);
    };
    hooks.activateBarrier = [](IGameObj* sanctuary, CActor* user, bool wide) {
        if (auto* impl = ImplOf<CSanctuaryTagImpl>(sanctuary))
            impl->Activate(user, wide);
    };
    SetTagLandformHooks(std::move(hooks));
}

CLandform* LandformKindHandler::Create(CGameObjManager& manager, std::int32_t kind)
{
    auto* landform = new CLandform(manager.IdCounter(), kind);
    landform->SetPriority(kPriorityGround);
    landform->SetAnchor(0.5f, 1.0f);
    landform->AcquireSprite();
    // Adopt is not tried when Init fails. Either failure deletes the landform here, so a caller
    // that gets null has nothing to free.
    if (!landform->Init(manager.GetMap()) || !manager.Adopt(landform)) {
        delete landform;
        return nullptr;
    }
    return landform;
}

void LandformKindHandler::WriteHead(const IGameObj& object, GameObjHead& head) const
{
    const CLandform* landform = CLandform::From(&object);
    head.words[0] = landform ? landform->GetKind() : -1;
}

IGameObj* LandformKindHandler::CreateFromHead(CGameObjManager& manager, const GameObjHead& head)
{
    return Create(manager, head.words[0]);
}

void LandformKindHandler::Release(CGameObjManager&, IGameObj& object)
{
    if (CLandform* landform = CLandform::From(&object))
        landform->ReleaseSprite();
}

bool LandformKindHandler::DrawFloorSprite(IGameObj& object, Kavra::Graphics::IKavraSpriteDraw& drawer,
                                          const FloatPoint& camera)
{
    CLandform* landform = CLandform::From(&object);
    return landform && landform->DrawGround(drawer, camera);
}
