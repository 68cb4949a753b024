// The factory of controllers: one per actor category.
#include "game/actors/CEnemyController.h"
#include "game/actors/CNpcController.h"

#include "game/actors/ActorStatus.h"

std::unique_ptr<IActorController> CreateActorController(std::int32_t category, CActor& actor)
{
    switch (category) {
    // The leader and the partners are run as other characters until their own controllers
    // exist.
    case kActorPlayer:
    case kActorFriend:
    case kActorNonPlayer:
        return std::make_unique<CNpcController>(actor);
    case kActorEnemy:
        return std::make_unique<CEnemyController>(actor);
    default:
        return nullptr;
    }
}
