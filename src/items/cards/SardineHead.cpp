/*
 * Blesses the user's three worn items after a short effect with two sounds; Bless runs as a user
 * step at the time the user goes idle, 2.07 s after the start.
 */
#include "items/cards/SardineHead.h"

#include "game/actors/CActor.h"
#include "items/cards/CardSteps.h"

using namespace CardSteps;

void SardineHead::Use(CCommandController* commands, CActor* user, IItemImpl*, float d)
{
    if (!commands || !user)
        return;
    PlayEffect(*commands, MakeUserEffect(*user, 203, {0, -163}, 3), d);
    Sound(*commands, *user, 151, d + 0.2666667f);
    Sound(*commands, *user, 15, d + 0.6333334f);
    UserStep(*commands, *user, d + 2.0666666f, &SardineHead::Bless);
    QueueUserIdle(*commands, user, d + 2.0666666f);
}

void SardineHead::Bless(CActor& user)
{
    bool blessed = false;
    for (IItemImpl* item : {user.GetWeapon(), user.GetShield(), user.GetAmulet()}) {
        // An item already blessed is skipped entirely; if no slot qualifies, the log says that
        // nothing happened.
        if (item && !item->HasStatus(kItemBlessed)) {
            item->SetStatus(kItemBlessed);
            item->ClearStatus(kItemCursed);
            blessed = true;
        }
    }
    LogNow(user, blessed ? "装備に、加護があたえられた！" : kNothingHappened);
}
