/*
 * BuildAttacks sets up Seiga's terrain, motions and attack list, and the other methods rely on
 * that setup. Move picks a goal, from the path or else from WanderGoal, pushes one step and may
 * queue digging; TryReviveJiangShi queues the revival when a Yoshika dies beside her. Both fetch
 * their attack by a fixed list index.
 */
#include "characters/summoners/Seiga.h"

#include "app/eActorType.h"
#include "characters/summoners/Alice.h"
#include "characters/summoners/Caving.h"
#include "characters/CharacterKit.h"
#include "characters/summoners/ReviveJiangShi.h"
#include "characters/summoners/SummonJiangShi.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapPassage.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/MotionTable.h"
#include "game/attacks/CStrikeAttack.h"
#include "game/objects/CGameObjManager.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr std::int32_t kSeigaYoshika = static_cast<std::int32_t>(eActorType::Yoshika);
constexpr std::int32_t kWallWalkingRank = 2; // Rank03
constexpr std::int32_t kRevivePercent = 50;
constexpr std::int32_t kStraightPercent = 90;
constexpr std::uint8_t kSeigaStandingRate = 10;
constexpr std::int32_t kCastPictures = 20;
constexpr std::int32_t kSeigaCastPage = 4;

// While any of these holds her she cannot raise anyone.
constexpr eConditionType kInert[] = {Sleep, Freeze, Dozing, Slumber, Hibernation, Sheltered};

} // namespace

void Seiga::BuildAttacks()
{
    CActor& owner = Owner();
    owner.AddCondition(Float, -1);
    CharacterKit::AllowWater(owner);
    if (owner.status.rank >= kWallWalkingRank)
        CharacterKit::SetTerrainCost(owner, TerrainWall, 1);
    CharacterKit::SetStandingFrameRate(owner, kSeigaStandingRate);
    std::vector<std::int32_t> pictures;
    for (std::int32_t n = 0; n < kCastPictures; ++n)
        pictures.push_back(kSeigaCastPage * kPicturesPerTexture + n);
    owner.motions[static_cast<std::size_t>(kCastRow)] = MakeMotionRow(0, 20, pictures);
    // The order is binding: kReviveEntry (2) and kCavingEntry (3) index this list, so an attack
    // inserted before them would make Seiga queue the wrong one.
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    attacks.push_back(std::make_unique<SummonJiangShi>(Map()));
    attacks.push_back(std::make_unique<ReviveJiangShi>(Map()));
    attacks.push_back(std::make_unique<Caving>(Map()));
}

bool Seiga::Attack()
{
    return Alice::AttackWithChoosable(*this);
}

CCell* Seiga::WanderGoal()
{
    CActor& owner = Owner();
    CDungeonMap* map = Map();
    Kavra::Random::IKavraRandomGenerator* random = owner.run ? owner.run->random : nullptr;
    const CCell* from = map ? map->GetCell(owner.cell.x, owner.cell.y) : nullptr;
    if (!from || !random)
        return nullptr;
    auto stepTo = [&](std::int32_t direction) -> CCell* {
        // The mask wraps the direction into 0 to 7, also for negative values: facing 0 with turn
        // -2 gives 6, facing 7 with turn 2 gives 1.
        const GridPoint offset = kDirectionOffsets[static_cast<std::size_t>(direction & 7)];
        CCell* cell = map->GetCell(owner.cell.x + offset.x, owner.cell.y + offset.y);
        return cell && CanStepDiagonal(&owner, *map, cell, from, false) ? cell : nullptr;
    };
    const std::int32_t facing = owner.GetFacing();
    // The roll is made when the way ahead is open. A roll above 90 falls through to the list
    // below, which holds the cell ahead again, so with all five cells open she goes straight 92
    // times in 100.
    if (CCell* ahead = stepTo(facing); ahead && random->NextIntRange(1, 100) <= kStraightPercent)
        return ahead;
    std::vector<CCell*> candidates;
    for (std::int32_t turn = -2; turn <= 2; ++turn)
        if (CCell* cell = stepTo(facing + turn))
            candidates.push_back(cell);
    // Stops at the first open cell behind her, so this loop adds at most one candidate, tried in
    // the order 3, 4, 5.
    for (std::int32_t turn = 3; candidates.empty() && turn <= 5; ++turn)
        if (CCell* cell = stepTo(facing + turn))
            candidates.push_back(cell);
    if (candidates.empty())
        return nullptr;
    return candidates[random->Next() % candidates.size()];
}

void Seiga::Move()
{
    CActor& owner = Owner();
    if (owner.status.rank < kWallWalkingRank) {
        IActorImpl::Move();
        return;
    }
    CCell* goal = PathGoal();
    if (!goal)
        goal = WanderGoal();
    CCell* next = goal ? move.StepToward(goal) : nullptr;
    // A refused step ends the move here, so no wall is dug that she did not enter.
    if (!next || !PushStep(next))
        return;
    // Queued after the step, with Seiga as both attacker and target.
    if (next->Type == eCellType::Wall && owner.run && owner.run->floorType == CGameObjManager::kNormalFloor &&
        owner.run->actions)
        owner.run->actions->attack(&owner, &owner, GetAttack(kCavingEntry), false);
}

bool Seiga::TryReviveJiangShi(CActor& dying)
{
    CActor& owner = Owner();
    if (owner.status.hp <= 0 || dying.status.type != kSeigaYoshika || !CharacterKit::IsAbleEnemy(owner))
        return false;
    for (const eConditionType condition : kInert)
        if (owner.conditions.IsActive(condition))
            return false;
    // The roll comes before the distance test, so it is made for a distant Seiga as well; swapping
    // them would change how often it is rolled.
    if (!CharacterKit::RollReaction(owner, kRevivePercent))
        return false;
    // Diagonal neighbours count: offsets (1, 1) pass and (2, 0) fails. An offset of (0, 0) would
    // pass too, hence the separate test against raising herself.
    if (std::abs(dying.cell.x - owner.cell.x) > 1 || std::abs(dying.cell.y - owner.cell.y) > 1 || &dying == &owner)
        return false;
    CAttackMethod* revive = GetAttack(kReviveEntry);
    return revive && owner.run && owner.run->actions && owner.run->actions->attack(&owner, &dying, revive, false);
}
