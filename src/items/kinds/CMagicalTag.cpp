/*
 * Draws one number and uses it to pick a condition, a warp, an explosion or a change to water.
 * Conditions and the warp act on the target directly, while the water branch depends on who the
 * target is: a player loses an item, an ordinary enemy dies and is given water, and others only
 * get a message. Once queue and target exist the result is true, even when the drawn effect does
 * nothing.
 */
#include "items/kinds/CMagicalTag.h"

#include "dungeon/map/CDungeonMap.h"
#include "engine/thread/Delegator.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "game/commands/IMessageWindow.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/ItemKindTexts.h"
#include "items/LookedUpCall.h"
#include "items/kinds/ContainerSteps.h"

#include <vector>

#include "items/kinds/TagSteps.h"

using namespace TagSteps;

namespace {

// Categories that can turn into water: Weapon, Shield, Amulet, Food, Drug, Card, Tag, Orb, Other.
bool CanTurnToWater(const IItemImpl* item)
{
    // Worn equipment is left out, so the change never takes an item out of an equipment slot.
    if (!item || item->HasStatus(kItemEquipped))
        return false;
    switch (item->GetCategory()) {
    case Weapon: case Shield: case Amulet: case Food: case Drug: case Card: case Tag: case Orb: case Other:
        return true;
    default:
        return false;
    }
}

// Runs later than the choice, so ownership is checked again and an item that has changed hands is
// left alone. The water is created before the old item is touched, takes over its holder, and only
// then is the old one destroyed; its name and price must be read before that.
void ItemToWater(CActor* owner, IItemImpl* old)
{
    CDungeonItemManager* registry = ItemRegistry();
    if (!registry || !old || old->GetOwner() != owner)
        return;
    IItemImpl* water = registry->CreateItem(Drug, kNaturalWater);
    if (!water)
        return;
    if (IMessageWindow* messages = MessagesOf(owner))
        messages->AddMessage(FormatLine("%sは、みずになった。", old->GetDisplayName()), 0);
    old->ExchangeHolder(water);
    if (old->IsUnpaid())
        ContainerSteps::Charge(old->GetBuyPrice());
    registry->DestroyItem(old, false);
}

// Water the inventory does not accept is destroyed, so it is not left in the registry without a
// holder.
void GiveWater(CActor* target)
{
    CDungeonItemManager* registry = ItemRegistry();
    IItemImpl* water = registry ? registry->CreateItem(Drug, kNaturalWater) : nullptr;
    if (water && !InventoryOf(*target).Add(water))
        registry->DestroyItem(water, false);
}

} // namespace

void CMagicalTag::TurnToWater(CCommandController& commands, CActor& user, CActor& target, float delay)
{
    ItemEffect(commands, target, delay);
    const std::string vanished = FormatLine("%sの効果は、ふしぎなちからで、かき消された。", GetDisplayName());
    switch (target.status.category) {
    case kActorPlayer: {
        std::vector<IItemImpl*> candidates;
        for (IItemImpl* item : InventoryOf(target).Items())
            if (CanTurnToWater(item))
                candidates.push_back(item);
        // Leaves without a message when nothing can change, and keeps the modulo below from
        // dividing by zero.
        if (candidates.empty())
            return;
        IItemImpl* chosen = candidates[Draw(target) % candidates.size()];
        commands.AddCommand(new CCmdCallFunction(NewLookedUpCall(&ItemToWater, &target, chosen), delay));
        return;
    }
    case kActorEnemy:
        if (IsBoss(target) || IsPostedKeeper(target)) {
            Log(commands, &target, vanished, delay);
            return;
        }
        QueueDeath(&user, target, kMagicalCause, delay);
        // Goes into the enemy's inventory at once, not as a queued command with the delay.
        GiveWater(&target);
        Log(commands, &target, FormatLine("%sは、みずになった。", target.GetName()), delay);
        return;
    default:
        Log(commands, &target, vanished, delay);
        return;
    }
}

bool CMagicalTag::ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    // The user's draw decides when there is one; otherwise the target draws for itself.
    CActor& drawer = user ? *user : *target;
    const std::uint32_t r = Draw(drawer) % 100;
    auto condition = [&](std::int32_t kind, std::int32_t turns) {
        ItemEffect(*commands, *target, delay);
        ConditionHit(*commands, user, *target, kind, turns, false, kMagicalCause, delay);
    };
    // The bounds are cumulative: slow 20, warp 20, sleep 15, confusion 15, drunkenness 15,
    // explosion 10 and water the last 5 in 100. A draw of 62 fails the test for 55 and passes the
    // one for 70, giving confusion. Water needs a user, so without one the last band does nothing.
    if (r < 20) {
        condition(Slow, -1);
    } else if (r < 40) {
        if (IsBoss(*target)) {
            ItemEffect(*commands, *target, delay);
            return true;
        }
        CDungeonMap* map = MapOf(*target);
        // Starts as the target's own cell, so without a map the warp leads back to where it
        // stands.
        GridPoint destination = target->cell;
        if (map)
            map->FindRandomRoomPosition(destination, target, 0);
        if (ActionMakers* actions = ActionsOf(drawer))
            actions->warp(target, destination);
        Log(*commands, target, FormatLine("%sは、どこかへ行ってしまった。", target->GetName()), delay);
    } else if (r < 55) {
        condition(Sleep, -1);
    } else if (r < 70) {
        condition(Confusion, 10);
    } else if (r < 85) {
        condition(Drunk, 10);
    } else if (r < 95) {
        if (ActionMakers* actions = ActionsOf(drawer))
            actions->detonate(user, target->cell, 1, kMagicalCause, this, nullptr);
    } else if (user) {
        TurnToWater(*commands, *user, *target, delay);
    }
    return true;
}
