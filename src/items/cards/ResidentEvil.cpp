#include "items/cards/ResidentEvil.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actions/CActionManager.h"
#include "game/actions/items/CWarpAction.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorController.h"
#include "game/actors/IFloorRunState.h"
#include "items/cards/CMonsterParadeAction.h"
#include "items/cards/CardSteps.h"

#include <numeric>

using namespace CardSteps;

namespace {

// Where the eight monsters appear on the 1280 x 720 view.
constexpr FloatPoint kParadePoints[] = {{1126.4f, 134.1f}, {180.3f, 704.8f}, {1178.7f, 535.2f}, {312.5f, 119.2f},
                                        {504.5f, 496.8f},  {19.2f, 335.7f},  {852.3f, 670.6f},  {742.4f, 205.6f}};
constexpr FloatPoint kHalfView{640, 360};
constexpr float kParadeLength = 1.6f;
constexpr std::int32_t kNormalFloor = 0;

bool MayCallParade(const CActor& user, const CDungeonMap& map)
{
    const DungeonDescription* description = map.GetDescription();
    const std::int32_t house = user.run && user.run->floorRun ? user.run->floorRun->MonsterHouseIndex() : -1;
    // A house from record 0 (or none) still lets a parade come; a later record does not.
    return description && description->CanHaveMonsterHouse() && house <= 0 && map.FloorKind == kNormalFloor;
}

// The first Normal room in a shuffled order; -1 when none.
std::int32_t PickNormalRoom(const CDungeonMap& map)
{
    std::vector<std::int32_t> rooms(map.Rooms.size());
    std::iota(rooms.begin(), rooms.end(), 0);
    map.ShuffleIndices(rooms);
    for (std::int32_t index : rooms)
        if (map.GetRoom(index)->Kind == eRoomType::Normal)
            return index;
    return -1;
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
    const std::int32_t chosen = PickNormalRoom(*map);
    const CRoom* room = map->GetRoom(chosen);
    GridPoint cell;
    // A chosen room with no cell the user may enter gets neither warp nor parade.
    if (!room || !map->FindRandomPositionInRect(cell, user, room->X0, room->Y0, room->X1, room->Y1, 0) ||
        !user->run || !user->run->actionQueue) {
        Nothing(*commands, *user, d);
        QueueUserIdle(*commands, user, d);
        return;
    }
    destinationCell = cell;
    // Both start beside the queue when the declaring motion has ended (a warp started during
    // that motion would take the user's motion from it, and the declaration would never end).
    UserStep(*commands, *user, d, [cell](CActor& actor) {
        if (!actor.run || !actor.run->actionQueue)
            return;
        actor.run->actionQueue->PushConcurrentAction(new CWarpAction(&actor, cell));
        actor.run->actionQueue->PushConcurrentAction(new CMonsterParadeAction(cell, actor.GetId()));
    });
    QueueUserIdle(*commands, user, d);
}

float ResidentEvil::QueueParadeEffects(const GridPoint* cell, CActor& user, CCommandController& commands, float time)
{
    FloatPoint origin = ViewOrigin(user);
    if (cell) {
        const FloatPoint centre = user.CellToPosition(*cell);
        origin = {centre.x - kHalfView.x, centre.y - kHalfView.y};
    }
    Sound(commands, user, 150, time);
    for (std::size_t i = 0; i < std::size(kParadePoints); ++i) {
        const FloatPoint at{origin.x + kParadePoints[i].x, origin.y + kParadePoints[i].y};
        PlayEffect(commands, MakeEffect(user, 142, at, 5, true), time + static_cast<float>(i) / 60.0f);
    }
    return time + kParadeLength;
}

void ResidentEvil::CallParade(CActor& user)
{
    CDungeonMap* map = MapOf(user);
    const std::int32_t room = map ? map->GetRoomIndexAt(user.cell.x, user.cell.y) : -1;
    if (room < 0)
        return;
    map->MakeMonsterHouse(room);
    if (IActorController* controller = user.GetController())
        controller->EnterRoom(user.GetBehaviour(), room, -1);
}
