#include "dungeon/landforms/LandformKindHandler.h"

#include "dungeon/landforms/CLandform.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/GameObjHead.h"

CLandform* LandformKindHandler::Create(CGameObjManager& manager, std::int32_t kind)
{
    auto* landform = new CLandform(manager.IdCounter(), kind);
    landform->SetPriority(kPriorityGround);
    landform->SetAnchor(0.5f, 1.0f);
    landform->AcquireSprite();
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
