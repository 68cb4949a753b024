/*
 * Turns the outcome of eating or drinking into queued steps: effects, reactions, log lines and
 * deaths. The helpers share no state; each gets the command controller or reaches the map and turn
 * hooks through the actor. Effects and deaths look at visibility when they are queued, not when
 * the delay has passed.
 */
#include "items/kinds/ItemConsumeSteps.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/attacks/TimedSteps.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/actors/DeadInfo.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "game/turns/ItemEffectParams.h"
#include "game/actors/ITurnHooks.h"
#include "items/ItemKindTexts.h"

#include <cstdlib>

bool Visible(CActor& actor)
{
    const CDungeonMap* map = actor.Manager().GetMap();
    return map && map->IsTileVisible(&actor, actor.cell);
}

void PlayEffectOn(CCommandController& commands, CActor& actor, std::int32_t effectId, float scale, float delay,
                  float drop)
{
    // A negative id means no picture, so callers can pass a missing effect without testing it.
    if (effectId < 0 || !Visible(actor))
        return;
    if (CEffect* effect = HitSteps::CreateCellEffect(actor.Manager(), effectId, actor.cell, {scale, scale}, {50.0f, drop}))
        commands.AddCommand(new CCmdPlayOneShotEffect(effect, delay));
}

void QueueDeath(CActor* user, CActor& target, std::int32_t hitKind, std::int32_t cause, float delay)
{
    // An actor outside a run has no turn hooks to take the death, so nothing is queued.
    if (!target.run || !target.run->turns)
        return;
    DeadInfo death;
    death.victim = &target;
    death.killer = user;
    death.time = delay;
    // Fixed now, at queueing time; a later move of the target does not change it.
    death.visible = Visible(target) ? 1 : 0;
    death.causeKind = hitKind;
    death.causeId = cause;
    death.certain = true;
    target.run->turns->AddDeadInfo(death);
}

void AddReaction(CCommandController& commands, CActor& target, float delay)
{
    HitSteps::AddDamageReactionSteps(commands, target, delay);
    commands.AddCommand(new CCmdIdleAnim(&target, delay + 0.3f));
}

const char* ConditionLine(std::int32_t kind)
{
    // The sign is tested before the cast, so a negative kind never turns into a huge index.
    return kind >= 0 && static_cast<std::size_t>(kind) < ConditionInflictMessages.size()
               ? ConditionInflictMessages[static_cast<std::size_t>(kind)]
               : nullptr;
}

void SayStatChanges(CCommandController& commands, CActor& target, const ItemEffectParams& params, float delay)
{
    // One stat change with its two wordings; the sign of the amount picks between them.
    struct Line {
        std::int32_t amount;
        const char* up;
        const char* down;
    };
    // The array order is the order of the log lines: each maximum is told before its current
    // value.
    const Line lines[] = {{params.maxHp, "%sは、ＨＰの最大値が%dあがった！", "%sは、ＨＰの最大値が%dさがった！"},
                          {params.hp, "%sは、ＨＰが%d回復した！", "%sは、%dのダメージをうけた！"},
                          {params.maxStrength, "%sは、ちからの最大値が%dあがった！", "%sは、ちからの最大値が%dさがった！"},
                          {params.strength, "%sは、ちからが%d回復した！", "%sは、ちからが%dさがった！"}};
    // The wording carries the direction, so the number is printed without its sign: strength -1
    // uses the second text with 1, and 0 is skipped.
    for (const Line& line : lines)
        if (line.amount != 0)
            TimedSteps::Log(commands, &target,
                FormatLine(line.amount > 0 ? line.up : line.down, target.GetName(), std::abs(line.amount)), delay);
}
