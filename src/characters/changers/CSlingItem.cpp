/*
 * Lets Kyouko sling the item lying under her at a target. Execute finds the item, rolls the hit
 * and, for a player, picks where it ends up, leaving its decisions in the fields. Present settles
 * the shop's claim, queues the throw and calls Land, which queues the outcome those fields
 * describe. Queued steps play later, so those that need the decisions find this method again
 * through its owner. When the player can't see the throw, the same list is played out at once.
 */
#include "characters/changers/CSlingItem.h"

#include "characters/CharacterKit.h"
#include "characters/moves/FloorChangeSteps.h"
#include "game/attacks/TimedSteps.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/CActionManager.h"
#include "game/actions/CCmdAction.h"
#include "game/actions/items/AddItemDropSteps.h"
#include "game/actions/items/CDropItemAction.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorItemHost.h"
#include "game/attacks/CCollectPowerAction.h"
#include "game/attacks/CSkillAttack.h"
#include "game/actors/IActorImpl.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdParabolicMove.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "items/CDungeonItemManager.h"
#include "items/CItem.h"
#include "items/CTrapImpl.h"
#include "items/ItemHandle.h"
#include "items/ItemTypes.h"
#include "items/kinds/CSukimaImpl.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace FloorChangeSteps;
using namespace TimedSteps;

constexpr std::int32_t kKyouko = 24;
constexpr std::int32_t kSlingItemRank03 = 2;
constexpr std::int32_t kSlingItemChargeEffect = 72;
constexpr std::int32_t kSwingEffect = 91;
constexpr std::int32_t kSlingItemHitEffect = 81;
constexpr std::int32_t kSlingItemSlingRow = 25;
constexpr std::int32_t kCSlingItemThrowSe = 119, kSlingItemHitSe = 5, kCursedSe = 226;
constexpr float kCSlingItemFlight = 0.3f;
constexpr float kCSlingItemArcHeight = 220.0f;
constexpr std::int32_t kLastEquippableAmulet = 27;
const char* const kHeavyLine = "%sは重くて持ち上がらない！";
const char* const kSlingItemThrowLine = "%sは%sをなげた！";
const char* const kIntoLine = "%sは%sに入ってしまった！";

/// Container kinds that never take a slung item.
bool RefusesSlung(std::int32_t kind) { return kind == 0 || kind == 5 || kind == 9 || kind == 10; }

// Null arguments print as empty text, and a result longer than 511 bytes is cut. Formats with
// fewer placeholders simply ignore the arguments left over.
std::string Named(const char* format, const char* first, const char* second = "", const char* third = "")
{
    char text[512];
    std::snprintf(text, sizeof text, format, first ? first : "", second ? second : "", third ? third : "");
    return text;
}

const char* SlingItemNameOf(const IItemImpl* item) { return item && item->GetDisplayName() ? item->GetDisplayName() : ""; }

IItemImpl* EquippedIn(const CActor& actor, std::int32_t category)
{
    switch (category) {
    case Weapon: return actor.GetWeapon();
    case Shield: return actor.GetShield();
    case Amulet: return actor.GetAmulet();
    default: return nullptr;
    }
}

std::int32_t Carried(CActor& actor)
{
    IActorItemHost* items = actor.run ? actor.run->items : nullptr;
    // An actor without an item host counts as carrying nothing.
    return items ? items->CountCarriedItems(actor) : 0;
}

void CheckThief(CDungeonMap* map)
{
    if (map)
        map->Host().CheckThief();
}

} // namespace

CSlingItem::CSlingItem(CDungeonMap* map_) : CAttackMethod(map_)
{
    choiceWeight = 100;
    rangeType = 3;
}

