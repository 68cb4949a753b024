// Filling a run record from the run in progress: the map's leader and partners with their
// equipment, the leader's belongings for the score, the closing sentence.
#include "app/RunRecord.h"

#include "app/GameProgressData.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/StatusDefinition.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "items/ItemTextTable.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int32_t kEndingTypeValue = 3; // the progress record's "ending_type"

void Snapshot(RunItemSnapshot& out, const IItemImpl* item)
{
    std::memset(&out, 0, sizeof out);
    // Zero is a valid ability number, so empty places need their own mark after the general
    // clearing. A null item ends here with no flags, which tells an empty slot from an item, as
    // kPresent is missing.
    std::memset(out.Abilities, RunItemSnapshot::kNoAbility, sizeof out.Abilities);
    if (!item)
        return;
    const char* name = item->GetDisplayName();
    if (name) {
        // At most one byte less than the field is copied, so the zero left by the memset always
        // ends the name.
        const std::size_t length = ShiftJisPrefixLength(name, sizeof out.Name - 1);
        std::memcpy(out.Name, name, length);
    }
    out.Flags = RunItemSnapshot::kPresent;
    if (item->HasStatus(kItemCursed))
        out.Flags |= RunItemSnapshot::kCursed;
    if (item->HasStatus(kItemBlessed))
        out.Flags |= RunItemSnapshot::kBlessed;
    // Places beyond the record's array are dropped. An item with 3 places and only orb 12 in the
    // first gives 12 and then kNoAbility, so an empty place and a missing one look the same.
    const std::int32_t places = std::min<std::int32_t>(item->GetCapacity(), kMaxAbilityCapacity);
    for (std::int32_t place = 0; place < places; ++place) {
        const std::int16_t ability = item->GetOrbAt(place);
        out.Abilities[place] = ability < 0 ? RunItemSnapshot::kNoAbility : static_cast<std::uint8_t>(ability);
    }
}

/// Low 4 bits the strength in effect, high 4 bits the ceiling.
std::uint8_t PackedStrength(const CActor& actor)
{
    // Each value is cut to 0..15 to fit its half of the byte: strength 8 with ceiling 10 gives 8 +
    // 10 * 16 = 168.
    const auto current = static_cast<std::uint32_t>(actor.GetStrength()) & 0xF;
    const auto ceiling = static_cast<std::uint32_t>(actor.status.StrengthCeiling()) & 0xF;
    return static_cast<std::uint8_t>(current | ceiling << 4);
}

std::uint8_t FriendTypeOf(const CActor& actor)
{
    // Searches the type table backwards, from actor type to friend type; an actor that matches
    // none of the four is stored as kNoPartner.
    for (std::int32_t type = 0; type < 4; ++type)
        if (FriendTypeToActorType(type) == actor.status.type)
            return static_cast<std::uint8_t>(type);
    return RunPartnerSnapshot::kNoPartner;
}

void Snapshot(RunLeaderSnapshot& out, const CActor& leader)
{
    const ActorStatus& status = leader.status;
    out.Level = status.level;
    out.Strength = PackedStrength(leader);
    out.Satiety = static_cast<std::uint8_t>(status.satiety);
    out.SatietyMax = static_cast<std::uint8_t>(status.maxSatiety);
    out.Hp = static_cast<std::int16_t>(status.hp);
    out.MaxHp = static_cast<std::int16_t>(status.GetMaxHp());
    out.Experience = static_cast<std::int32_t>(status.experience);
    Snapshot(out.Weapon, leader.GetWeapon());
    Snapshot(out.Shield, leader.GetShield());
    Snapshot(out.Amulet, leader.GetAmulet());
}

void Snapshot(RunPartnerSnapshot& out, const CActor& partner)
{
    const ActorStatus& status = partner.status;
    out.FriendType = FriendTypeOf(partner);
    out.Level = status.level;
    out.Strength = PackedStrength(partner);
    // For a partner the satiety field carries friendship.
    out.Friendship = static_cast<std::uint8_t>(status.satiety);
    out.Hp = static_cast<std::int16_t>(status.hp);
    out.MaxHp = static_cast<std::int16_t>(status.GetMaxHp());
    out.Experience = static_cast<std::int32_t>(status.experience);
    Snapshot(out.Amulet, partner.GetAmulet());
}

/// What the leader carries is worth its buying prices; a container counts a quarter of each
/// item inside instead of its own price.
std::uint32_t BelongingsValue(CActor& leader)
{
    // Negative prices count as 0, and the quarter is rounded down for each item. A 1000 item plus
    // a container holding items of 500 and 30 gives 1000 + 125 + 7 = 1132. Only one level is
    // opened: a container inside another counts a quarter of its own price.
    std::uint32_t value = 0;
    for (const IItemImpl* item : InventoryOf(leader).Items()) {
        if (item->GetCategory() != Sukima) {
            value += static_cast<std::uint32_t>(std::max(item->GetBuyPrice(), 0));
            continue;
        }
        if (const std::vector<IItemImpl*>* contents = item->Contents())
            for (const IItemImpl* inside : *contents)
                value += static_cast<std::uint32_t>(std::max(inside->GetBuyPrice(), 0) / 4);
    }
    return value;
}

} // namespace

void RunRecord::Fill(RunRecord& record, std::int32_t endKind, std::int32_t causeKind, std::int32_t causeId,
                     const char* killerName, const GameProgressData& progress, const CDungeonMap& map)
{
    // The order matters: Reset clears what an earlier run left, and the score and closing sentence
    // below read fields of the record that must already be set.
    Reset(record);
    const DungeonRunState& run = progress.RunState;
    record.DungeonId = static_cast<std::int16_t>(run.DungeonId);
    // FloorIndex counts from 0 and the record from 1, so index 4 is stored as floor 5.
    record.Floor = static_cast<std::int16_t>(run.FloorIndex + 1);
    record.Turns = run.Turns + 1;
    record.Time = run.Time;
    record.EndPurse = progress.Purse;

    auto* leader = dynamic_cast<CActor*>(map.Leader);
    record.Score = RunScore(endKind, record.Floor, record.Time, record.EndPurse, record.Turns,
                            leader ? BelongingsValue(*leader) : 0);

    RunEndContext context;
    // Without a leader the name is an empty string rather than null, the belongings count 0 and
    // the leader's part stays as Reset made it.
    context.leaderName = leader ? leader->GetName() : "";
    if (const DungeonDescription* description = map.GetDescription())
        context.floorName = description->Floor.FloorName;
    context.endingType = progress.Values[kEndingTypeValue];
    // Gives null for an orb id that has no text entry.
    context.orbName = [](std::int32_t id) -> const char* {
        const ItemKindText* text = GetItemKindText(Orb, id);
        return text ? text->name.c_str() : nullptr;
    };
    RunEndMessage(record.EndText, context, endKind, record.Floor, causeKind, causeId, killerName);

    if (leader)
        Snapshot(record.Leader, *leader);
    // Unlike the carry-over party, slots are not closed up: a partner at index 1 is stored at
    // index 1 even if index 0 holds no actor, and the skipped slot keeps its Reset state.
    const std::int32_t partners = std::clamp(map.PartnerCount, 0, static_cast<std::int32_t>(kPartnerCount));
    for (std::int32_t i = 0; i < partners; ++i)
        if (const auto* partner = dynamic_cast<const CActor*>(map.Partners[static_cast<std::size_t>(i)]))
            Snapshot(record.Partners[i], *partner);
}
