/*
 * Joins a floor object to its kind object, which holds the behaviour, and to its sprite row, which
 * holds the artwork. Init has to run before hooks, hits or the kind's record can reach the kind
 * object; without one, most calls fall back to a plain default. Game events are not handled on the
 * spot: each becomes an action, pushed to the one action manager that all landforms share, and
 * calls a hook on the kind object later. Drawing needs a texture borrowed from the landform bank,
 * which is given back on a change of texture and on destruction.
 */
#include "dungeon/landforms/CLandform.h"

#include "dungeon/landforms/ILandformImpl.h"
#include "dungeon/landforms/LandformTable.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/graphics/KaRectF.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"
#include "game/actions/CActionManager.h"
#include "game/actions/CCmdAction.h"
#include "game/actors/ActorRunContext.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorItemHost.h"
#include "game/objects/CGameObjManager.h"
#include "app/Deserializer.h"
#include "app/Serializer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kUncovering = 77;

Kavra::CTexCacheContainer* LandformBank()
{
    CGameObjManager* objects = CGameObjManager::GetInstance();
    return objects ? objects->GetBank(CGameObjManager::kLandformBank) : nullptr;
}

} // namespace

CLandform::CLandform(std::uint32_t& idCounter, std::int32_t kind) : IGameObj(idCounter), kind_(kind) {}

// The kind object points back to this landform, so it goes first, while its owner is still whole.
// The destructor is defined here because the header only forward-declares ILandformImpl, and
// unique_ptr needs the full type to delete it.
CLandform::~CLandform()
{
    impl_.reset();
    ReleaseSprite();
}

bool CLandform::Init(CDungeonMap* map)
{
    map_ = map;
    impl_.reset(CreateLandformImpl(this));
    if (!impl_)
        return false;
    const LandformSpriteRow* row = LandformTable::Sprite(kind_);
    objectAnim.Reset(row ? row->object : nullptr);
    groundAnim.Reset(row ? row->ground : nullptr);
    // Setup comes after both resets because kinds adjust the fresh animation states in it, such as
    // setting a draw size of 110 x 110.
    impl_->Setup();
    return true;
}

// Asking again for the texture already held returns early, so the bank is not asked twice for one
// hold. Otherwise the old texture is given back first, because ReleaseSprite needs the old index
// that the new one overwrites. If the bank yields nothing, the index stays -1 and a later call
// tries again.
void CLandform::AcquireSprite()
{
    const LandformSpriteRow* row = LandformTable::Sprite(kind_);
    const std::int32_t texture = row ? row->texture : -1;
    if (texture == spriteTexture_ && sprite_)
        return;
    ReleaseSprite();
    Kavra::CTexCacheContainer* bank = LandformBank();
    if (!bank || texture < 0)
        return;
    sprite_ = bank->Acquire(texture, true);
    spriteTexture_ = sprite_ ? texture : -1;
}

void CLandform::ReleaseSprite()
{
    if (sprite_)
        if (Kavra::CTexCacheContainer* bank = LandformBank())
            bank->Release(spriteTexture_);
    sprite_ = nullptr;
    spriteTexture_ = -1;
}

// The order of the fields is the save format, and Load has to read them in the same order.
void CLandform::Save(Serializer& out) const
{
    IGameObj::Save(out);
    out.WriteDword(static_cast<std::uint32_t>(kind_));
    objectAnim.Save(out);
    groundAnim.Save(out);
    if (impl_)
        impl_->Save(out);
}

void CLandform::Load(Deserializer& in)
{
    IGameObj::Load(in);
    in.ReadDword(); // the kind, already given by the head
    objectAnim.Load(in);
    groundAnim.Load(in);
    // The kind object must exist before loading, since its record is left unread without one.
    // Older formats hold no such record, so reading it there would consume the bytes that follow.
    if (impl_ && in.Version >= kFirstVersionWithKindRecord)
        impl_->Load(in);
}

const char* CLandform::GetName() const { return impl_ ? impl_->GetName() : LandformTable::Name(kind_); }

void CLandform::Update(float seconds)
{
    objectAnim.Advance(seconds);
    groundAnim.Advance(seconds);
}

void CLandform::Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera)
{
    const LandformSpriteRow* row = LandformTable::Sprite(kind_);
    if (row && row->object && objectAnim.active)
        DrawSprite(objectAnim, *row->object, drawer, camera);
}

// True means that the ground animation is active and has a record, not that pixels were drawn:
// DrawSprite still draws nothing without a loaded texture.
bool CLandform::DrawGround(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera)
{
    const LandformSpriteRow* row = LandformTable::Sprite(kind_);
    if (!row || !row->ground || !groundAnim.active)
        return false;
    DrawSprite(groundAnim, *row->ground, drawer, camera);
    return true;
}

