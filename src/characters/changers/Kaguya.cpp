/*
 * Equips Kaguya with a plain strike and five riddles, and supplies the opening the riddles can
 * share. Weight, reach and range type come from tables by her rank and are written over the
 * riddles after they are built, so tuning belongs in the tables here. OpenRiddle turns her to the
 * target, queues the charge if it can be seen and returns the time at which further steps may
 * start.
 */
#include "characters/changers/Kaguya.h"

#include "characters/CharacterKit.h"
#include "characters/moves/FloorChangeSteps.h"
#include "characters/RankTable.h"
#include "characters/changers/RiddleEnemyZero.h"
#include "characters/changers/RiddleKingsField.h"
#include "characters/changers/RiddleMemoryDisorder.h"
#include "characters/changers/RiddleMetamorphose.h"
#include "characters/changers/RiddleRellocation.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/MotionTable.h"
#include "game/attacks/CSkillAttack.h"
#include "game/attacks/CStrikeAttack.h"

namespace {

constexpr std::int32_t kKaguyaChargeEffect = 72; // hatsudoY
constexpr RankTable<std::int8_t> kKaguyaWeight{0, 2, 3, 4, 4, 4, 0};
constexpr RankTable<std::int8_t> kKaguyaReach{0, 1, 2, 3, 1, 1, 0};
constexpr RankTable<std::int8_t> kRangeType{0, 0, 2, 2, 4, 4, 4};

} // namespace

void Kaguya::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceMoonRace));
    owner.motions[kRiddleRow] = FloorChangeSteps::SpecialPageRow(-1, 20, {0, 1, 2, 3, 4, 5});
    ClearAttacks();
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    attacks.push_back(std::make_unique<RiddleKingsField>(Map()));
    attacks.push_back(std::make_unique<RiddleMetamorphose>(Map()));
    attacks.push_back(std::make_unique<RiddleRellocation>(Map()));
    attacks.push_back(std::make_unique<RiddleMemoryDisorder>(Map()));
    attacks.push_back(std::make_unique<RiddleEnemyZero>(Map()));
    // Starts at 1 so that the strike keeps its own values. A rank that reads the third column
    // gives each riddle weight 3, reach 2 and range type 2.
    for (std::size_t i = 1; i < attacks.size(); ++i) {
        attacks[i]->choiceWeight = kKaguyaWeight.Of(owner);
        attacks[i]->reach = kKaguyaReach.Of(owner);
        attacks[i]->rangeType = kRangeType.Of(owner);
    }
}

float Kaguya::OpenRiddle(CAttackMethod& riddle, bool shown)
{
    CActor* kaguya = riddle.attacker;
    if (!kaguya)
        return 0.0f;
    // Comes before the visibility test, so she turns even when the riddle is not shown.
    FloorChangeSteps::Face(*kaguya, riddle.target);
    // Returning 0 tells the caller that no charge was queued and there is nothing to wait for.
    if (!shown || !riddle.commands || !riddle.map || !riddle.map->IsTileVisible(kaguya, kaguya->cell))
        return 0.0f;
    CSkillAttack::AppendHitEffect(kaguya, kaguya, riddle.commands, kKaguyaChargeEffect, 0.0f);
    FloorChangeSteps::PlayMotion(riddle, *kaguya, kRiddleRow, FloorChangeSteps::kChargeTime);
    return FloorChangeSteps::kChargeTime;
}