bool CSlingItem::CanSling(const IItemImpl* item, const CActor& kyouko)
{
    if (!item || item->GetCategory() == Stair)
        return false;
    if (item->GetCategory() == Trap) {
        const auto* trap = dynamic_cast<const CTrapImpl*>(item);
        if (item->GetKind() == CTrapImpl::Warp)
            return false;
        // A hidden trap can be slung only while the floor shows its traps; the warp trap was
        // already refused above, revealed or not.
        if (!(trap && trap->revealed) && !TrapsShown(kyouko.Manager().GetMap()))
            return false;
    }
    // Below the third rank she leaves unpaid goods alone; from rank byte 2 on she slings them too.
    return kyouko.status.rank >= kSlingItemRank03 || !item->IsUnpaid();
}

bool CSlingItem::Execute()
{
    // The decisions are wiped at the start, because Land acts on these fields and would otherwise
    // follow those of an earlier throw.
    itemId = -1;
    container = discard = nullptr;
    throwHit = equip = heavy = 0;
    result = DamageResult{};
    request = DamageRequest{};
    CActor* victim = CharacterKit::AsActor(target);
    if (!attacker || !map || attacker->status.type != kKyouko || !victim)
        return false;
    const CCell* cell = map->GetCell(attacker->cell.x, attacker->cell.y);
    CItem* floorItem = cell ? FloorItem(cell->Occupant(kGameObjItem)) : nullptr;
    IItemImpl* item = floorItem ? floorItem->GetItem() : nullptr;
    if (!CanSling(item, *attacker))
        return false;
    // Kept as an id, not a pointer: Present looks the object up again and stops if it is no longer
    // there.
    itemId = floorItem->GetId();
    // Too heavy still counts as a successful use. No hit is rolled, and Present shows the failed
    // attempt.
    if (attacker->conditions.IsActive(Gravity) || item->HasAbility(kHeavyAbility) || item->HasFixedAbility(kHeavyAbility)) {
        heavy = 1;
        return true;
    }
    result.source = attacker;
    result.target = victim;
    result.visible = map->IsTileVisible(victim, victim->cell) ? 1 : 0;
    result.attackTypeId = static_cast<std::int16_t>(kTypeId);
    request.source = attacker;
    request.target = victim;
    request.hitKind = 3;
    request.damageKind = 3;
    request.stat = 1;
    request.conditionKind = -1;
    // Records whether the throw deals plain damage, which Land uses to tell it from an item with
    // an effect of its own. Whether it lands is the separate hit flag.
    throwHit = item->CheckThrowHit(result, request) ? 1 : 0;
    Kavra::Random::IKavraRandomGenerator& random = RandomOf(*attacker, *map);
    const std::int32_t rank = attacker->status.rank;
    // Below the third rank 10 of 100 remainders hit (0 to 9), at the third rank 75 (0 to 74).
    // Above it no roll is made here and the flag stays as it is.
    if (rank < kSlingItemRank03)
        result.hit = random.Next() % 100 < 10 ? 1 : 0;
    else if (rank == kSlingItemRank03)
        result.hit = random.Next() % 100 < 75 ? 1 : 0;
    // Overrides the roll: up to the third rank these two kinds miss even when the roll succeeded.
    if (rank <= kSlingItemRank03 && item->GetCategory() == Other && (item->GetKind() == 1 || item->GetKind() == 6))
        result.hit = 0;
    victim->ReceiveHit(result, request);
    const std::int32_t category = item->GetCategory();
    // Only a hit on the player can end in a container or a slot. The categories excluded here skip
    // that choice and keep the outcomes Land has for them.
    if (result.hit && victim->status.category == kActorPlayer && category != Sukima && category != Trap &&
        category != Power)
        ChooseDestination(*victim, *item);
    return true;
}

