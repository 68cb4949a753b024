// The factory of controllers: one per actor category.
#include "game/actors/CEnemyController.h"
#include "game/actors/CFriendController.h"
#include "game/actors/CNpcController.h"
#include "game/actors/CPlayerController.h"

#include "game/actors/ActorStatus.h"

// The caller owns the new controller and must be ready for null, which any category outside the
// four cases gets. A new category needs a case here before its actors can have a controller.
std::unique_ptr<IActorController> CreateActorController(std::int32_t category, CActor& actor)
{
    switch (category) {
    case kActorPlayer:
        return std::make_unique<CPlayerController>(actor);
    case kActorFriend:
        return std::make_unique<CFriendController>(actor);
    case kActorNonPlayer:
        return std::make_unique<CNpcController>(actor);
    case kActorEnemy:
        return std::make_unique<CEnemyController>(actor);
    default:
        return nullptr;
    }
}
