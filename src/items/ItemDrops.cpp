/*
 * Rolls a floor item for an actor and picks enemy rows by weight. RollFloorItem draws a drop row,
 * rerolls the knock-away tag and has the registry create the item; PickWeightedIndex stands apart
 * and returns just an index. Both advance the generator they use, so changing the number or order
 * of draws changes later results.
 */
#include "items/ItemDrops.h"

#include "dungeon/DropRow.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/FloorDesc.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/StatusDefinition.h"
#include "game/objects/CGameObjManager.h"
#include "items/CDungeonItemManager.h"
#include "items/IItemImpl.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint8_t kKnockAwayTag = 18;
// A floor whose item table offers nothing but the knock-away tag would roll for ever.
constexpr std::int32_t kMaxRerolls = 32;

bool IsKnockAwayTag(const DropRow* row) { return row && row->Category == Tag && row->Kind == kKnockAwayTag; }

} // namespace

IItemImpl* RollFloorItem(std::int32_t percent, CActor& actor)
{
    CDungeonMap* map = actor.Manager().GetMap();
    CDungeonItemManager* registry = ItemRegistry();
    Kavra::Random::IKavraRandomGenerator* random = actor.run ? actor.run->random : nullptr;
    DungeonDescription* description = map ? map->GetDescription() : nullptr;
    if (!map || !registry || !random || !description)
        return nullptr;
    // Floor numbers count from 1 and the index from 0; a floor number of 0 is held at index 0.
    const std::int32_t floorIndex = std::max(description->FloorNumber - 1, 0);
    const DropRow* row = nullptr;
    // The first pass runs while row is still null; after it, only a knock-away row repeats the
    // roll, percent draw included.
    for (std::int32_t tries = 0; tries < kMaxRerolls && (tries == 0 || IsKnockAwayTag(row)); ++tries) {
        row = nullptr;
        if (static_cast<std::int32_t>(random->Next() % 100) < percent)
            row = PickUniqueDrop(actor.statusDef, floorIndex, *random);
        if (!row)
            row = PickWeightedEntry(description->FloorDrops[DungeonDescription::Items], *random);
    }
    // Still the knock-away tag after the last try: no item is made.
    if (!row || IsKnockAwayTag(row))
        return nullptr;
    IItemImpl* item = registry->CreateFromDropRow(*row);
    map->RollEquipmentCurse(item);
    return item;
}

std::int32_t PickWeightedIndex(std::span<const FloorEnemyRow> rows, Kavra::Random::IKavraRandomGenerator& random)
{
    // Summed in 64 bits so that large weights cannot overflow; negative ones count as 0 in both
    // loops.
    std::int64_t total = 0;
    for (const FloorEnemyRow& row : rows)
        total += std::max(row.Weight, 0);
    const std::int32_t draw = random.NextIntRange(1, static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max())));
    std::int64_t bandStart = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::int64_t weight = std::max(rows[i].Weight, 0);
        // Weights 3, 0, 5 give the bands 1..3, none and 4..8, so a draw of 4 returns index 2.
        if (weight > 0 && draw > bandStart && draw <= bandStart + weight)
            return static_cast<std::int32_t>(i);
        bandStart += weight;
    }
    return -1;
}