// Tries the containers first and the equipment second, each at even odds. With an open container
// and a wearable item that fits, that makes 50% container, 25% equipped and 25% an ordinary hit;
// with no open container the equipment gets its full 50%.
void CSlingItem::ChooseDestination(CActor& player, IItemImpl& item)
{
    Kavra::Random::IKavraRandomGenerator& random = RandomOf(*attacker, *map);
    IActorItemHost* items = player.run ? player.run->items : nullptr;
    const std::vector<IItemImpl*> carried = items ? items->InventoryItems(player) : std::vector<IItemImpl*>{};
    if (random.Next() % 100 < 50) {
        std::vector<IItemImpl*> open;
        for (IItemImpl* held : carried)
            if (held->GetCategory() == Sukima && !RefusesSlung(held->GetKind()) && held->FreePlaces() > 0)
                open.push_back(held);
        if (!open.empty())
            container = open[random.Next() % open.size()];
    }
    // The order matters: with a container chosen or a frozen item, no second random number is
    // drawn.
    if (container || item.HasStatus(kItemFrozen) || random.Next() % 100 >= 50)
        return;
    const std::int32_t category = item.GetCategory();
    const bool equippable = category == Weapon || category == Shield || (category == Amulet && item.GetKind() <= kLastEquippableAmulet);
    if (!equippable)
        return;
    IItemImpl* worn = EquippedIn(player, category);
    const std::int32_t count = static_cast<std::int32_t>(carried.size());
    // A cursed item in the slot can't be replaced. An inventory over the limit is refused as well,
    // since giving up one item would not make room.
    if ((worn && worn->HasStatus(kItemCursed)) || count > kCarryLimit)
        return;
    equip = 1;
    // Below the limit there is a free place, so nothing has to be given up.
    if (count < kCarryLimit)
        return;
    std::vector<IItemImpl*> choices;
    // The worn item is added by hand because the loop below skips whatever is equipped. Equipment
    // in the other slots therefore can't be picked.
    if (worn)
        choices.push_back(worn);
    for (IItemImpl* held : carried)
        if (!held->HasStatus(kItemEquipped))
            choices.push_back(held);
    // With nothing to give up the item is not equipped after all, and Land treats the throw as an
    // ordinary hit.
    if (choices.empty())
        equip = 0;
    else
        discard = choices[random.Next() % choices.size()];
}

void CSlingItem::BillShop(IItemImpl& item)
{
    if (!item.IsUnpaid())
        return;
    if (InShopRoom(map, map->Leader)) {
        // In the shop the goods are his only once billed: missed, or landed in his container
        // or his equipment, they stay the shop's to pay for.
        if (result.hit && !container && !equip) {
            map->Host().AddShopDebt(item.GetBuyPrice());
            item.ClearUnpaid();
        }
        return;
    }
    // Outside the shop no debt is added and the unpaid mark just goes. An unpaid container that
    // hits loses its contents first.
    if (auto* sukima = dynamic_cast<CSukimaImpl*>(&item); sukima && result.hit)
        sukima->DestroyContents();
    item.ClearUnpaid();
}

void CSlingItem::DropAt(IItemImpl* item)
{
    CActionManager* actions = attacker && attacker->run ? attacker->run->actionQueue : nullptr;
    // The drop is queued as an action on the target's cell and not done on the spot. Lacking an
    // item, a target or a queue, the call does nothing.
    if (item && target && actions)
        actions->PushConcurrentAction(new CDropItemAction(target->cell, item, 0.0f, attacker->run));
}

void CSlingItem::EquipSlungItem(IItemImpl* item)
{
    CActor* player = CharacterKit::AsActor(target);
    if (!item || !player)
        return;
    // With no room in his bag (the discard found no place to fall) the item lands at his feet:
    // it is never equipped while lying on the floor.
    if (Carried(*player) >= kCarryLimit) {
        DropAt(item);
        return;
    }
    // Taken from its old holder before it goes into the inventory. If the inventory then refuses
    // it, the drop below gives it a place again.
    item->DetachFromHolder();
    if (!player->PutInInventory(item)) {
        DropAt(item);
        return;
    }
    item->Equip();
    // Putting on a weapon or shield reveals it; an amulet skips this block and keeps its
    // unidentified mark.
    if (item->GetCategory() == Weapon || item->GetCategory() == Shield) {
        item->ClearStatus(kItemUnidentified | kItemForgotten);
        CDungeonItemManager* registry = ItemRegistry();
        const eItemHolder holder = item->GetHolderKind();
        if (registry && holder != eItemHolder::Storage && holder != eItemHolder::StorageSukima)
            registry->IdentifyKind(item->GetCategory(), item->GetKind());
        item->UpdateDisplayName();
    }
    // Read only after the display name was refreshed, so the message shows a weapon or shield
    // under its identified name.
    const char* name = SlingItemNameOf(item);
    TimedSteps::LogNow(attacker, item->HasStatus(kItemCursed)
                                       ? Named("%sは%sを装備してしまった！\nなんと、%sは呪われていた！", player->GetName(), name, name)
                                       : Named("%sは%sを装備してしまった！", player->GetName(), name));
    CheckThief(map);
}

