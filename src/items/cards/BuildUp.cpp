/*
 * Checks the chosen item first, then queues effect, sound and a timed step that hands the item to
 * the shared StrengthenEquipment.
 */
#include "items/cards/BuildUp.h"

#include "game/actors/CActor.h"
#include "items/cards/CardSteps.h"

using namespace CardSteps;

void BuildUp::Use(CCommandController* commands, CActor* user, IItemImpl* target, float d)
{
    if (!commands || !user)
        return;
    // A refused target gets only the nothing-happened line: no effect, sound or idle.
    if (!CanStrengthen(target, Weapon)) {
        Nothing(*commands, *user, d);
        return;
    }
    PlayEffect(*commands, MakeUserEffect(*user, 144, {0, -72}, 1.9f), d);
    Sound(*commands, *user, 15, d + 0.1333333f);
    ItemUserStep(*commands, target, *user, d + 0.9f, &BuildUp::Strengthen);
    QueueUserIdle(*commands, user, d + 0.9f);
}

void BuildUp::Strengthen(IItemImpl& weapon, CActor& user)
{
    StrengthenEquipment(weapon, user);
}
