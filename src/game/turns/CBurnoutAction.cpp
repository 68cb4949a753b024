/*
 * Takes a share of an actor's HP in two stages. Prepare settles the loss through ReceiveHit, keeps
 * it in result_ and queues the animation, effect, sound and a timed call. That call runs Apply,
 * which destroys the item on the actor's cell, applies the stored result, reports a death and
 * thaws the inventory.
 */
#include "game/turns/CBurnoutAction.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/thread/Delegator.h"
#include "game/objects/SendStopDash.h"
#include "game/turns/HitSteps.h"
#include "game/actors/CActor.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/IActorItemHost.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnHooks.h"

#include <algorithm>

namespace {

constexpr std::int32_t kFlareEffect = 73, kFlareSound = 23;

} // namespace

CBurnoutAction::CBurnoutAction(CActor* actor) : ActAction(actor), burning_(actor) {}

bool CBurnoutAction::Prepare()
{
    commands.Clear();
    if (!burning_)
        return false;
    DamageRequest request;
    request.target = burning_;
    request.hitKind = kHitKind;
    request.damageKind = 2;
    request.stat = 1;
    // Integer division rounds down: 57 HP lose 5, while 9 HP give 0 and are raised to 1.
    request.lost = std::max(burning_->status.hp / 10, 1);
    result_ = DamageResult{};
    result_.attackTypeId = -1;
    result_.hit = 1;
    // The request is built from the HP of this moment, so a change of HP before Apply runs does
    // not alter the amount asked for.
    burning_->ReceiveHit(result_, request);

    CGameObjManager& objects = burning_->Manager();
    SoundManager* sound = burning_->run ? burning_->run->sound : nullptr;
    commands.AddCommand(new CCmdDamageAnim(burning_, false, 0.0f));
    commands.AddCommand(new CCmdPlayOneShotEffect(
        HitSteps::CreateCellEffect(objects, kFlareEffect, burning_->cell, {2.0f, 2.0f}, {50.0f, 10.0f}), 0.0f));
    commands.AddCommand(new CCmdPlaySE(sound, kFlareSound, 0.0f));
    commands.AddCommand(new CCmdCallFunction(NewRunnableMethod(this, &CBurnoutAction::Apply), kApplySeconds));
    SendStopDash(objects, *burning_);
    return true;
}

void CBurnoutAction::Apply()
{
    CDungeonMap* map = burning_->Manager().GetMap();
    // The cell is read when the flare lands, not taken from Prepare; without a map or cell no item
    // burns.
    const CCell* cell = map ? map->GetCell(burning_->cell.x, burning_->cell.y) : nullptr;
    if (IGameObj* item = cell ? cell->Occupant(kGameObjItem) : nullptr)
        map->DestroyItem(item);
    burning_->ApplyHitResult(result_);
    if (burning_->status.hp != 0) {
        // A survivor goes back to the motion for its facing after the hurt animation.
        burning_->PlayMotion(burning_->GetFacing());
    } else if (burning_->run && burning_->run->turns) {
        // The death is only recorded with the turn hooks; the victim is not removed from the map
        // here.
        DeadInfo death;
        death.victim = burning_;
        death.visible = 1;
        death.causeKind = kHitKind;
        death.causeId = kBurnout;
        burning_->run->turns->AddDeadInfo(death);
    }
    // The thaw does not depend on the outcome: it runs for a survivor and for a victim at 0 HP
    // alike.
    if (IActorItemHost* items = burning_->run ? burning_->run->items : nullptr)
        for (IItemImpl* item : items->InventoryItems(*burning_))
            items->ThawItem(item);
}