void CSlingItem::CollectSlungPower(IGameObj* floorItem)
{
    CActor* player = CharacterKit::AsActor(target);
    IItemImpl* item = ItemOf(floorItem);
    if (!item)
        return;
    // Only the player can collect power. When it hits anyone else the item is destroyed without a
    // gain.
    if (!player || player->status.category != kActorPlayer) {
        if (CDungeonItemManager* registry = ItemRegistry())
            registry->DestroyItem(item, false);
        return;
    }
    if (CActionManager* actions = attacker && attacker->run ? attacker->run->actionQueue : nullptr)
        actions->PushConcurrentAction(new CCollectPowerAction(player, floorItem));
}

void CSlingItem::DamageLanding(IItemImpl& item, CItem& floorItem, float u)
{
    CActor* victim = CharacterKit::AsActor(target);
    const bool cellShown = result.visible != 0;
    if (visibleToPlayer && cellShown && victim) {
        if (CEffect* burst = CellEffect(*attacker, kSlingItemHitEffect, victim->cell, 50, 30, 1.5f))
            commands->AddCommand(new CCmdPlayEffect(&attacker->Manager(), burst, victim, false, u));
        AddDamageStep(victim, u);
        Sound(*this, kSlingItemHitSe, u);
        // The HP is read while the list is built, before the queued loss. A victim that loses all
        // of it, say 5 of 5, gets no return to idle.
        if (result.lost < victim->status.hp)
            commands->AddCommand(new CCmdIdleAnim(victim, u + 0.4f));
    }
    char text[512];
    std::snprintf(text, sizeof text, "%sは%sで、\n%sに%dのダメージをあたえた。", attacker->GetName(), SlingItemNameOf(&item),
                  target->GetName(), result.lost);
    Log(*this, visibleToPlayer, text, u);
    // A container survives the impact: it plays its own thrown steps and drops on the target's
    // cell, returning before the step that destroys other items.
    if (auto* sukima = dynamic_cast<CSukimaImpl*>(&item)) {
        CCell* landing = map->GetCell(target->cell.x, target->cell.y);
        sukima->OnThrown(commands, attacker, landing, u);
        AddItemDropSteps(*commands, attacker->run, *map, &floorItem, target->cell, u);
        return;
    }
    // Destroyed only at the moment of impact, since the item still has to fly there. The step
    // looks the item up again and does nothing if it is gone.
    At(*this, u, &floorItem, nullptr, [](IGameObj* object, IGameObj*) {
        if (CDungeonItemManager* registry = ItemRegistry(); registry && ItemOf(object))
            registry->DestroyItem(ItemOf(object), true);
    });
}

