/*
 * Plays rings around the user, then adds random traps to the floor. Use queues the picture at once
 * and SpreadTraps as a step 1.4333334 s later, when the user also goes idle, so the traps are
 * rolled from the state of the floor at that time.
 */
#include "items/cards/KingsField.h"

#include "dungeon/DropRow.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actors/CActor.h"
#include "game/objects/CEffect.h"
#include "items/cards/CardSteps.h"

using namespace CardSteps;

namespace {

struct Ring {
    float scale, offset;
};
// Scale and start delay of each ring; the list is not in time order: the second entry starts
// first, at d, and the last at d + 0.4.
constexpr Ring kRings[] = {{15, 0.1f}, {10.15f, 0}, {20, 0.4f}};
constexpr float kKingsFieldRuleTime = 1.4333334f;
constexpr std::int32_t kFewestTraps = 8, kMostTraps = 15;

} // namespace

void KingsField::Use(CCommandController* commands, CActor* user, IItemImpl*, float d)
{
    if (!commands || !user)
        return;
    Sound(*commands, *user, 23, d);
    for (const Ring& ring : kRings) {
        CEffect* effect = MakeUserEffect(*user, 185, {-8, -28}, ring.scale);
        if (effect)
            effect->SetPriority(kPriorityGround);
        PlayEffect(*commands, effect, d + ring.offset);
    }
    UserStep(*commands, *user, d + kKingsFieldRuleTime, &KingsField::SpreadTraps);
    QueueUserIdle(*commands, user, d + kKingsFieldRuleTime);
}

void KingsField::SpreadTraps(CActor& user)
{
    CDungeonMap* map = MapOf(user);
    const DungeonDescription* description = map ? map->GetDescription() : nullptr;
    if (map && description) {
        const auto& rows = description->FloorDrops[DungeonDescription::Traps];
        const std::int32_t count = Roll(user, kFewestTraps, kMostTraps);
        // The count is an upper limit. Each pass draws from the same unchanged table, so one kind
        // can come up repeatedly, and a pass that gets no row or no item adds nothing.
        for (std::int32_t i = 0; i < count; ++i) {
            const DropRow* row = PickWeightedEntry(rows, map->Random());
            if (!row)
                continue;
            // A trap with no room cell left is discarded by the placing itself.
            if (IItemImpl* trap = map->Host().CreateFromDropRow(*row))
                map->PlaceItem(trap, {-1, -1}, 0);
        }
    }
    // Outside the map check, so the message appears even when no trap was placed.
    LogNow(user, "罠が、ふえてしまった！");
}
