/*
 * Calls one to three Yoshikas onto the shuffled cells around the summoner and reports how many
 * came. The cast is queued and the number drawn before the bar is checked, so a barred summon
 * still plays the cast and uses up the draw.
 */
#include "characters/summoners/SummonJiangShi.h"

#include "app/eActorType.h"
#include "characters/CharacterKit.h"
#include "characters/summoners/Seiga.h"
#include "characters/moves/SummonSteps.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/attacks/CSkillAttack.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCommandController.h"

namespace {

constexpr std::int32_t kSummonJiangShiYoshika = static_cast<std::int32_t>(eActorType::Yoshika);
constexpr std::int32_t kSummonJiangShiFlashEffect = 70;
constexpr std::int32_t kMostCalled = 3;
const char* const kSummonJiangShiSummonLine = "%sは、%sを%d体、召喚した！";

} // namespace

void SummonJiangShi::Present()
{
    if (!attacker || !map)
        return;
    const bool shown = visibleToPlayer && commands;
    const float t = SummonSteps::kArrivalTime;
    if (shown) {
        AddInterruptStep(target, 0);
        CSkillAttack::AppendHitEffect(attacker, attacker, commands, kSummonJiangShiFlashEffect, 0);
        commands->AddCommand(new CCmdPlayAnim(attacker, Seiga::kCastRow, false, t));
        commands->AddCommand(new CCmdIdleAnim(attacker, t + attacker->GetMotionDuration(Seiga::kCastRow)));
    }
    const std::vector<GridPoint> cells = SummonSteps::ShuffledNeighbours(*attacker);
    Kavra::Random::IKavraRandomGenerator* random = attacker->run ? attacker->run->random : nullptr;
    // Without a random generator a single one is called.
    const std::int32_t wanted = random ? random->NextIntRange(1, kMostCalled) : 1;
    if (SummonSteps::IsBarred(*map, kSummonJiangShiYoshika))
        return;
    std::int32_t called = 0;
    IGameObj* last = nullptr;
    for (const GridPoint cell : cells) {
        // The count rises with successful spawns, not with cells tried: if 3 are wanted and two
        // cells accept, the loop runs out of cells and the line says 2.
        if (called >= wanted)
            break;
        if (!map->GetCell(cell.x, cell.y))
            continue;
        IGameObj* jiangShi =
            map->SpawnActor(kSummonJiangShiYoshika, kActorEnemy, attacker->status.rank, attacker->status.level, cell, 0);
        if (!jiangShi)
            continue;
        ++called;
        // The line needs one actor to name the whole group, and the last one spawned serves.
        last = jiangShi;
        if (shown)
            SummonSteps::AddArrivalSteps(*commands, *jiangShi, t);
    }
    // Leaves before the line is built, since last is still null here.
    if (called == 0)
        return;
    Tell(CharacterKit::Line(kSummonJiangShiSummonLine, attacker, last, called), t, shown);
}