void CLandform::DrawSprite(const LandformAnimState& state, const LandformAnimRecord& record,
                           Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera)
{
    const LandformSpriteRow* row = LandformTable::Sprite(kind_);
    Kavra::Graphics::IKavraTexture* texture = sprite_ ? sprite_->TryGetTexture(0) : nullptr;
    if (!texture || !row || record.frameWidth == 0 || record.frameHeight == 0)
        return;
    const auto played = static_cast<std::int32_t>(std::floor(static_cast<float>(record.framesPerSecond) * state.elapsed));
    std::int32_t frame = record.firstFrame < record.lastFrame ? record.firstFrame + played : record.lastFrame - played;
    // Frames are numbered row by row across the sheet. With a sheet 512 wide and frames 128 wide
    // there are 4 columns, so frame 5 lies in column 1 of row 1: left is 128 and top is sourceY
    // plus one frame height. The minimum of 1 keeps the division below valid when a frame is wider
    // than the sheet.
    const std::int32_t columns = std::max<std::int32_t>(1, row->width / record.frameWidth);
    // A horizontal source offset is counted as whole frames to skip; the vertical one is added to
    // top in pixels instead.
    frame += record.sourceX / record.frameWidth;
    frame = std::max(frame, 0);
    const float left = static_cast<float>(record.frameWidth * (frame % columns));
    const float top = static_cast<float>(record.sourceY + (frame / columns) * record.frameHeight);
    const float w = record.frameWidth, h = record.frameHeight;
    // The anchor is given in source pixels and the draw size as a scale: a 128 wide frame drawn
    // 110 wide gets a factor of about 0.86, multiplied by the object's own scale.
    drawer.DrawTransformed(texture, position.x - camera.x + static_cast<float>(state.offsetX),
                           position.y - camera.y + static_cast<float>(state.offsetY), left, top, left + w, top + h,
                           w * state.anchorX, h * state.anchorY, static_cast<float>(state.drawWidth) / w * scale.x,
                           static_cast<float>(state.drawHeight) / h * scale.y, rotation);
    drawer.ResetState();
}

void CLandform::ReceiveHit(DamageResult& out, const DamageRequest& request)
{
    if (impl_)
        impl_->OnReceiveHit(out, request);
}

void CLandform::ApplyHitResult(const DamageResult& result)
{
    if (impl_)
        impl_->OnApplyHitResult(result);
}

bool CLandform::IsAvailable(std::int32_t a, std::int32_t b, std::int32_t c)
{
    return impl_ ? impl_->IsAvailable(a, b, c) : true;
}

void CLandform::GetSpriteRect(Kavra::Graphics::KaRectF& out, const FloatPoint& at) const
{
    const LandformAnimState* state = nullptr;
    if (objectAnim.active)
        state = &objectAnim;
    if (groundAnim.active &&
        (!state || groundAnim.drawWidth * groundAnim.drawHeight > objectAnim.drawWidth * objectAnim.drawHeight))
        state = &groundAnim;
    // With no active animation the rectangle collapses to the point itself, with zero width and
    // height.
    if (!state) {
        out = {at.x, at.y, at.x, at.y};
        return;
    }
    const float w = state->drawWidth, h = state->drawHeight;
    out.left = at.x - state->anchorX * w;
    out.top = at.y - state->anchorY * h;
    out.right = out.left + w;
    out.bottom = out.top + h;
}

// The action receives a bare pointer to the kind object and the argument as an integer, so both
// must still be valid when it runs. A hook has to cast the argument back to the pointer type that
// was passed in: IGameObj for enter and leave, CActor for interact, strike and dig.
bool CLandform::Queue(Hook hook, std::intptr_t argument)
{
    if (!impl_ || !actions_)
        return false;
    return actions_->PushAction(new CCmdAction<ILandformImpl>(impl_.get(), hook, argument));
}

bool CLandform::Examine(CActor* actor)
{
    Queue(&ILandformImpl::RunInteract, reinterpret_cast<std::intptr_t>(actor));
    return true;
}

void CLandform::OnEnter(IGameObj* other) { QueueEnter(other); }
void CLandform::OnLeave(IGameObj* other) { QueueLeave(other); }

bool CLandform::QueueEnter(IGameObj* other) { return Queue(&ILandformImpl::RunEnter, reinterpret_cast<std::intptr_t>(other)); }
bool CLandform::QueueLeave(IGameObj* other) { return Queue(&ILandformImpl::RunLeave, reinterpret_cast<std::intptr_t>(other)); }

bool CLandform::Struck(CActor* actor)
{
    Queue(&ILandformImpl::RunStruck, reinterpret_cast<std::intptr_t>(actor));
    return true;
}

bool CLandform::QueueTurnAction() { return Queue(&ILandformImpl::RunTurn, reinterpret_cast<std::intptr_t>(this)); }

bool CLandform::Dig(IGameObj* object)
{
    if (!impl_ || !impl_->CanDig())
        return false;
    if (!object || object->GetGameObjType() != kGameObjActor)
        return false;
    auto* actor = static_cast<CActor*>(object);
    if (actor->status.category != kActorPlayer)
        return false;
    IItemImpl* weapon = actor->GetWeapon();
    if (!weapon || actor->ItemOrbCount(kUncovering, weapon) <= 0)
        return false;
    // Removing the ability is the last test because it also spends it; a refusal further up costs
    // the player nothing.
    if (!actor->run || !actor->run->items || !actor->run->items->RemoveAbility(weapon, kUncovering))
        return false;
    Queue(&ILandformImpl::RunDig, reinterpret_cast<std::intptr_t>(actor));
    return true;
}

CLandform* CLandform::From(IGameObj* object)
{
    return object && object->GetGameObjType() == kGameObjLandform ? static_cast<CLandform*>(object) : nullptr;
}

const CLandform* CLandform::From(const IGameObj* object)
{
    return object && object->GetGameObjType() == kGameObjLandform ? static_cast<const CLandform*>(object) : nullptr;
}
