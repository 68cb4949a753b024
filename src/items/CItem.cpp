/*
 * Binds one item to a place on the floor and turns it into sprites, a name, save data and trap
 * springs. SetItem and Load bind the item on both sides, item_ here and the Floor holder on the
 * item, and the destructor and ReleaseItem undo both. InitSprite reads the item's category, so the
 * item must be set before it runs. Update then moves the stair phase, which DrawSprite and Draw
 * each turn into a frame. OnSteppedOn rolls for a trap at once but leaves its effect to a queued
 * action.
 */
#include "items/CItem.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/graphics/KaRectF.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"
#include "game/actions/CActionManager.h"
#include "game/actions/CCmdAction.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "items/CDungeonItemManager.h"
#include "items/CTrapImpl.h"

#include <cmath>

namespace {

constexpr std::uint32_t kFirstVersionWithSerial = 0x10001;
constexpr std::int32_t kItemImmediate = 0;
constexpr std::uint32_t kBlendAlpha = 2, kBlendAdd = 3;
constexpr float kStairGlow[4] = {1.0f, 1.0f, 1.0f, 128.0f / 255.0f};
constexpr float kItemScale = 0.78125f; // a 128-pixel cell drawn 100 pixels wide
constexpr std::int32_t kLiftedCells[] = {4, 5, 8, 9, 10, 12, 14, 15, 16};
constexpr std::int32_t kLift = 16;
constexpr std::int32_t kStairFrames = 16;
constexpr std::int16_t kItemFirstPartnerAmulet = 28;

CActor* AsActor(IGameObj* object)
{
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

} // namespace

std::int32_t ItemSpriteCell(std::int32_t category, std::int32_t kind)
{
    switch (category) {
    case Weapon: return 0;
    case Shield: return 1;
    // Kind 27 still gets cell 2; kind 28 and up get cell 13.
    case Amulet: return kind >= kItemFirstPartnerAmulet ? 13 : 2;
    case Food:
    case Drug:
    case Card:
    case Tag:
    case Sukima:
    // The cell is the distance from Food, so the enum order of these categories decides the
    // picture: Food gives 3, the next value 4.
    case Orb: return 3 + (category - Food);
    case Other:
        if (kind == kOtherMoney || kind == kOtherEndowedMoney)
            return 10;
        return kind == 2 || kind == 3 ? 11 : 9; // the wonder candies
    // Trap kinds 0 to 21 take cells 17 to 38; the kind is not range-checked here.
    case Trap: return 17 + kind;
    case Power: return 15 + kind;
    default: return CItem::kTripCell;
    }
}

std::int32_t ItemSpriteLift(std::int32_t cell)
{
    for (std::int32_t lifted : kLiftedCells)
        if (lifted == cell)
            return kLift;
    return 0;
}

// A period of 0.8 s at 20 frames a second gives the 16 frames. A phase of 0.33 gives 6.6, so frame
// 6; the clamp keeps a phase of exactly 0.8 on frame 15 instead of 16.
std::int32_t StairFrame(float phase)
{
    return std::clamp(static_cast<std::int32_t>(phase * 20.0f), 0, kStairFrames - 1);
}

CItem::CItem(std::uint32_t& idCounter) : IGameObj(idCounter)
{
    // The sorted layer: the object pass draws a lying item's sprite there and nowhere else.
    priority = kPrioritySorted;
    centre = {50, 100};
    // Half the width and the full height: position marks the bottom centre of the sprite.
    anchor = {0.5f, 1.0f};
}

CItem::~CItem()
{
    ReleasePictures();
    IItemImpl* item = item_;
    // Emptied before the registry runs, so a LetGoOfItem for this item arriving during the
    // destruction no longer matches and cannot retire an object that is already being destroyed.
    item_ = nullptr;
    if (!item)
        return;
    item->SetHolder(eItemHolder::None, nullptr);
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->DestroyItem(item, true);
}

void CItem::Save(Serializer& out) const
{
    IGameObj::Save(out);
    out.WriteDword(static_cast<std::uint32_t>(item_ ? item_->GetSerial() : -1));
}

void CItem::Load(Deserializer& in)
{
    IGameObj::Load(in);
    // Older records end after the base part; reading on would take bytes that belong to whatever
    // follows.
    if (in.Version < kFirstVersionWithSerial)
        return;
    const std::int32_t serial = in.ReadInt();
    CDungeonItemManager* registry = ItemRegistry();
    // The items must be registered before the floor objects load. A serial of -1 or one the
    // registry does not find leaves this object without an item.
    IItemImpl* item = registry ? registry->FindBySerial(serial) : nullptr;
    // An item another holder has bound already stays there: one item lies in one place.
    if (item && item->GetHolderKind() == eItemHolder::None) {
        item_ = item;
        item->SetHolder(eItemHolder::Floor, static_cast<IFloorItemHolder*>(this));
    }
}

const char* CItem::GetName() const
{
    return item_ ? item_->GetDisplayName() : "";
}

void CItem::InitSprite(CDungeonMap* map)
{
    map_ = map;
    if (item_ && item_->GetCategory() == Stair) {
        // A positive period is also what lets Update animate; it stays 0 for other items.
        period_ = kStairPeriod;
        spriteWidth_ = 128;
        spriteHeight_ = 256;
    }
    const float size = item_ && item_->GetCategory() == Trap ? 1.0f : kItemScale;
    scale = {size, size};
}

IItemImpl* CItem::SetItem(IItemImpl* item)
{
    if (IItemImpl* old = item_) {
        // Cleared first for the same reason as in the destructor: a callback about the old item
        // must not remove this object, which is about to carry the new one.
        item_ = nullptr;
        old->SetHolder(eItemHolder::None, nullptr);
        if (CDungeonItemManager* registry = ItemRegistry())
            registry->DestroyItem(old, true);
    }
    item_ = item;
    if (item) {
        // The earlier holder is dealt with while the item still points to it; SetHolder overwrites
        // that link.
        item->DetachFromHolder();
        item->SetHolder(eItemHolder::Floor, static_cast<IFloorItemHolder*>(this));
    }
    return item;
}

// Unlike LetGoOfItem, this leaves the emptied object on the map and in the object manager, so the
// caller decides what becomes of it.
IItemImpl* CItem::ReleaseItem()
{
    IItemImpl* item = item_;
    item_ = nullptr;
    if (item)
        item->SetHolder(eItemHolder::None, nullptr);
    return item;
}

bool CItem::IsVisible(bool showTraps) const
{
    // The cast gives null for an empty object and for an item that is no trap, so both count as
    // visible.
    const auto* trap = dynamic_cast<const CTrapImpl*>(item_);
    return !(trap && !trap->revealed && !showTraps);
}

void CItem::LetGoOfItem(IItemImpl* item)
{
    if (item != item_)
        return;
    // With item_ empty, the destructor of the retired object finds nothing to destroy and the
    // departing item lives on.
    item_ = nullptr;
    if (map_)
        map_->RemoveObject(this);
    if (CGameObjManager* objects = CGameObjManager::GetInstance())
        objects->Retire(this);
}

// Sets only this side of the link: the item's holder is not written and an item carried before is
// not destroyed, so the caller answers for both.
void CItem::CarryItem(IItemImpl* item)
{
    item_ = item;
}

void CItem::Update(float seconds)
{
    if (!item_ || item_->GetCategory() != Stair || period_ <= 0)
        return;
    // The remainder is kept so that the animation does not drift: 0.79 + 0.03 wraps to about 0.02,
    // not to 0.
    phase_ = std::fmod(phase_ + seconds, period_);
}

// With the 100 by 100 default, position (200, 300) gives left 150, top 200, right 250, bottom 300.
void CItem::GetSpriteRect(Kavra::Graphics::KaRectF& out, const FloatPoint& position) const
{
    out.left = position.x - anchor.x * spriteWidth_;
    out.top = position.y - anchor.y * spriteHeight_;
    out.right = out.left + spriteWidth_;
    out.bottom = out.top + spriteHeight_;
}

bool CItem::LeaderTrips() const
{
    const CActor* leader = map_ ? AsActor(map_->Leader) : nullptr;
    return leader && leader->conditions.IsActive(Trip);
}

Kavra::CTexCache* CItem::Picture(std::int32_t entry)
{
    CGameObjManager* objects = CGameObjManager::GetInstance();
    Kavra::CTexCacheContainer* bank = objects ? objects->GetBank(CGameObjManager::kItemBank) : nullptr;
    if (!bank || entry < 0 || entry >= 3)
        return nullptr;
    // Each entry is acquired once and kept, which matches the single Release per entry in
    // ReleasePictures. A failed acquire stays null and is tried again on the next call.
    if (!pictures_[entry])
        pictures_[entry] = bank->Acquire(entry, true);
    return pictures_[entry];
}

// Meant to run once, from the destructor: the pointers are not cleared, so a second call would
// release the same entries again.
void CItem::ReleasePictures()
{
    CGameObjManager* objects = CGameObjManager::GetInstance();
    Kavra::CTexCacheContainer* bank = objects ? objects->GetBank(CGameObjManager::kItemBank) : nullptr;
    for (std::int32_t entry = 0; entry < 3; ++entry)
        if (pictures_[entry] && bank)
            bank->Release(entry);
}

void CItem::DrawSprite(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera)
{
    if (!item_)
        return;
    const bool trips = LeaderTrips();
    const float x = position.x - camera.x, y = position.y - camera.y;
    // While the leader trips, stairs skip this branch and are drawn from the item sheet with the
    // same cell as everything else, so they cannot be told apart.
    if (item_->GetCategory() == Stair && !trips) {
        Kavra::CTexCache* sheet = Picture(kFirstStairEntry + std::clamp<std::int32_t>(item_->GetKind(), 0, 1));
        Kavra::Graphics::IKavraTexture* texture = sheet ? sheet->TryGetTexture(0) : nullptr;
        if (!texture)
            return;
        const std::int32_t frame = StairFrame(phase_);
        // Frame 10 lies in column 2, row 1, so its corner is (256, 128). Only left and top are
        // used from this rectangle.
        const Kavra::Graphics::KaRectF source{static_cast<float>(kCellSize * (frame % kCellsPerRow)),
                                              static_cast<float>(kCellSize * (frame / kCellsPerRow)), 0, 0};
        const Kavra::Graphics::KaRectF from{source.left, source.top, source.left + kCellSize, source.top + kCellSize};
        const Kavra::Graphics::KaRectF to{x - 50, y - 100, x + 50, y};
        drawer.SetBlendMode(kBlendAlpha);
        drawer.Draw(texture, &to, &from);
        // The same frame is added once more at an alpha of about one half, which makes the stairs
        // glow.
        drawer.SetColor(kStairGlow);
        drawer.SetBlendMode(kBlendAdd);
        drawer.Draw(texture, &to, &from);
        // Keeps the glow colour and additive blending from reaching the next sprite.
        drawer.ResetState();
        return;
    }
    Kavra::CTexCache* sheet = Picture(kSheetEntry);
    Kavra::Graphics::IKavraTexture* texture = sheet ? sheet->TryGetTexture(0) : nullptr;
    if (!texture)
        return;
    const std::int32_t cell = trips ? kTripCell : ItemSpriteCell(item_->GetCategory(), item_->GetKind());
    const float left = static_cast<float>(kCellSize * (cell % kCellsPerRow));
    const float top = static_cast<float>(kCellSize * (cell / kCellsPerRow));
    // Screen y grows downwards, so subtracting the lift raises the picture. The anchor is passed
    // in cell pixels, (64, 128) by default.
    drawer.DrawTransformed(texture, x, y - static_cast<float>(ItemSpriteLift(cell)), left, top, left + kCellSize,
                           top + kCellSize, kCellSize * anchor.x, kCellSize * anchor.y, scale.x, scale.y, rotation);
    drawer.ResetState();
}

void CItem::Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera)
{
    if (!item_ || item_->GetCategory() != Stair || LeaderTrips())
        return;
    Kavra::CTexCache* sheet = Picture(kFirstStairEntry + std::clamp<std::int32_t>(item_->GetKind(), 0, 1));
    Kavra::Graphics::IKavraTexture* texture = sheet ? sheet->TryGetTexture(0) : nullptr;
    if (!texture)
        return;
    const std::int32_t frame = StairFrame(phase_);
    const float left = static_cast<float>(kCellSize * (frame % kCellsPerRow));
    // The tall frames start below the two rows of small ones (2 x 128 = 256) and are 256 high:
    // frame 10 starts at (256, 512).
    const float top = 256.0f + static_cast<float>(2 * kCellSize * (frame / kCellsPerRow));
    const Kavra::Graphics::KaRectF from{left, top, left + kCellSize, top + 2 * kCellSize};
    const float x = position.x - camera.x, y = position.y - camera.y;
    const Kavra::Graphics::KaRectF to{x - 50, y - 200, x + 50, y};
    drawer.SetBlendMode(kBlendAlpha);
    drawer.Draw(texture, &to, &from);
    drawer.SetBlendMode(kBlendAdd);
    drawer.Draw(texture, &to, &from);
    drawer.ResetState();
}

