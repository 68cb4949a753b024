/*
 * Strengthens the chosen shield after a short effect. Use refuses a target that CanStrengthen
 * rejects before queuing anything else; otherwise Strengthen runs as a step at d + 1.9666667, the
 * moment the user goes idle.
 */
#include "items/cards/Metalization.h"

#include "game/actors/CActor.h"
#include "items/cards/CardSteps.h"

using namespace CardSteps;

void Metalization::Use(CCommandController* commands, CActor* user, IItemImpl* target, float d)
{
    if (!commands || !user)
        return;
    if (!CanStrengthen(target, Shield)) {
        Nothing(*commands, *user, d);
        return;
    }
    PlayEffect(*commands, MakeUserEffect(*user, 33, {0, -89}, 2), d);
    Sound(*commands, *user, 15, d + 0.1333333f);
    ItemUserStep(*commands, target, *user, d + 1.9666667f, &Metalization::Strengthen);
    QueueUserIdle(*commands, user, d + 1.9666667f);
}

void Metalization::Strengthen(IItemImpl& shield, CActor& user)
{
    StrengthenEquipment(shield, user);
}
