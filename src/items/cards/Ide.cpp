/*
 * Erases a struck enemy, or its whole type, from the floor. Declared, the card just reports that
 * nothing happens; thrown, CheckThrowHit decides whether it lands and OnThrownHit what follows.
 * Bosses and non-enemies are spared, a target with the guard race bit is retired alone, and for
 * others the type is recorded in the run state and Eradicate is queued to clear its kind.
 */
#include "items/cards/Ide.h"

#include "app/GameProgressData.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/actors/IActorImpl.h"
#include "game/attacks/DamageFormulas.h"
#include "game/objects/CGameObjManager.h"
#include "items/cards/CardSteps.h"

using namespace CardSteps;

namespace {

constexpr float kEraseTime = 0.3f;
constexpr std::uint32_t kIdeBossRaces = RaceBit(RaceBoss) | RaceBit(RaceExtraBoss);

} // namespace

void Ide::Use(CCommandController* commands, CActor* user, IItemImpl*, float d)
{
    if (!commands || !user)
        return;
    Nothing(*commands, *user, d);
    QueueUserIdle(*commands, user, d);
}

bool Ide::CheckThrowHit(DamageResult& hit, DamageRequest& request)
{
    DamageContext context;
    context.InitForItem(request.source, request.target, this);
    hit.hit = Damage::HitCheck(request.hitKind, context) ? 1 : 0;
    // The hit roll above still counts, but the throw itself takes no HP.
    request.lost = 0;
    return false;
}

void Ide::OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float d)
{
    if (!commands || !thrower)
        return;
    if (!target || target->status.category != kActorEnemy || (target->status.raceBits & kIdeBossRaces)) {
        QueueUserIdle(*commands, thrower, d);
        Nothing(*commands, *thrower, d);
        return;
    }
    // Taken now and captured by value, so the step below need not ask the keeper for its map.
    CDungeonMap* map = MapOf(*target);
    if (target->status.raceBits & RaceBit(RaceGuard)) {
        if (IActorImpl* behaviour = target->GetBehaviour())
            behaviour->OnErased();
        ObjectStep(*commands, target, d + kEraseTime, [map](IGameObj& keeper) {
            if (map)
                map->RetireObject(&keeper);
        });
    } else {
        // The number is copied because the step runs later and the target is itself among the
        // actors erased; it hangs on the thrower for the same reason.
        const std::int32_t type = target->status.type;
        if (map)
            map->Host().Progress().RunState.RunWord = type;
        UserStep(*commands, *thrower, d + kEraseTime, [type](CActor& user) { Eradicate(user, type); });
    }
    Sound(*commands, *thrower, 171, d + kEraseTime);
    Log(*commands, *thrower, Format("%sの存在が、消滅した。", target->GetName()), d);
}

void Ide::Eradicate(CActor& user, std::int32_t actorType)
{
    CDungeonMap* map = MapOf(user);
    if (!map)
        return;
    // Collected first and retired afterwards, so the walk never has to step on from an object
    // already taken off the floor.
    std::vector<IGameObj*> erased;
    for (IGameObj* object = user.Manager().First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        const auto& actor = *static_cast<CActor*>(object);
        // The category is tested as well as the type: an actor of the same type that is not an
        // enemy stays.
        if (actor.status.category == kActorEnemy && actor.status.type == actorType)
            erased.push_back(object);
    }
    for (IGameObj* object : erased)
        map->RetireObject(object);
}
