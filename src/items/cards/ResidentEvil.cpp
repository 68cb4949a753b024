/*
 * Turns a Normal room into a monster house once the parade effects have played. Use either
 * refuses, calls the parade in the user's own room, or queues a warp into a random Normal room
 * first. Both successful ways rely on QueueParadeEffects for the show and on CallParade for the
 * change to the map.
 */
#include "items/cards/ResidentEvil.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorController.h"
#include "game/actors/IFloorRunState.h"
#include "items/cards/CCardRoomAction.h"
#include "items/cards/CardSteps.h"


using namespace CardSteps;

namespace {

constexpr std::int32_t kResidentEvilNormalFloor = 0;

bool MayCallParade(const CActor& user, const CDungeonMap& map)
{
    const DungeonDescription* description = map.GetDescription();
    const std::int32_t house = user.run && user.run->floorRun ? user.run->floorRun->MonsterHouseIndex() : -1;
    // A house from record 0 (or none) still lets a parade come; a later record does not.
    return description && description->CanHaveMonsterHouse() && house <= 0 && map.FloorKind == kResidentEvilNormalFloor;
}

} // namespace

void ResidentEvil::Use(CCommandController* commands, CActor* user, IItemImpl*, float d)
{
    if (!commands || !user)
        return;
    CDungeonMap* map = MapOf(*user);
    if (!map || !MayCallParade(*user, *map)) {
        Nothing(*commands, *user, d);
        QueueUserIdle(*commands, user, d);
        return;
    }
    // A negative index means the user stands outside rooms and leads to the warp below; a user
    // inside a room of another kind is not warped out of it.
    const std::int32_t roomIndex = map->GetRoomIndexAt(user->cell.x, user->cell.y);
    if (roomIndex >= 0) {
        if (map->GetRoom(roomIndex)->Kind != eRoomType::Normal) {
            Nothing(*commands, *user, d);
        } else {
            const float t = QueueParadeEffects(nullptr, *user, *commands, d);
            UserStep(*commands, *user, t, &ResidentEvil::CallParade);
        }
        QueueUserIdle(*commands, user, d);
        return;
    }
    const std::int32_t chosen =
        PickShuffledRoom(*map, [map](std::int32_t index) { return map->GetRoom(index)->Kind == eRoomType::Normal; });
    // When no warp can be queued, the card ends with the nothing line.
    if (!CCardRoomAction::QueueWarpInto(*commands, *user, d, chosen, &ResidentEvil::QueueParadeEffects,
                                        &ResidentEvil::CallParade, destinationCell))
        Nothing(*commands, *user, d);
    QueueUserIdle(*commands, user, d);
}

float ResidentEvil::QueueParadeEffects(const GridPoint* cell, CActor& user, CCommandController& commands, float time)
{
    return QueueRoomBurst(cell, user, commands, time, 142);
}

void ResidentEvil::CallParade(CActor& user)
{
    CDungeonMap* map = MapOf(user);
    // The room is looked up when the step runs, not carried over from Use, because a warp may have
    // moved the user in between.
    const std::int32_t room = map ? map->GetRoomIndexAt(user.cell.x, user.cell.y) : -1;
    if (room < 0)
        return;
    map->MakeMonsterHouse(room);
    // This comes after MakeMonsterHouse so that the controller enters a room that is already a
    // house.
    if (IActorController* controller = user.GetController())
        controller->EnterRoom(user.GetBehaviour(), room, -1);
}
