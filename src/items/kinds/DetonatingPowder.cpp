/*
 * Replaces the usual drug effect with an explosion of size 1 centred on the target's cell. The
 * blast is queued as a command with the given delay, not set off at once, and the effect
 * parameters and condition go unread.
 */
#include "items/kinds/DetonatingPowder.h"

#include "engine/thread/Delegator.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "items/LookedUpCall.h"

namespace {

constexpr std::int32_t kDetonateCause = 203;

void PushDetonation(ActionMakers* actions, CActor* user, GridPoint centre, IItemImpl* powder)
{
    actions->detonate(user, centre, 1, kDetonateCause, powder, nullptr);
}

} // namespace

void DetonatingPowder::ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target,
                                       const ItemEffectParams&, const ItemEffectCondition&, float delay)
{
    // A missing user, or one without a run, falls back to the target's run.
    const ActorRunContext* run = user && user->run ? user->run : target.run;
    ActionMakers* actions = run ? run->actions : nullptr;
    if (!actions)
        return;
    commands.AddCommand(new CCmdCallFunction(
        NewLookedUpCall(&PushDetonation, actions, user, target.cell, static_cast<IItemImpl*>(this)), delay));
}
