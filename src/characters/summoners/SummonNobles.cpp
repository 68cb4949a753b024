/*
 * Plays a summoner's turn in three parts: the call, the arrival of up to two retainers, and an
 * ordinary strike asked of the actor's run. The spawning happens directly on the map whether or
 * not the player sees it; the command list gets just the effects and the timed lines. Both
 * retainers draw on one shuffled list of neighbouring cells.
 */
#include "characters/summoners/SummonNobles.h"

#include "app/eActorType.h"
#include "characters/CharacterKit.h"
#include "characters/summoners/Miko.h"
#include "characters/moves/SummonSteps.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/ShuffleBytes.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorImpl.h"
#include "game/attacks/CSkillAttack.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCommandController.h"
#include "game/turns/HitSteps.h"

#include <array>

namespace {

constexpr std::int32_t kSummonNoblesFlashEffect = 72;
constexpr float kArrivalGap = 0.05f;
const char* const kCallLine = "%sの、召喚「豪族乱舞」！";
const char* const kCameLine = "%sは、家臣を召喚した！";

} // namespace

void SummonNobles::Present()
{
    if (!attacker || !map)
        return;
    const bool shown = visibleToPlayer && commands;
    const float t = shown ? SummonSteps::kArrivalTime : 0.0f;
    const std::string call = TimedSteps::Format(kCallLine, attacker->GetName() ? attacker->GetName() : "");
    if (shown) {
        CSkillAttack::AppendHitEffect(attacker, attacker, commands, kSummonNoblesFlashEffect, 0);
        AddInterruptStep(target, 0);
        commands->AddCommand(new CCmdPlayAnim(attacker, Miko::kCallRow, false, t));
        commands->AddCommand(new CCmdIdleAnim(attacker, t + attacker->GetMotionDuration(Miko::kCallRow)));
    }
    Tell(call, t, shown);

    const std::vector<GridPoint> cells = SummonSteps::ShuffledNeighbours(*attacker);
    std::array<std::uint8_t, 2> kinds{static_cast<std::uint8_t>(eActorType::Toziko),
                                      static_cast<std::uint8_t>(eActorType::Futo)};
    // Decides which of the two gets first pick of the cells; with no generator Toziko does.
    if (attacker->run && attacker->run->random)
        ShuffleBytes(kinds.data(), kinds.size(), *attacker->run->random);
    float u = t;
    bool came = false;
    // Declared outside the loop over the kinds, so a cell that refused the first retainer is not
    // tried for the second.
    std::size_t next = 0;
    for (const std::uint8_t kind : kinds) {
        if (SummonSteps::IsBarred(*map, kind))
            continue;
        // Each retainer goes on from the cell where the one before it stopped.
        for (; next < cells.size(); ++next) {
            const GridPoint cell = cells[next];
            IGameObj* retainer =
                map->GetCell(cell.x, cell.y)
                    ? map->SpawnEnemyAt(kind, attacker->status.rank, attacker->status.level, cell)
                    : nullptr;
            if (!retainer)
                continue;
            came = true;
            if (shown) {
                SummonSteps::AddArrivalSteps(*commands, *retainer, u);
                // Spaces the arrivals: the first comes at t, the second at t + 0.05.
                u += kArrivalGap;
            }
            // Leaving here skips ++next, so the second retainer tries the taken cell first and
            // moves on once the spawn there gives null.
            break;
        }
    }
    if (came)
        Tell(CharacterKit::Line(kCameLine, attacker), t, shown);

    // Her strike follows whether or not anyone came.
    IActorImpl* behaviour = attacker->GetBehaviour();
    CAttackMethod* strike = behaviour ? behaviour->GetAttack(0) : nullptr;
    // The range tested is that of the strike, not of this call; a missing behaviour, attack or
    // target leaves the turn at the call.
    if (strike && target && IsInRange(attacker, target, *strike) && attacker->run && attacker->run->actions)
        attacker->run->actions->attack(attacker, target, strike, false);
}