// The branches go from the most specific outcome to the most general and the first match ends the
// method: miss, container, equipment, trap, power, plain damage, then the item's own effect.
// Moving one changes which outcome wins.
void CSlingItem::Land(IItemImpl& item, CItem& floorItem, float u)
{
    CActor* victim = CharacterKit::AsActor(target);
    // The step carries its own copy, because the next Execute clears the field.
    const DamageResult outcome = result;
    // An item that slips into a container or a slot does not strike, so no hit result is applied.
    if (!container && !equip)
        At(*this, u, target, attacker, [outcome, u](IGameObj* object, IGameObj* kyouko) {
            if (CActor* hit = CharacterKit::AsActor(object)) {
                hit->ApplyHitResult(outcome);
                CharacterKit::QueueDeathIfDown(*hit, CharacterKit::AsActor(kyouko), kTypeId, u, 1, outcome.visible != 0);
            }
        });
    // The decisions stay with this method while the list plays: the calls find it again by its
    // owner and skip what is gone.
    const auto self = [](IGameObj* owner) -> CSlingItem* {
        CActor* kyouko = CharacterKit::AsActor(owner);
        IActorImpl* behaviour = kyouko ? kyouko->GetBehaviour() : nullptr;
        // Counts on the sling being entry 1 of her attacks. With something else there the cast
        // gives null and the step is skipped.
        return behaviour ? dynamic_cast<CSlingItem*>(behaviour->GetAttack(1)) : nullptr;
    };
    if (!result.hit) {
        At(*this, u, attacker, &floorItem, [self](IGameObj* owner, IGameObj* object) {
            if (CSlingItem* sling = self(owner))
                sling->DropAt(ItemOf(object));
        });
        return;
    }
    if (container) {
        // Holds the container by handle, so one that has gone by then shows up as missing and the
        // item is dropped instead.
        At(*this, u, &floorItem, attacker, [self, into = ItemHandle(container)](IGameObj* object, IGameObj* owner) {
            auto* sukima = dynamic_cast<CSukimaImpl*>(into.Get());
            IItemImpl* slung = ItemOf(object);
            if (sukima && slung) {
                slung->DetachFromHolder();
                sukima->Insert(slung);
            } else if (CSlingItem* sling = self(owner); sling && slung) {
                sling->DropAt(slung); // the container went away meanwhile: it falls at his feet
            }
        });
        if (auto* sukima = dynamic_cast<CSukimaImpl*>(container))
            sukima->OnInsert(commands, victim, &item, u);
        Log(*this, visibleToPlayer, Named(kIntoLine, SlingItemNameOf(&item), SlingItemNameOf(container)), u);
        At(*this, u, nullptr, nullptr, [floor = map](IGameObj*, IGameObj*) { CheckThief(floor); });
        return;
    }
    if (equip) {
        // Queued ahead of the equipping to make a place. EquipSlungItem counts again, and if no
        // place came free the slung item drops.
        if (discard)
            At(*this, u, attacker, nullptr, [self, old = ItemHandle(discard)](IGameObj* owner, IGameObj*) {
                CSlingItem* sling = self(owner);
                if (IItemImpl* dropped = old.Get(); sling && dropped)
                    sling->DropAt(dropped);
            });
        At(*this, u, attacker, &floorItem, [self](IGameObj* owner, IGameObj* object) {
            if (CSlingItem* sling = self(owner))
                sling->EquipSlungItem(ItemOf(object));
        });
        if (item.HasStatus(kItemCursed))
            Sound(*this, kCursedSe, u);
        return;
    }
    if (item.GetCategory() == Trap) {
        At(*this, u, &floorItem, victim, [](IGameObj* object, IGameObj* struck) {
            auto* trap = dynamic_cast<CTrapImpl*>(ItemOf(object));
            CActor* actor = CharacterKit::AsActor(struck);
            CActionManager* actions = actor && actor->run ? actor->run->actionQueue : nullptr;
            if (!trap || !actor || !actions)
                return;
            // Taken off the map before the trap is set off on the victim. The trigger is queued as
            // an action with the victim as its argument.
            object->SetFlags(kGameObjOffMap);
            trap->forced = 1;
            actions->PushConcurrentAction(
                new CCmdAction<CTrapImpl>(trap, &CTrapImpl::TriggerStep, reinterpret_cast<std::intptr_t>(actor)));
        });
        return;
    }
    if (item.GetCategory() == Power) {
        At(*this, u, attacker, &floorItem, [self](IGameObj* owner, IGameObj* object) {
            if (CSlingItem* sling = self(owner))
                sling->CollectSlungPower(object);
        });
        return;
    }
    if (throwHit) {
        DamageLanding(item, floorItem, u);
        return;
    }
    // What remains has an effect of its own on a hit, and the item is used up at the same moment.
    item.OnThrownHit(commands, attacker, victim, u);
    At(*this, u, &floorItem, nullptr, [](IGameObj* object, IGameObj*) {
        if (CDungeonItemManager* registry = ItemRegistry(); registry && ItemOf(object))
            registry->DestroyItem(ItemOf(object), true);
    });
}

