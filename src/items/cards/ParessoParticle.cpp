/*
 * Puts the actors near the user to sleep, leaving out party members. Targets are gathered and
 * filtered at declaration, while sleep and the user's return to idle are timed 1.8 seconds after
 * the start, once the cloud has been shown.
 */
#include "items/cards/ParessoParticle.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "items/cards/CardSteps.h"

#include <algorithm>

using namespace CardSteps;

namespace {

constexpr float kParessoParticleHitTime = 1.8f;
constexpr FloatPoint kParessoParticleViewCentre{640, 360};

} // namespace

void ParessoParticle::Use(CCommandController* commands, CActor* user, IItemImpl*, float d)
{
    if (!commands || !user)
        return;
    const FloatPoint origin = ViewOrigin(*user);
    CEffect* cloud = MakeEffect(*user, 274, {origin.x + kParessoParticleViewCentre.x, origin.y + kParessoParticleViewCentre.y}, 8);
    Sound(*commands, *user, 156, d);
    PlayEffect(*commands, cloud, d);
    std::vector<IGameObj*> targets;
    if (const CDungeonMap* map = MapOf(*user))
        map->CollectNearbyActors(targets, user);
    // The user passes through the same filter: a party member drops out again, another user stays
    // a target.
    targets.push_back(user);
    std::erase_if(targets, [](IGameObj* object) {
        // The type test must come first, as the cast is valid only for actors.
        return object->GetGameObjType() != kGameObjActor || static_cast<CActor*>(object)->IsPartyMember();
    });
    ApplyToTargets(*commands, user, targets, Sleep, d + kParessoParticleHitTime);
    QueueUserIdle(*commands, user, d + kParessoParticleHitTime);
}
