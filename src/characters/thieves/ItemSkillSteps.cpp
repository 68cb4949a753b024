/*
 * Small helpers that let the item specials write one piece of logic for both the animated and the
 * immediate case. ItemCall and UserCall either queue the given body as a timed step or run it on
 * the spot; the rest place an effect, name an item or test worn abilities.
 */
#include "characters/thieves/ItemSkillSteps.h"

#include "characters/CharacterKit.h"
#include "game/actions/items/ItemActionSteps.h"
#include "game/actors/CActor.h"
#include "game/attacks/CAttackMethod.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/turns/HitSteps.h"
#include "items/IItemImpl.h"
#include "items/cards/CardSteps.h"

namespace ItemSkillSteps {

void PlayCellEffect(CAttackMethod& method, std::int32_t effectId, GridPoint cell, FloatPoint scale, FloatPoint centre,
                    float time)
{
    if (!method.commands || !method.attacker)
        return;
    // The effect is made only after the command list is known to exist, so there is always a
    // command to take it. A null effect queues nothing.
    if (CEffect* effect = HitSteps::CreateCellEffect(method.attacker->Manager(), effectId, cell, scale, centre))
        method.commands->AddCommand(new CCmdPlayOneShotEffect(effect, time));
}

void ItemCall(CAttackMethod& method, bool shown, IItemImpl* item, float time, std::function<void(IItemImpl&)> body)
{
    if (!item)
        return;
    // A shown call without a command list also runs at once, so the rule change is not lost.
    if (shown && method.commands)
        CardSteps::ItemStep(*method.commands, item, time, std::move(body));
    else
        body(*item);
}

void UserCall(CAttackMethod& method, bool shown, float time, std::function<void(CActor&)> body)
{
    // With no attacker the body is dropped in both modes.
    if (!method.attacker)
        return;
    if (shown && method.commands)
        CardSteps::UserStep(*method.commands, *method.attacker, time, std::move(body));
    else
        body(*method.attacker);
}

std::string Name(const IItemImpl* item) { return ItemActionSteps::NameOf(item); }

bool Wears(const CActor& actor, std::int32_t ability, std::int32_t slot) { return actor.CountOrb(ability, slot) > 0; }

} // namespace ItemSkillSteps
