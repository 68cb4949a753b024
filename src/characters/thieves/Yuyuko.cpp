/*
 * Drives a ghost that hunts across the whole floor. GatherTargets scores the actors that pass the
 * filter, CanAttackNow rolls for an attack on the chosen target, and Attack or Move then carries
 * out the turn. The decided flag links the calls: CanAttackNow sets it once the roll and the reach
 * have both passed, and Attack clears it. A target that ChasingMystia accepts is only followed,
 * not attacked.
 */
#include "characters/thieves/Yuyuko.h"

#include "app/eActorType.h"
#include "characters/CharacterKit.h"
#include "characters/thieves/Voracity.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/attacks/CStrikeAttack.h"
#include "game/objects/CGameObjManager.h"

namespace {

constexpr std::int32_t kYuyukoPriorityWeight = 25;
constexpr std::int32_t kMystiaPriority = 2;

bool IsMystia(const IGameObj* object)
{
    const CActor* actor = CharacterKit::AsActor(const_cast<IGameObj*>(object));
    return actor && actor->status.type == static_cast<std::int32_t>(eActorType::Mystia);
}

// A roll from 0 to 99. Without a run or a generator it is 0, which is below both chances, so the
// attack roll passes and the wander roll picks a random step.
std::uint32_t NextRoll(const CActor& owner)
{
    Kavra::Random::IKavraRandomGenerator* random = owner.run ? owner.run->random : nullptr;
    return random ? random->Next() % 100u : 0u;
}

} // namespace

void Yuyuko::BuildAttacks()
{
    CActor& owner = Owner();
    owner.AddCondition(Float, -1);
    CharacterKit::AddRaces(owner, RaceBit(RaceSpirit) | RaceBit(RaceSteal));
    for (TerrainClass terrain : {TerrainWall, TerrainBlocked, TerrainWater})
        CharacterKit::SetTerrainCost(owner, terrain, 1);
    // The OR adds the diagonal bit and leaves the rest of the wall's value as it was. Blocked
    // cells and water do not get the bit.
    owner.passability[TerrainWall] = static_cast<std::int32_t>(static_cast<std::uint32_t>(owner.passability[TerrainWall]) | kPassDiagonalBit);
    ClearAttacks();
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    attacks.push_back(std::make_unique<Voracity>(Map()));
    // Assigned, not OR-ed, so this replaces the flags the constructors left. The loop has to
    // follow both insertions to reach both attacks.
    for (const auto& attack : attacks)
        attack->flags = CAttackMethod::kNoPassTest;
    decided = false;
}

void Yuyuko::GatherTargets()
{
    candidates.clear();
    // target points at an entry of candidates, so it must not outlive the clearing of that list.
    target = nullptr;
    CActor& owner = Owner();
    const bool enemyOwner = owner.status.category == kActorEnemy;
    bool scapegoatFound = false;
    for (IGameObj* object = owner.Manager().First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        auto* actor = static_cast<CActor*>(object);
        if (actor == &owner || actor->status.hp == 0)
            continue;
        const bool scapegoat = actor->conditions.IsActive(Scapegoat);
        // Once an enemy owner has an accepted decoy, ordinary actors are skipped, while further
        // decoys still go through the filter and join the list.
        if (scapegoatFound && enemyOwner && !scapegoat)
            continue;
        std::int32_t kind = 0, priority = 0;
        if (!IsTarget(*actor, *this, kind, priority))
            continue;
        // Set only after the filter has accepted the decoy, so a rejected one hides nobody.
        // Clearing the list drops the ordinary actors that came earlier in the walk, which makes
        // the result independent of actor order.
        if (scapegoat && enemyOwner && !scapegoatFound) {
            scapegoatFound = true;
            candidates.clear();
        }
        const std::int32_t dx = actor->cell.x - owner.cell.x, dy = actor->cell.y - owner.cell.y;
        // Squared distance plus 25 per priority point. A Mystia 3 cells across and 4 down scores 9
        // + 16 + 50 = 75.
        candidates.push_back({actor, kind, dx * dx + dy * dy + kYuyukoPriorityWeight * priority, 0});
    }
}

bool Yuyuko::FilterTargetForEnemy(std::int32_t& kind, std::int32_t& priority, const CActor& candidate) const
{
    if (!IsMystia(&candidate))
        return IActorImpl::FilterTargetForEnemy(kind, priority, candidate);
    kind = 0;
    priority = kMystiaPriority;
    return true;
}

bool Yuyuko::ChasingMystia() const
{
    return target && IsMystia(target->target) && CharacterKit::IsAbleEnemy(Owner());
}

std::int32_t Yuyuko::CanAttackNow()
{
    if (!target || !method || ChasingMystia())
        return 0;
    // A decision taken earlier holds without a new roll or reach test until Attack clears it.
    if (decided)
        return 1;
    // Rolls 0 to 69 pass and 70 to 99 fail. The roll comes before the reach test, so a random
    // number is used up even when the target is too far away. A passed roll out of reach is not
    // remembered.
    if (NextRoll(Owner()) >= static_cast<std::uint32_t>(kAttackChance))
        return 0;
    if (!CAttackMethod::IsInRange(&Owner(), target->target, *method, method->reach))
        return 0;
    decided = true;
    return 1;
}

bool Yuyuko::Attack()
{
    // Cleared before the base attack runs, so the decision is spent whatever that attack returns.
    decided = false;
    return IActorImpl::Attack();
}

void Yuyuko::Move()
{
    CCell* step = nullptr;
    CActor& owner = Owner();
    if (target && ChasingMystia()) {
        step = move.StepToward(Map() ? Map()->GetCell(target->target->cell.x, target->target->cell.y) : nullptr);
    } else if (target) {
        const std::int32_t dx = target->target->cell.x - owner.cell.x, dy = target->target->cell.y - owner.cell.y;
        // A squared distance of at most 2 covers the eight neighbouring cells: a diagonal
        // neighbour gives 1 + 1 = 2, two cells straight gives 4. Beside the prey the test stops
        // there and no roll is used.
        if (dx * dx + dy * dy <= 2 || NextRoll(owner) < static_cast<std::uint32_t>(kWanderChance))
            step = move.RandomStep();
        else
            step = move.StepToward(Map() ? Map()->GetCell(target->target->cell.x, target->target->cell.y) : nullptr);
    } else {
        step = move.RandomStep();
    }
    if (step)
        PushStep(step);
}