void CItem::OnSteppedOn(CActor* actor, bool forced)
{
    auto* trap = dynamic_cast<CTrapImpl*>(item_);
    if (!trap || !actor || actor->GetGameObjType() != kGameObjActor || actor->status.category != kActorPlayer)
        return;
    actor->PlayMotion(actor->GetFacing());
    actor->Manager().SendMessage(actor->GetId(), -1, 0, kItemImmediate, id);
    // Must come before revealed is set, because RollTrigger reads that flag: a hidden trap would
    // otherwise be rolled with the lower chance of a known one. The roll is also made for a forced
    // step, where its result does not matter.
    const bool springs = trap->RollTrigger(actor);
    trap->revealed = 1;
    if (!actions_)
        return;
    const auto argument = reinterpret_cast<std::intptr_t>(actor);
    if (forced || springs) {
        // Written on each springing, so a 1 left from an earlier forced one does not carry over;
        // QueueBreak skips its roll when it is set.
        trap->forced = forced ? 1 : 0;
        actions_->PushAction(new CCmdAction<CTrapImpl>(trap, &CTrapImpl::TriggerStep, argument));
    } else {
        actions_->PushAction(new CCmdAction<CTrapImpl>(trap, &CTrapImpl::MissStep, argument));
    }
}

CItem* CItem::LyingIn(const IItemImpl* item)
{
    if (!item || item->GetHolderKind() != eItemHolder::Floor)
        return nullptr;
    // SetItem and Load store the holder as IFloorItemHolder, so it is read back as that type
    // first. CItem has two bases whose addresses may differ, and the dynamic_cast makes the step
    // across.
    return dynamic_cast<CItem*>(static_cast<IFloorItemHolder*>(item->GetHolder()));
}
