/*
 * Resolves an area attack in two passes over shared lists. Execute picks cells and decides a hit
 * for each actor found on them; Present then walks the stored results and either applies them on
 * the spot or queues them as timed commands. Begin has to run before each use, because Execute
 * appends to lists it does not empty itself. The lists results and cellOfResult run in parallel,
 * and through them Present finds when each hit's shot lands.
 */
#include "bosses/BeNotDefeatedByTheRain.h"

#include "characters/CharacterKit.h"
#include "characters/moves/FloorChangeSteps.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCommandController.h"
#include "game/actors/ITurnHooks.h"

namespace {

constexpr std::int32_t kRainMotion = 25;
const char* const kBeNotDefeatedByTheRainDamageLine = "%sは%sに%dのダメージをあたえた。";

} // namespace

BeNotDefeatedByTheRain::BeNotDefeatedByTheRain(CDungeonMap* map_) : CAttackMethod(map_)
{
    hitKind = 1;
    damageKind = 0;
    rangeType = 3;
    reach = kReach;
    flags = kNoPassTest;
    choiceWeight = 99;
    criticalChance = 0;
}

void BeNotDefeatedByTheRain::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CAttackMethod::Begin(attacker_, target_, commands_);
    extraTargets.clear();
    cells.clear();
    picked.clear();
    results.clear();
    // Emptied together with results, since entry i of one belongs to entry i of the other.
    cellOfResult.clear();
}

bool BeNotDefeatedByTheRain::CanUseOn(CActor* user, IGameObj* target_) const
{
    if (!user || !map)
        return false;
    // A local list, so asking about a target leaves the cells of the current rain alone.
    std::vector<CCell*> around;
    Rain::CollectCellsInDiamond(around, *map, user->cell, kReach);
    return !around.empty() && IsInRange(user, target_, *this, kReach);
}

bool BeNotDefeatedByTheRain::Execute()
{
    if (!attacker || !map)
        return true;
    Rain::CollectCellsInDiamond(cells, *map, attacker->cell, kReach);
    Rain::PickRandomCells(picked, cells, *map);
    for (std::size_t i = 0; i < picked.size(); ++i) {
        CActor* victim = CharacterKit::AsActor(picked[i].cell->Occupant(kGameObjActor));
        if (!victim)
            continue;
        // Every struck actor counts for whether the player sees the attack.
        extraTargets.push_back(victim);
        DamageResult result = FloorChangeSteps::CertainHit(*this, *victim);
        // Recorded per victim at decision time; PresentResult later picks its immediate or timed
        // path from it.
        result.visible = map->IsTileVisible(victim, victim->cell) ? 1 : 0;
        results.push_back(result);
        // Empty cells add no result, so the indices drift apart: if only the third picked cell
        // holds an actor, results has one entry and cellOfResult[0] is 2.
        cellOfResult.push_back(i);
    }
    return true;
}

void BeNotDefeatedByTheRain::Present()
{
    if (!attacker || !map || !commands)
        return;
    CAttackMethod::InterruptLeader(map->Leader);
    if (!visibleToPlayer) {
        // Nobody sees the rain, and the list will not be played: every hit lands at once.
        for (const DamageResult& result : results)
            PresentResult(result, 0, 0);
        return;
    }
    if (map->Leader)
        commands->AddCommand(new CCmdIdleAnim(map->Leader, 0));
    commands->AddCommand(new CCmdPlayAnim(attacker, kRainMotion, false, 0));
    // The returned time closes the whole rain: the attacker idles until then, and fallen victims
    // wait for it too.
    const float end = Rain::QueueRainDropEffects(*commands, *attacker, attacker->position, picked, 0);
    commands->AddCommand(new CCmdIdleAnim(attacker, end));
    for (std::size_t i = 0; i < results.size(); ++i)
        PresentResult(results[i], picked[cellOfResult[i]].hitTime, end);
}

void BeNotDefeatedByTheRain::PresentResult(const DamageResult& result, float landing, float end)
{
    CActor* victim = CharacterKit::AsActor(result.target);
    if (!victim)
        return;
    const std::string line = CharacterKit::Line(kBeNotDefeatedByTheRainDamageLine, result.source, victim, result.lost);
    const std::uint8_t shown = result.visible;
    if (!shown) {
        // Applied before hp is read below, so that test sees what the hit left.
        victim->ApplyHitResult(result);
        TimedSteps::LogNow(attacker, line);
        if (victim->status.hp > 0)
            victim->PlayMotion(victim->status.facing);
        else
            CharacterKit::QueueDeathIfDown(*victim, result.source, kTypeId, 0.0f, hitKind, false);
        return;
    }
    // The step runs after this method has returned, so the lambda keeps its own copy of the
    // result.
    TimedSteps::At(*this, landing, victim, nullptr,
                         [result](IGameObj* object, IGameObj*) { ApplyResult(object, result); });
    AddLogMessage(line, landing, 0);
    AddDamageStep(victim, landing);
    // The hit is still only queued here, so hp is the value before it. With 10 HP, a loss of 9
    // leaves the victim idling until end, while a loss of 10 goes on to the death step.
    if (result.lost < victim->status.hp) {
        commands->AddCommand(new CCmdIdleAnim(victim, end));
        return;
    }
    TimedSteps::At(*this, end, victim, result.source, [end](IGameObj* object, IGameObj* killer) {
        if (CActor* fallen = CharacterKit::AsActor(object); fallen && fallen->run && fallen->run->turns)
            fallen->run->turns->AddDeadInfo(
                CharacterKit::SpecialDeath(fallen, CharacterKit::AsActor(killer), kTypeId, 1, end, 1));
    });
}
