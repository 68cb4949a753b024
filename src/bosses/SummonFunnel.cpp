/*
 * Brings up to five enemy actors onto the floor in one go, their mix depending on whether a
 * LightStone already lives. The seen and the unseen entry both run one routine with a flag, so the
 * spawning, the record of arrivals and the barrier are the same and only the timed steps differ. A
 * slot that is barred, asks for a cell off the map or fails to spawn is skipped, with nothing put
 * in its place.
 */
#include "bosses/SummonFunnel.h"

#include "app/eActorType.h"
#include "bosses/BossTenshi.h"
#include "characters/CharacterKit.h"
#include "characters/moves/SummonSteps.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/attacks/TimedSteps.h"

#include <array>

namespace {

constexpr std::int32_t kSummonFunnelAnywhere = 5;
constexpr std::int32_t kFunnel = static_cast<std::int32_t>(eActorType::Kanamefunnel);
constexpr std::int32_t kSummonFunnelLightStone = static_cast<std::int32_t>(eActorType::Lightstone);
constexpr std::int32_t kSummonFunnelFlashEffect = 72; // hatsudoY
constexpr float kSummonFunnelLineTime = 0.26666668f;
constexpr float kShowGap = 0.1f;
// The negative x marks a slot that asks for no particular cell, so the map check in Call passes it
// by.
constexpr GridPoint kAnywhereCell{-1, -1};

// Slot order matters here: stonesBeside ties slots 0 and 1 to the two side cells.
struct Call {
    std::array<std::int32_t, SummonFunnel::kCount> kinds;
    const char* line;
    bool stonesBeside; // the first two ask for the cells beside her
};
constexpr Call kFunnelsOnly{{kFunnel, kFunnel, kFunnel, kFunnel, kFunnel}, "%sは、カナメファンネルを5体、召喚した！", false};
constexpr Call kStonesAndFunnels{{kSummonFunnelLightStone, kSummonFunnelLightStone, kFunnel, kFunnel, kFunnel},
                                 "%sは、カナメファンネルを3体、\n極光石を2体、召喚した！", true};

BossTenshi* TenshiOf(CActor& actor) { return dynamic_cast<BossTenshi*>(actor.GetBehaviour()); }

} // namespace

SummonFunnel::SummonFunnel(CDungeonMap* map_) : CSkillAttack(map_)
{
    rangeType = kSummonFunnelAnywhere;
    choiceWeight = 0;
    power = 0;
}

void SummonFunnel::PresentAnimated() { Call(true); }

// The unseen call brings the same actors as the seen one: who comes must not depend on
// whether the player looks. Unseen, no list plays: they are simply there, the line told now.
void SummonFunnel::ApplyEffect() { Call(false); }

void SummonFunnel::Call(bool shown)
{
    // Cleared before the guard, so a call that cannot run leaves an empty record and not the
    // actors of the call before.
    summoned_.clear();
    if (!attacker || !map)
        return;
    CActor& boss = *attacker;
    if (shown)
        AppendHitEffect(&boss, commands, kSummonFunnelFlashEffect, 0);
    BossTenshi* tenshi = TenshiOf(boss);
    const bool stoneLives = tenshi ? tenshi->IsLightStoneAlive() : false;
    // The leading :: reaches the struct above; inside this class a plain Call names the method.
    const ::Call& call = stoneLives ? kFunnelsOnly : kStonesAndFunnels;
    // For a boss at (10, 7) these are (8, 8) and (12, 8).
    const std::array<GridPoint, 2> beside = {GridPoint{boss.cell.x - 2, boss.cell.y + 1},
                                             GridPoint{boss.cell.x + 2, boss.cell.y + 1}};
    for (std::int32_t i = 0; i < kCount; ++i) {
        const std::int32_t kind = call.kinds[static_cast<std::size_t>(i)];
        if (SummonSteps::IsBarred(*map, kind))
            continue;
        const GridPoint asked = call.stonesBeside && i < 2 ? beside[static_cast<std::size_t>(i)] : kAnywhereCell;
        if (asked.x >= 0 && !map->GetCell(asked.x, asked.y))
            continue;
        // At rank Boss the summons are extra bosses, whom blows and quakes hit for less.
        IGameObj* arrived = map->SpawnActor(kind, kActorEnemy, kBossRank, 0, asked, 0);
        if (!arrived)
            continue;
        summoned_.push_back(arrived);
        // The stagger follows the slot number, not the count of arrivals: slot 3 starts at about
        // 0.267 + 0.3 = 0.567 seconds even when an earlier slot was skipped.
        if (shown && commands && map->IsTileVisible(arrived, arrived->cell))
            SummonSteps::AddArrivalSteps(*commands, *arrived, kSummonFunnelLineTime + kShowGap * static_cast<float>(i));
    }
    const std::string line = CharacterKit::Line(call.line, &boss);
    if (shown)
        AddLogMessage(line, kSummonFunnelLineTime, 0);
    else
        TimedSteps::LogNow(&boss, line);
    if (tenshi)
        tenshi->RaiseBarrier();
}
