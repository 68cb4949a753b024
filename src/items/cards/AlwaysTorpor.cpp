/*
 * Collects the partner handed back by BeginPartnerUse, plus nearby party members when the orb is
 * fitted, and passes them to the shared ApplyToTargets with Torpor. A null partner ends the use
 * before anything else is queued here.
 */
#include "items/cards/AlwaysTorpor.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "items/cards/CardSteps.h"

namespace {

constexpr float kAfterEffect = 0.3f;

} // namespace

void AlwaysTorpor::Use(CCommandController* commands, CActor* user, IItemImpl*, float t0)
{
    if (!commands || !user)
        return;
    CActor* suwako = BeginPartnerUse(*commands, *user, t0);
    if (!suwako)
        return;
    // With the base delays this is t0 + 0.5333333 + 0 + 0.3, about t0 + 0.83; the condition itself
    // is timed from t0.
    const float end = t0 + GetHitDelay() + GetEffectDelay() + kAfterEffect;
    std::vector<IGameObj*> targets{suwako};
    const CDungeonMap* map = CardSteps::MapOf(*suwako);
    if (PartnerHasCardOrb() && map) {
        std::vector<IGameObj*> nearby;
        map->CollectNearbyActors(nearby, suwako);
        for (IGameObj* object : nearby) {
            // Objects that are no actors drop out, and she is skipped because she already heads
            // the list.
            auto* actor = dynamic_cast<CActor*>(object);
            if (actor && actor != suwako &&
                (actor->status.category == kActorPlayer || actor->status.category == kActorFriend))
                targets.push_back(actor);
        }
    }
    ApplyToTargets(*commands, user, targets, Torpor, t0);
    EndPartnerUse(*commands, end);
}