void CSlingItem::Present()
{
    CItem* floorItem = map ? FloorItem(map->Host().FindObject(itemId)) : nullptr;
    IItemImpl* item = floorItem ? floorItem->GetItem() : nullptr;
    if (!attacker || !target || !item || !commands)
        return;
    // An item too heavy to lift stays where it is, so its unpaid mark and the shop's debt don't
    // change.
    if (!heavy)
        BillShop(*item);
    CActor& kyouko = *attacker;
    Face(kyouko, target);
    // Stays 0 when Kyouko herself is out of view, so the item leaves at once. Otherwise it is the
    // charge time plus 0.1 s of the slinging row.
    float t = 0.0f;
    if (visibleToPlayer && map->IsTileVisible(&kyouko, kyouko.cell)) {
        CSkillAttack::AppendHitEffect(&kyouko, &kyouko, commands, kSlingItemChargeEffect, 0.0f);
        t = kChargeTime;
        commands->AddCommand(new CCmdPlayAnim(&kyouko, kSlingItemSlingRow, false, t));
        commands->AddCommand(new CCmdIdleAnim(&kyouko, t + 0.6f));
        for (float start : {t, t + 0.15f, t + 0.3f})
            if (CEffect* swing = CellEffect(kyouko, kSwingEffect, kyouko.cell, 65, 35, 1.0f))
                commands->AddCommand(new CCmdPlayEffect(&kyouko.Manager(), swing, nullptr, false, start));
        t += 0.1f;
    }
    // Leaves after the charge and swing were queued: she goes through the motion, but no throw
    // follows.
    if (heavy) {
        if (visibleToPlayer)
            AddLogMessage(CharacterKit::Line(kHeavyLine, floorItem), 0.0f, 0);
        return;
    }
    Log(*this, visibleToPlayer, CharacterKit::Line(kSlingItemThrowLine, &kyouko, floorItem), 0.0f);
    // For an unseen throw the landing stays at time 0, and what Land queues needs no waiting.
    float u = 0.0f;
    if (visibleToPlayer) {
        AddInterruptStep(target, 0.0f);
        At(*this, t, floorItem, nullptr, [](IGameObj* object, IGameObj*) {
            if (!object)
                return; // taken off the floor by what played beside the sling
            object->SetPriority(kPriorityAboveSorted);
            object->SetFlags(kGameObjInFlight);
            object->SetVisible(true);
        });
        Sound(*this, kCSlingItemThrowSe, t);
        u = t + kCSlingItemFlight;
        // The arc ends at the cell's corner plus the item's own centre: with cells of 100 units
        // and a centre of 50, column 3 gives 350.
        const FloatPoint to{static_cast<float>(target->cell.x) * CDungeonMap::kCellSize + floorItem->centre.x,
                            static_cast<float>(target->cell.y) * CDungeonMap::kCellSize + floorItem->centre.y};
        commands->AddCommand(new CCmdParabolicMove(floorItem, floorItem->position, to, kCSlingItemArcHeight, t, u));
    }
    // Called now but only queues its steps for the landing time, so the item is still on its way
    // when this returns.
    Land(*item, *floorItem, u);
    if (!visibleToPlayer)
        TimedSteps::PlayOutNow(*commands); // the unseen sling happens now
}
