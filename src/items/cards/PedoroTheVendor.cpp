/*
 * Turns a room into a shop, either the one the user stands in or a random one reached by warp. Use
 * rejects floors that have a shop already or are not normal, then picks the path by the room
 * index, which is negative outside rooms. Both paths use the same pair, QueueShopEffects for the
 * scene and OpenShop for the result.
 */
#include "items/cards/PedoroTheVendor.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorController.h"
#include "items/cards/CCardRoomAction.h"
#include "items/cards/CardSteps.h"


using namespace CardSteps;

namespace {

constexpr std::int32_t kPedoroTheVendorNormalFloor = 0;

} // namespace

void PedoroTheVendor::Use(CCommandController* commands, CActor* user, IItemImpl*, float d)
{
    if (!commands || !user)
        return;
    CDungeonMap* map = MapOf(*user);
    const std::int32_t room = map ? map->GetRoomIndexAt(user->cell.x, user->cell.y) : -1;
    if (!map || map->HasShop() || FloorTypeOf(*user) != kPedoroTheVendorNormalFloor) {
        Nothing(*commands, *user, d);
    } else if (room >= 0) {
        // The effects are queued first and return the time at which they end, which becomes the
        // time of the opening step.
        if (map->CanMakeShop(room))
            UserStep(*commands, *user, QueueShopEffects(nullptr, *user, *commands, d), &PedoroTheVendor::OpenShop);
        else
            Nothing(*commands, *user, d);
    } else {
        const std::int32_t chosen =
            PickShuffledRoom(*map, [map](std::int32_t index) { return map->CanMakeShop(index); });
        // A negative index means no room qualified; the test comes first so that no warp is queued
        // for it.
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
    // The room is looked up afresh from the user's cell, because a warp may have moved the user
    // since the declaration. A missing map gives -1 as well, so the next test covers both cases.
    const std::int32_t room = map ? map->GetRoomIndexAt(user.cell.x, user.cell.y) : -1;
    if (room < 0 || !map->MakeShop(room))
        return;
    if (IActorController* controller = user.GetController())
        controller->EnterRoom(user.GetBehaviour(), room, -1);
}
