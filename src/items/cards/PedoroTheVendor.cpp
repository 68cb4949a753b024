#include "items/cards/PedoroTheVendor.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorController.h"
#include "items/cards/CCardRoomAction.h"
#include "items/cards/CardSteps.h"

#include <numeric>

using namespace CardSteps;

namespace {

constexpr std::int32_t kNormalFloor = 0;

// The first room, in a shuffled order, that may become the shop; -1 when none.
std::int32_t PickShopRoom(CDungeonMap& map)
{
    std::vector<std::int32_t> rooms(map.Rooms.size());
    std::iota(rooms.begin(), rooms.end(), 0);
    map.ShuffleIndices(rooms);
    for (std::int32_t index : rooms)
        if (map.CanMakeShop(index))
            return index;
    return -1;
}

} // namespace

void PedoroTheVendor::Use(CCommandController* commands, CActor* user, IItemImpl*, float d)
{
    if (!commands || !user)
        return;
    CDungeonMap* map = MapOf(*user);
    const std::int32_t room = map ? map->GetRoomIndexAt(user->cell.x, user->cell.y) : -1;
    if (!map || map->HasShop() || FloorTypeOf(*user) != kNormalFloor) {
        Nothing(*commands, *user, d);
    } else if (room >= 0) {
        if (map->CanMakeShop(room))
            UserStep(*commands, *user, QueueShopEffects(nullptr, *user, *commands, d), &PedoroTheVendor::OpenShop);
        else
            Nothing(*commands, *user, d);
    } else {
        const std::int32_t chosen = PickShopRoom(*map);
        if (chosen < 0 || !CCardRoomAction::QueueWarpInto(*commands, *user, d, chosen, &PedoroTheVendor::QueueShopEffects,
                                                          &PedoroTheVendor::OpenShop, destinationCell))
            Nothing(*commands, *user, d);
    }
    QueueUserIdle(*commands, user, d);
}

float PedoroTheVendor::QueueShopEffects(const GridPoint* cell, CActor& user, CCommandController& commands, float time)
{
    const float end = QueueRoomBurst(cell, user, commands, time, 249);
    PlayEffect(commands, MakeEffect(user, 250, AtView(ViewOriginAround(user, cell), {640, 360}), 8, true), time + 0.05f);
    return end;
}

void PedoroTheVendor::OpenShop(CActor& user)
{
    CDungeonMap* map = MapOf(user);
    const std::int32_t room = map ? map->GetRoomIndexAt(user.cell.x, user.cell.y) : -1;
    if (room < 0 || !map->MakeShop(room))
        return;
    if (IActorController* controller = user.GetController())
        controller->EnterRoom(user.GetBehaviour(), room, -1);
}
