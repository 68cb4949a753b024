/*
 * Changes an ordinary enemy into one drawn by weight from the floor's enemy list, and gives any
 * other target a condition instead. Bosses and posted keepers see only the item effect, as do
 * enemies on a floor with no drawable row.
 */
#include "items/kinds/CMetamorphoseTag.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "engine/thread/Delegator.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "items/ItemKindTexts.h"

#include <algorithm>
#include "items/LookedUpCall.h"
#include "items/kinds/TagSteps.h"

using namespace TagSteps;

namespace {

void Transform(CActor* target, FloorEnemyRow row)
{
    target->ChangeKind(row.ActorType, row.Rank, row.Level);
    target->gauge = 0;
}

} // namespace

bool CMetamorphoseTag::ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    ItemEffect(*commands, *target, delay);
    if (!IsEnemy(*target)) {
        ConditionHit(*commands, user, *target, Yukkuri, -1, false, kMetamorphoseCause, delay);
        return true;
    }
    if (IsBoss(*target) || IsPostedKeeper(*target))
        return true;
    CDungeonMap* map = MapOf(*target);
    const DungeonDescription* description = map ? map->GetDescription() : nullptr;
    if (!description)
        return true;
    const std::int32_t barred = map->Host().BarredEnemyType();
    const auto& rows = description->Floor.Enemies;
    std::int64_t total = 0;
    // The barred type and negative weights count as 0 here and in the loop below; both must use
    // the same rule, or the draw could miss every row.
    for (const FloorEnemyRow& row : rows)
        total += row.ActorType == barred ? 0 : std::max(row.Weight, 0);
    if (total <= 0)
        return true;
    const std::int64_t r = Draw(*target) % static_cast<std::uint64_t>(total);
    std::int64_t start = 0;
    for (const FloorEnemyRow& row : rows) {
        const std::int64_t weight = row.ActorType == barred ? 0 : std::max(row.Weight, 0);
        // With weights 5, -2 and 10 the total is 15; a draw of 7 skips 0 to 4 and the empty second
        // range, then falls in 5 to 14.
        if (r >= start && r < start + weight) {
            // The name is formatted now, before the queued change of kind, so the line names the
            // old form.
            Log(*commands, target, FormatLine("%sは、変異した！", target->GetName()), delay);
            commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&Transform, target, row), delay));
            break;
        }
        start += weight;
    }
    return true;
}
