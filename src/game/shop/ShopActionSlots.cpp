/*
 * Registers a callback that pushes a new CShopAction, or returns false when either object is not a
 * CActor. It captures the manager by reference too, so that must also outlive the makers.
 */
#include "game/shop/ShopActionSlots.h"

#include "game/actions/ActionMakers.h"
#include "game/actions/CActionManager.h"
#include "game/actors/CActor.h"
#include "game/shop/CShopAction.h"

void InstallShopActionSlots(ActionMakers& makers, CActionManager& manager, CShop& shop, IShopDialog& dialog)
{
    makers.shop.Set([&manager, &shop, &dialog](IGameObj* player, IGameObj* keeper) {
        auto* self = dynamic_cast<CActor*>(player);
        auto* other = dynamic_cast<CActor*>(keeper);
        return self && other && manager.PushAction(new CShopAction(self, other, shop, dialog));
    });
}
