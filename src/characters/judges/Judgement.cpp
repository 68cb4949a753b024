/*
 * Works out the fixed amount behind Eiki's judgements and, before each ordinary strike, sets
 * whether that amount or the strike formula applies. LastJudgement calls the same static
 * FixedAmount for its own blow.
 */
#include "characters/judges/Judgement.h"

#include "app/GameProgressData.h"
#include "characters/CharacterKit.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"

namespace {

constexpr std::int32_t kFormulaDamage = 0;
constexpr std::int32_t kJudgementFixedDamage = 2;
constexpr std::int32_t kLeastRandomPart = 5;

// The enemies the party has killed in this run.
std::int32_t RunKills(const CActor& judge)
{
    CDungeonMap* map = judge.Manager().GetMap();
    return map ? map->Host().Progress().RunState.EnemiesDefeated : 0;
}

} // namespace

std::int32_t Judgement::FixedAmount(const CActor& judge, std::int32_t killDivisor, std::int32_t randomTop)
{
    Kavra::Random::IKavraRandomGenerator* random = judge.run ? judge.run->random : nullptr;
    if (!random)
        return 0;
    const std::int32_t drawn = random->NextIntRange(kLeastRandomPart, randomTop);
    // Integer division: with a divisor of 16, 50 kills add 3, so a draw of 12 gives 15. A divisor
    // of zero or less adds nothing.
    return drawn + (killDivisor > 0 ? RunKills(judge) / killDivisor : 0);
}

bool Judgement::Execute()
{
    if (attacker && CharacterKit::IsAbleEnemy(*attacker)) {
        damageKind = kJudgementFixedDamage;
        fixedDamage = FixedAmount(*attacker, killDivisor, randomTop);
    } else {
        // Set on this path too, because the object keeps its fields between strikes and would
        // otherwise still hold the fixed kind.
        damageKind = kFormulaDamage;
    }
    return CStrikeAttack::Execute();
}
