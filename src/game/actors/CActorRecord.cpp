// The actor's save record and the level and rank changes that re-read its status.
#include "game/actors/CActor.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "engine/media/CTexCacheContainer.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/IActorItemHost.h"
#include "game/objects/CGameObjManager.h"

#include <algorithm>

namespace {

/// The save format from which the actor record holds its inventory.
constexpr std::uint32_t kFirstVersionWithInventory = 0x10001;
constexpr std::int32_t kActorRecordLowestLevel = 1, kActorRecordHighestLevel = 99;

// The behaviour record of an actor that has no behaviour: no goals, the counters' starting
// values, no remembered cells; and reading one past.
void WriteEmptyBehaviour(Serializer& out)
{
    for (int goal = 0; goal < 3; ++goal)
        out.WritePoint(-1, -1);
    out.WriteDword(10);
    out.WriteDword(5);
    out.WriteDword(0);
}

void SkipBehaviour(Deserializer& in)
{
    in.Skip(3 * 8 + 2 * 4);
    in.Skip(static_cast<std::size_t>(in.ReadCount(8)) * 8);
}

} // namespace

void CActor::Save(Serializer& out) const
{
    IGameObj::Save(out);
    IActorItemHost* items = run ? run->items : nullptr;
    const auto serial = [items](const IItemImpl* item) { return item && items ? items->Serial(item) : -1; };
    ActorStatus saved = status;
    saved.weaponId = serial(weapon_);
    saved.shieldId = serial(shield_);
    saved.amuletId = serial(amulet_);
    saved.Save(out);
    // An actor of a run without item registry (tests alone) has no inventory to write.
    if (items)
        items->SaveInventory(*this, out);
    if (behaviour_)
        behaviour_->Save(out);
    else
        WriteEmptyBehaviour(out);
    conditions.Save(out);
}

void CActor::Load(Deserializer& in)
{
    IGameObj::Load(in);
    status.Load(in);
    if (in.Version >= kFirstVersionWithInventory && run && run->items) {
        run->items->LoadInventory(*this, in);
        if (in.Failed())
            return;
        ReequipFromStatus();
    }
    if (behaviour_)
        behaviour_->Load(in);
    else
        SkipBehaviour(in);
    conditions.Load(in);
    if (in.Failed())
        return;
    // The motion starts again from its first frame with the row this actor's table holds; the
    // motion before it stays as saved, so a record saved again reads the same.
    const std::int16_t previous = previousAnim;
    const std::int32_t row = currentAnim;
    currentAnim = -1;
    SetAnim(row);
    previousAnim = previous;
}

void CActor::ReequipFromStatus()
{
    IActorItemHost& items = *run->items;
    // A serial is trusted only when it still names an item of the slot's category.
    const auto find = [&items](std::int32_t serial, std::int32_t category) -> IItemImpl* {
        IItemImpl* item = serial >= 0 ? items.FindBySerial(serial) : nullptr;
        return item && items.Category(item) == category ? item : nullptr;
    };
    if (IItemImpl* weapon = find(status.weaponId, kItemWeapon))
        EquipWeapon(weapon);
    if (IItemImpl* shield = find(status.shieldId, kItemShield))
        EquipShield(shield);
    if (IItemImpl* amulet = find(status.amuletId, kItemAmulet))
        EquipAmulet(amulet);
}

void CActor::ApplyLevel(std::int32_t level)
{
    // The curves are defined for levels 1 to 99 only.
    ApplyStatus(status, scale, statusDef, {}, std::clamp(level, kActorRecordLowestLevel, kActorRecordHighestLevel), status.texType);
}

void CActor::ChangeRank(std::int32_t rank)
{
    Kavra::CTexCacheContainer* actorBank = manager_.GetBank(CGameObjManager::kActorBank);
    if (actorBank && ownSheet_)
        actorBank->Release(ownSheetKey_);
    ownSheet_ = nullptr;
    status.rank = static_cast<std::uint8_t>(std::clamp(rank, 0, std::max(statusDef.rankCount - 1, 0)));
    status.level = 0;
    ReloadStatus({.full = true}, 0);
    conditions.ClearAll();
    if (behaviour_) {
        behaviour_->ClearAttacks();
        behaviour_->BuildAttacks();
    }
    ownSheetKey_ = status.texType;
    if (actorBank)
        ownSheet_ = actorBank->Acquire(ownSheetKey_, true);
}
