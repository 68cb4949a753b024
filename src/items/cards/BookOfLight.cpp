/*
 * Queues the effect, two sounds and the user's idle, with the change to the floor as a timed step
 * between them. Illuminate therefore runs at d + 1.33 s, when the step comes due, and not while
 * the commands are built.
 */
#include "items/cards/BookOfLight.h"

#include "app/GameProgressData.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actors/CActor.h"
#include "items/cards/CardSteps.h"

using namespace CardSteps;

void BookOfLight::Use(CCommandController* commands, CActor* user, IItemImpl*, float d)
{
    if (!commands || !user)
        return;
    PlayEffect(*commands, MakeUserEffect(*user, 266, {0, -131}, 12), d);
    Sound(*commands, *user, 154, d);
    Sound(*commands, *user, 155, d + 0.5666667f);
    UserStep(*commands, *user, d + 1.3333334f, &BookOfLight::Illuminate);
    QueueUserIdle(*commands, user, d + 1.8666667f);
}

void BookOfLight::Illuminate(CActor& user)
{
    if (CDungeonMap* map = MapOf(user)) {
        map->SetAllCellsSeen(1);
        std::vector<IGameObj*> party{map->Leader, map->Partners[0], map->Partners[1]};
        // Partner slots can be null, and the object type is checked before the static_cast relies
        // on it.
        for (IGameObj* member : party)
            if (member && member->GetGameObjType() == kGameObjActor)
                static_cast<CActor*>(member)->RemoveCondition(MemoryDisorder);
        map->SetDark(false);
        map->Host().Progress().CurrentFloor.FloorFlags |= CDungeonMap::kFloorFlagLit;
    }
    // Logged even when the user has no map and nothing was changed.
    LogNow(user, "フロア全部を、見わたせるようになった！");
}
