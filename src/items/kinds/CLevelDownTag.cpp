/*
 * Queues a level loss for the target, measured in experience for party members and as one step
 * down for others.
 */
#include "items/kinds/CLevelDownTag.h"

#include "engine/thread/Delegator.h"
#include "game/actors/CActor.h"
#include "game/actors/ExperienceTable.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"

#include "items/LookedUpCall.h"
#include "items/kinds/TagSteps.h"

using namespace TagSteps;

bool CLevelDownTag::ApplyEffect(CCommandController* commands, CActor*, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    const std::int32_t category = target->status.category;
    // Nothing lower exists at level 1 or for an enemy of rank 0; these, non-player actors and
    // bosses get the effect alone.
    if (category == kActorNonPlayer || IsBoss(*target) || target->status.level <= 1 ||
        (category == kActorEnemy && target->status.rank == 0)) {
        ItemEffect(*commands, *target, delay);
        return true;
    }
    std::int32_t amount = -1;
    // With a threshold of 300 and 340 experience, the amount is 300 - 1 - 340 = -41, leaving 299.
    if (target->IsPartyMember()) {
        ItemEffect(*commands, *target, delay);
        // One point below the current level's threshold drops exactly one level.
        amount = ExperienceTable::ExperienceForLevel(target->status.level) - 1 -
                 static_cast<std::int32_t>(target->status.experience);
    }
    commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&PushLevelChange, target, amount), delay));
    return true;
}
