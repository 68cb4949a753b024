/*
 * Revives the player's fallen partners through the action manager and uses up the shrine if there
 * was at least one. With nobody to revive, the shrine stays for a later visit.
 */
#include "dungeon/landforms/CShrineImpl.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actions/CActionManager.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/CReviveAction.h"

namespace {
constexpr std::int32_t kRevivalMessage = 2;
}

void CShrineImpl::Setup() { owner_->objectAnim.SetSize(110, 110); }

bool CShrineImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    CActor* player = LandformSteps::AsActor(arriving);
    CDungeonMap* map = owner_->GetMap();
    CActionManager* actions = CLandform::GetActionManager();
    if (!player || player->status.category != kActorPlayer || !map || !actions)
        return false;
    bool revived = false;
    for (std::int32_t i = 0; i < map->PartnerCount; ++i) {
        CActor* partner = LandformSteps::AsActor(map->Partners[static_cast<std::size_t>(i)]);
        if (!partner || partner->status.hp > 0)
            continue;
        // Each fallen partner gets its own revive action, and its message of kind kRevivalMessage
        // is cancelled along with it.
        actions->PushAction(new CReviveAction(partner, player, true, 1.0f));
        partner->Manager().CancelMessages(partner->GetId(), kRevivalMessage);
        revived = true;
    }
    if (!revived)
        return false;
    // Done once after the loop, however many partners were revived.
    map->ClearActorBlockFlags();
    LandformSteps::RemovesItself(commands, *owner_);
    return true;
}
