/*
 * Fills each maker slot with a lambda that builds one item action and hands it to the action
 * manager, so code holding only the makers can start a throw or a use without knowing the action
 * classes. Most slots share one shape: turn the floor object into an actor, answer false when it
 * or a needed item is missing, and otherwise return what the push returns. The slots differ mainly
 * in which arguments may be null and in whether the action is pushed as a concurrent one.
 */
#include "game/actions/items/ItemActionSlots.h"

#include "game/actions/ActionMakers.h"
#include "game/actions/CActionManager.h"
#include "game/actions/items/CBlowOutAction.h"
#include "game/actions/items/CDropItemAction.h"
#include "game/actions/items/CEquipAction.h"
#include "game/actions/items/CExchangeItemAction.h"
#include "game/actions/items/CPutItemAction.h"
#include "game/actions/items/CPutTagAction.h"
#include "game/actions/items/CSukimaInsertAction.h"
#include "game/actions/items/CSukimaRetrieveAction.h"
#include "game/actions/items/CThrowAction.h"
#include "game/actions/items/CUseItemAction.h"
#include "game/actions/items/CWarpAction.h"
#include "game/actors/ActorRunContext.h"
#include "game/actors/CActor.h"

namespace {

// Gives null for no object and for every other kind of object. The kind has to be checked first,
// because static_cast verifies nothing.
CActor* ItemActionSlotsAsActor(IGameObj* object)
{
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

} // namespace

void InstallItemActionSlots(ActionMakers& makers, CActionManager& manager, const ActorRunContext& run,
                            ICutInPlayer* cutIns)
{
    // Only the address is kept, so a drop made later sees the context as it is at that moment.
    const ActorRunContext* context = &run;
    // The push stands last in the && chain, so without an item no action is allocated. No actor is
    // involved, only a cell.
    makers.dropItem.Set([&manager, context](GridPoint cell, IItemImpl* item, float delay) {
        return item && manager.PushConcurrentAction(new CDropItemAction(cell, item, delay, context));
    });
    // The wished cell is always passed on; a random destination comes about only when the object
    // may not enter that cell.
    makers.warp.Set([&manager](IGameObj* object, GridPoint to) {
        return object && manager.PushAction(new CWarpAction(object, to));
    });
    // The strike of a weapon with BlowOut: a stop at a wall hurts.
    makers.blowOut.Set([&manager](IGameObj* attacker, GridPoint cell, const std::vector<IGameObj*>& victims) {
        // An attacker that is missing or no actor is passed on as null, and the strike is pushed
        // all the same.
        auto* action = new CBlowOutAction(ItemActionSlotsAsActor(attacker), cell, victims, false);
        action->keepWallHit = true;
        return manager.PushAction(action);
    });
    // A trap's blow: it has judged the shield already, so the action does not again.
    makers.trapBlowOut.Set([&manager](IGameObj* object, std::int32_t direction, std::int32_t hitKind, std::int32_t cause) {
        if (!object)
            return false;
        auto* action = new CBlowOutAction(nullptr, object, direction, true);
        action->collisionHitKind = hitKind;
        // The cause is narrowed to 16 bits: 40000 would arrive as -25536, so causes have to stay
        // within -32768 to 32767.
        action->collisionTypeId = static_cast<std::int16_t>(cause);
        action->keepWallHit = true;
        action->turbulenceCheck = true;
        return manager.PushAction(action);
    });
    makers.throwItem.Set([&manager](IGameObj* actor, IItemImpl* item, std::int32_t direction, std::int32_t motion) {
        CActor* thrower = ItemActionSlotsAsActor(actor);
        return thrower && item && manager.PushAction(new CThrowAction(thrower, item, direction, motion, nullptr));
    });
    // The same action as a throw, but with -1 in place of a motion and pushed as a concurrent
    // action.
    makers.knockAway.Set([&manager](IGameObj* actor, IItemImpl* item, std::int32_t direction) {
        CActor* thrower = ItemActionSlotsAsActor(actor);
        return thrower && item && manager.PushConcurrentAction(new CThrowAction(thrower, item, direction, -1, nullptr));
    });
    // Target and container are both null here; useItemOn is the slot that supplies them.
    makers.useItem.Set([&manager, cutIns](IGameObj* actor, IItemImpl* item) {
        CActor* user = ItemActionSlotsAsActor(actor);
        return user && item && manager.PushAction(new CUseItemAction(user, item, nullptr, nullptr, cutIns));
    });
    // The slot takes the container before the item, while the action's constructor takes the item
    // first. Both are IItemImpl pointers, so the compiler would not notice a swap.
    makers.insertItem.Set([&manager](IGameObj* actor, IItemImpl* container, IItemImpl* item) {
        CActor* inserter = ItemActionSlotsAsActor(actor);
        return inserter && container && item &&
               manager.PushAction(new CSukimaInsertAction(inserter, item, container, nullptr));
    });
    // Only the actor and the tag are required; the spare may be null.
    makers.putTag.Set([&manager](IGameObj* actor, IItemImpl* tag, IItemImpl* spare) {
        CActor* putter = ItemActionSlotsAsActor(actor);
        return putter && tag && manager.PushAction(new CPutTagAction(putter, tag, spare));
    });
    makers.equip.Set([&manager](IGameObj* actor, IItemImpl* item) {
        CActor* wearer = ItemActionSlotsAsActor(actor);
        return wearer && item && manager.PushAction(new CEquipAction(wearer, item));
    });
    // Target and spare are not checked: with both null this builds the same action as useItem.
    makers.useItemOn.Set([&manager, cutIns](IGameObj* actor, IItemImpl* item, IItemImpl* target, IItemImpl* spare) {
        CActor* user = ItemActionSlotsAsActor(actor);
        return user && item && manager.PushAction(new CUseItemAction(user, item, target, spare, cutIns));
    });
    // Differs from throwItem only in naming the spare container the item is taken from.
    makers.throwItemFrom.Set(
        [&manager](IGameObj* actor, IItemImpl* item, std::int32_t direction, std::int32_t motion, IItemImpl* spare) {
            CActor* thrower = ItemActionSlotsAsActor(actor);
            return thrower && item && manager.PushAction(new CThrowAction(thrower, item, direction, motion, spare));
        });
    makers.putItem.Set([&manager](IGameObj* actor, IItemImpl* item, IItemImpl* spare) {
        CActor* putter = ItemActionSlotsAsActor(actor);
        return putter && item && manager.PushAction(new CPutItemAction(putter, item, spare));
    });
    // Both items are required, as an exchange with one side missing has no meaning; the spare
    // stays optional.
    makers.exchangeItem.Set([&manager](IGameObj* actor, IItemImpl* carried, IItemImpl* underfoot, IItemImpl* spare) {
        CActor* swapper = ItemActionSlotsAsActor(actor);
        return swapper && carried && underfoot &&
               manager.PushAction(new CExchangeItemAction(swapper, carried, underfoot, spare));
    });
    // An empty list is turned down here, so the action is built with at least one item.
    makers.retrieveItems.Set([&manager](IGameObj* actor, const std::vector<IItemImpl*>& items, IItemImpl* spare) {
        CActor* taker = ItemActionSlotsAsActor(actor);
        return taker && !items.empty() && manager.PushAction(new CSukimaRetrieveAction(taker, items, spare));
    });
    // As with insertItem the items go before the container in the constructor, but here a list is
    // passed and a spare may be named.
    makers.insertItems.Set(
        [&manager](IGameObj* actor, const std::vector<IItemImpl*>& items, IItemImpl* container, IItemImpl* spare) {
            CActor* inserter = ItemActionSlotsAsActor(actor);
            return inserter && container && !items.empty() &&
                   manager.PushAction(new CSukimaInsertAction(inserter, items, container, spare));
        });
}
