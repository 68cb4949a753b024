/*
 * Plays an effect and two sounds, then has Purify run on the user about 2.07 s after the delay,
 * together with the return to idle. Purify reads the equipment at that moment, not when the card
 * is declared.
 */
#include "items/cards/ColonelSalvage.h"

#include "game/actors/CActor.h"
#include "items/cards/CardSteps.h"

using namespace CardSteps;

void ColonelSalvage::Use(CCommandController* commands, CActor* user, IItemImpl*, float d)
{
    if (!commands || !user)
        return;
    PlayEffect(*commands, MakeUserEffect(*user, 145, {0, -163}, 3), d);
    Sound(*commands, *user, 151, d + 0.1f);
    Sound(*commands, *user, 15, d + 0.6333334f);
    UserStep(*commands, *user, d + 2.0666666f, &ColonelSalvage::Purify);
    QueueUserIdle(*commands, user, d + 2.0666666f);
}

void ColonelSalvage::Purify(CActor& user)
{
    bool lifted = false;
    for (IItemImpl* item : {user.GetWeapon(), user.GetShield(), user.GetAmulet()}) {
        // A slot may be empty. The flag gathers all three slots, so one line is logged however
        // many curses were lifted.
        if (item && item->HasStatus(kItemCursed)) {
            item->ClearStatus(kItemCursed);
            lifted = true;
        }
    }
    LogNow(user, lifted ? "装備中のアイテムの、呪いが解かれた！" : kNothingHappened);
}
