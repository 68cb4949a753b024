/*
 * Spawns one doll at the summoner's rank and level, trying the shuffled neighbours until one takes
 * it. The flash and interrupt are queued before the bar is checked, so a barred summon still shows
 * them.
 */
#include "characters/summoners/SummonDoll.h"

#include "app/eActorType.h"
#include "characters/CharacterKit.h"
#include "characters/moves/SummonSteps.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/attacks/CSkillAttack.h"
#include "game/commands/CCommandController.h"

namespace {

constexpr std::int32_t kDoll = static_cast<std::int32_t>(eActorType::Doll);
constexpr std::int32_t kSummonDollFlashEffect = 70;
const char* const kSummonDollSummonLine = "%sは、%sをくりだした！";

} // namespace

void SummonDoll::Present()
{
    if (!attacker || !map)
        return;
    // Visuals need both a watching player and a command queue; the spawn itself happens either
    // way.
    const bool shown = visibleToPlayer && commands;
    if (shown) {
        CSkillAttack::AppendHitEffect(attacker, attacker, commands, kSummonDollFlashEffect, 0);
        AddInterruptStep(target, 0);
    }
    if (SummonSteps::IsBarred(*map, kDoll))
        return;
    for (const GridPoint cell : SummonSteps::ShuffledNeighbours(*attacker)) {
        if (!map->GetCell(cell.x, cell.y))
            continue;
        IGameObj* doll =
            map->SpawnActor(kDoll, kActorEnemy, attacker->status.rank, attacker->status.level, cell, 0);
        // A refused spawn moves on to the next neighbour; if all refuse, no line is told.
        if (!doll)
            continue;
        if (shown)
            SummonSteps::AddArrivalSteps(*commands, *doll, SummonSteps::kArrivalTime);
        Tell(CharacterKit::Line(kSummonDollSummonLine, attacker, doll), SummonSteps::kArrivalTime, shown);
        return; // one doll a summon
    }
}
