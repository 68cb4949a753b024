/*
 * Turns the chosen item into one of two foods. Use rolls the food and queues the message and a
 * step on the item; when that step runs, Transform creates the food, swaps it into the item's
 * place, settles any shop debt and destroys the item.
 */
#include "items/cards/EchigoShort.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actions/items/ItemActionSteps.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "items/CDungeonItemManager.h"
#include "items/cards/CardSteps.h"

using namespace CardSteps;

namespace {

constexpr std::int32_t kBigWaffle = 1, kEchigoShortCake = 7;
constexpr std::int32_t kCakeChance = 10; // percent

} // namespace

void EchigoShort::Use(CCommandController* commands, CActor* user, IItemImpl* target, float d)
{
    if (!commands || !user)
        return;
    // The card cannot be used on itself.
    if (!target || target == this) {
        Nothing(*commands, *user, d);
        return;
    }
    // Rolls 1 to 10 out of 100 give the cake.
    const bool cake = Roll(*user, 1, 100) <= kCakeChance;
    const std::string name = ItemActionSteps::NameOf(target);
    Log(*commands, *user,
        Format(cake ? "%sは、なんと……越後ショートにかわった！" : "%sは、おっきいワッフルにかわった！", name.c_str()), d);
    target->Unequip();
    const std::int32_t food = cake ? kEchigoShortCake : kBigWaffle;
    ItemStep(*commands, target, d, [food](IItemImpl& item) { Transform(item, food); });
    QueueUserIdle(*commands, user, d);
}

void EchigoShort::Transform(IItemImpl& item, std::int32_t foodKind)
{
    CDungeonItemManager* registry = ItemRegistry();
    IItemImpl* food = registry ? registry->CreateItem(Food, foodKind) : nullptr;
    // Left before anything is changed, so the item stays where it is if no food could be made.
    if (!food)
        return;
    // The swap comes before the destruction at the end, while the item still has a place to hand
    // over.
    item.ExchangeHolder(food);
    if (item.IsUnpaid()) {
        CGameObjManager* objects = CGameObjManager::GetInstance();
        CDungeonMap* map = objects ? objects->GetMap() : nullptr;
        if (map && map->HasShop() && item.GetBuyPrice() != 0)
            ItemActionSteps::Charge(map, item.GetBuyPrice()); // the shop's debt runs the thief check
    }
    // The debt was charged above from the old item's price, so the food does not stay marked as
    // unpaid.
    food->ClearUnpaid();
    registry->DestroyItem(&item, false);
}
