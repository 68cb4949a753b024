/*
 * Plays thirteen flames over the view, then raises the level or rank of the floor's enemies. Use
 * only queues the show; Empower runs as a user step 2.43 s in, walks the actor list and pushes one
 * CLevelUpAction per eligible enemy onto the run's action queue, so it does not change the status
 * itself.
 */
#include "items/cards/SanaeMustDie.h"

#include "game/actions/CActionManager.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/CLevelUpAction.h"
#include "items/cards/CardSteps.h"

using namespace CardSteps;

namespace {

// Where the thirteen flames rise on the 1280 x 720 view, in their order.
constexpr FloatPoint kFlames[] = {{1126.4f, 98.2f}, {91.5f, 669.9f},  {1201.9f, 487.2f}, {488, -1.5f},  {477.3f, 285.4f},
                                  {-18.1f, 302.8f}, {749.4f, 500.6f}, {742.4f, 169.7f},  {253.2f, 428.9f}, {995.6f, 314.9f},
                                  {151.3f, 114.2f}, {1004.6f, 674.1f}, {476.1f, 616.5f}};
constexpr float kSanaeMustDieRuleTime = 2.4333333f;

} // namespace

void SanaeMustDie::Use(CCommandController* commands, CActor* user, IItemImpl*, float d)
{
    if (!commands || !user)
        return;
    Sound(*commands, *user, 150, d);
    const FloatPoint origin = ViewOrigin(*user);
    // Flames start 1/30 s apart, the thirteenth 0.4 s after the first.
    for (std::size_t i = 0; i < std::size(kFlames); ++i)
        PlayEffect(*commands, MakeEffect(*user, 166, AtView(origin, kFlames[i]), 5, true),
                   d + static_cast<float>(i) / 30.0f);
    UserStep(*commands, *user, d + kSanaeMustDieRuleTime, &SanaeMustDie::Empower);
    QueueUserIdle(*commands, user, d + kSanaeMustDieRuleTime);
}

void SanaeMustDie::Empower(CActor& user)
{
    CActionManager* queue = user.run ? user.run->actionQueue : nullptr;
    if (!queue)
        return;
    for (IGameObj* object = user.Manager().First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        auto& enemy = *static_cast<CActor*>(object);
        if (enemy.status.category != kActorEnemy || (enemy.status.raceBits & RaceBit(RaceExtraBoss)))
            continue;
        // The action takes a difference, not a target: a level 10 enemy that rolls 40 gets 30, and
        // a rank 1 enemy of a kind with four ranks gets 3. At the last rank the change is 0.
        const std::int32_t level = enemy.status.level;
        // A kind that grows by rank (level 0) goes to its last rank.
        const std::int32_t change =
            level > 0 ? Roll(user, level, 99) - level : enemy.statusDef.rankCount - enemy.status.rank;
        queue->PushConcurrentAction(new CLevelUpAction(&enemy, change));
    }
}
