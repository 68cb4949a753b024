/*
 * Builds Suika's attacks and adapts targeting to the one she has chosen. GatherTargets branches on
 * the chosen method: the firework gets its own scan of the floor's actors, other methods the
 * inherited one. CanAttackNow and Attack then work on that same method and target.
 */
#include "characters/area/Suika.h"

#include "characters/area/CFirework.h"
#include "characters/CharacterKit.h"
#include "characters/moves/FloorChangeSteps.h"
#include "characters/area/GourdAttack.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actors/CActor.h"
#include "game/actors/MotionTable.h"
#include "game/objects/CGameObjManager.h"

namespace {

constexpr std::int32_t kPriorityWeight = 25;
constexpr std::uint8_t kSwingFps = 20;
// The swing's pictures among the facing's eight: the sixth is held for seven frames.
constexpr std::int32_t kSwingPictures[] = {0, 1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 6, 7};

bool ChoseFirework(const CAttackMethod* method) { return dynamic_cast<const CFirework*>(method) != nullptr; }

} // namespace

void Suika::BuildAttacks()
{
    CActor& owner = Owner();
    for (std::int32_t facing = 0; facing < 8; ++facing) {
        std::vector<std::int32_t> pictures;
        // Each facing owns eight consecutive pictures from 64 on: facing 3 with cell 5 gives 64 +
        // 24 + 5 = 93, and facing 7 ends at 127.
        for (std::int32_t cell : kSwingPictures)
            pictures.push_back(64 + 8 * facing + cell);
        owner.motions[static_cast<std::size_t>(kMotionStrike + facing)] = MakeMotionRow(1, kSwingFps, pictures);
    }
    CharacterKit::AddRaces(owner, RaceBit(RaceOgre) | RaceBit(RaceExocet));
    ClearAttacks();
    attacks.push_back(std::make_unique<GourdAttack>(Map()));
    if (owner.status.rank >= kFireworkRank)
        attacks.push_back(std::make_unique<CFirework>(Map(), owner.status.rank));
}

void Suika::GatherTargets()
{
    if (!method) {
        candidates.clear();
        target = nullptr;
        return;
    }
    if (!ChoseFirework(method)) {
        IActorImpl::GatherTargets();
        return;
    }
    candidates.clear();
    target = nullptr;
    targetGoal = nullptr;
    CActor& owner = Owner();
    CDungeonMap* map = Map();
    if (!map)
        return;
    const bool sightLifted = (map->Host().FloorFlags() & FloorChangeSteps::kSightLifted) != 0;
    bool scapegoatFound = false;
    for (IGameObj* object = owner.Manager().First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        auto* actor = static_cast<CActor*>(object);
        if (actor == &owner || actor->status.hp == 0)
            continue;
        const bool scapegoat = actor->conditions.IsActive(Scapegoat);
        // Once a decoy has been accepted, other actors are passed over before any further test.
        if (scapegoatFound && !scapegoat)
            continue;
        std::int32_t kind = 0, priority = 0;
        if (!IsTarget(*actor, *this, kind, priority))
            continue;
        const bool seen = sightLifted || map->IsInSightRange(owner.cell, actor->cell, owner.status.sightRange);
        // Being out of sight rules an actor out only when the firework's reach does not cover it
        // either.
        if (!seen && !CAttackMethod::IsInRange(&owner, actor, *method))
            continue;
        // A decoy clears the list only here, after passing the target and reach tests, so one she
        // can't hit does not push out the others. Later decoys join the first.
        if (scapegoat && !scapegoatFound) {
            scapegoatFound = true;
            candidates.clear();
        }
        const std::int32_t dx = actor->cell.x - owner.cell.x, dy = actor->cell.y - owner.cell.y;
        // An actor 3 cells across and 4 down with priority 1 scores 9 + 16 + 25 = 50.
        candidates.push_back({actor, kind, dx * dx + dy * dy + kPriorityWeight * priority, 0});
    }
}

std::int32_t Suika::CanAttackNow()
{
    if (!target || !method || !Map() || !CAttackMethod::IsInRange(&Owner(), target->target, *method))
        return 0;
    if (ChoseFirework(method))
        return 1;
    // Being within the gourd's reach is not enough: the target must also be in sight at range 1.
    return Map()->IsInSightRange(Owner().cell, target->target->cell, 1) ? 1 : 0;
}

bool Suika::Attack()
{
    // Overrides whatever was chosen earlier, which may be the firework; an empty list leaves the
    // choice alone.
    if (!CharacterKit::IsAbleEnemy(Owner()) && !attacks.empty())
        method = attacks[0].get();
    return IActorImpl::Attack();
}
