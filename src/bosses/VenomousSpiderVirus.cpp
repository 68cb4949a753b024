/*
 * Builds the timed steps of a counter that fells the floor's leader, whatever target the attack
 * was given. The burst is appended first and yields the time at which the line and the death
 * follow. The death is described at once but reaches the turn hooks only when its step runs.
 */
#include "bosses/VenomousSpiderVirus.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actors/CActor.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/DeathHandle.h"
#include "game/attacks/ObjectCall.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/MiasmaBurst.h"
#include "game/actors/ITurnHooks.h"

namespace {

constexpr std::int32_t kAnswerVariant = 3;

} // namespace

std::int32_t VenomousSpiderVirus::GetTypeId() const
{
    return kMiasmaTypeId;
}

void VenomousSpiderVirus::Present()
{
    if (!attacker || !commands)
        return;
    const float knockout = MiasmaBurst(*commands, *attacker, 0, kAnswerVariant);
    CDungeonMap* floor = attacker->Manager().GetMap();
    // With no leader on the floor the burst still plays, but no line or death follows it.
    auto* leader = floor ? dynamic_cast<CActor*>(floor->Leader) : nullptr;
    if (!leader)
        return;
    commands->AddCommand(new CCmdLogMessage(attacker->run ? attacker->run->messages : nullptr, kKnockoutLine, knockout));
    DeadInfo death;
    death.victim = leader;
    death.killer = attacker;
    death.time = knockout;
    death.visible = 1;
    death.causeKind = hitKind;
    death.causeId = kMiasmaTypeId;
    death.certain = 1;
    ITurnHooks* turns = attacker->run ? attacker->run->turns : nullptr;
    // Victim, killer and death record are all kept through handles until the step runs; a leader
    // gone by then ends it, and a record that no longer resolves is not queued.
    commands->AddCommand(new CCmdCallFunction(
        new ObjectCall(GameObjHandle(&floor->Host(), leader), GameObjHandle(&floor->Host(), attacker), [turns, held = DeathHandle(death)](IGameObj* fallen, IGameObj*) {
            if (!fallen)
                return;
            fallen->SetPlaybackRateEx(1.0f);
            if (const std::optional<DeadInfo> found = held.Get(); found && turns)
                turns->AddDeadInfo(*found);
        }),
        knockout));
}
