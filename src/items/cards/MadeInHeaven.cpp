/*
 * Plays a flurry of wings around the user, then makes the floor's enemies and non-player
 * characters Quick. Use picks the targets at once but applies the state 2.7 s later, so an actor
 * that appears in between is not among them.
 */
#include "items/cards/MadeInHeaven.h"

#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "items/cards/CardSteps.h"

using namespace CardSteps;

namespace {

struct Wing {
    float x, y, scale, offset;
};
constexpr Wing kWings[] = {{217, -63, 4, 0.4f},   {-205, -95, 5, 0.3333f}, {0, -226, 3, 0.0333f}, {-305, 75, 3, 0.2f},
                           {-460, -232, 3, 0.3f}, {391, -188, 4, 0.5f},    {257, 72, 2.5f, 0.6f}};
constexpr float kMadeInHeavenHitTime = 2.7f;

} // namespace

void MadeInHeaven::Use(CCommandController* commands, CActor* user, IItemImpl*, float d)
{
    if (!commands || !user)
        return;
    Sound(*commands, *user, 148, d + 0.0666667f);
    for (const Wing& wing : kWings)
        PlayEffect(*commands, MakeUserEffect(*user, 128, {wing.x, wing.y}, wing.scale, true), d + wing.offset);
    std::vector<IGameObj*> targets;
    for (IGameObj* object = user->Manager().First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        // The cast relies on the list of kGameObjActor holding CActor objects. Other categories,
        // the user's own included if it is neither of these two, are left out.
        const std::int32_t category = static_cast<CActor*>(object)->status.category;
        if (category == kActorNonPlayer || category == kActorEnemy)
            targets.push_back(object);
    }
    ApplyToTargets(*commands, user, targets, Quick, d + kMadeInHeavenHitTime);
    QueueUserIdle(*commands, user, d + kMadeInHeavenHitTime);
}
