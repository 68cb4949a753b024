/*
 * Lets the waterway swallow a user who stands next to water on a normal floor; elsewhere it logs
 * why nothing happens. After the shared whirl and line the paths part: the player waits, then
 * moves to the next floor with some belongings turned to water, while another user goes to Vanish.
 * Use decides and queues, and the static methods do the work when their steps run. Which items get
 * soaked is rolled at declaration, but the exchange itself comes later.
 */
#include "items/cards/Otsdarva.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdPlayVoice.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/commands/CCmdWait.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnRunHost.h"
#include "game/turns/HitSteps.h"
#include "items/CDungeonItemManager.h"
#include "items/ItemTypes.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/cards/CardSteps.h"
#include "items/ItemHandle.h"

using namespace CardSteps;

namespace {

constexpr std::int32_t kOtsdarvaNormalFloor = 0;
constexpr std::int32_t kOtsdarvaNaturalWater = 5;
constexpr std::int32_t kOtsdarvaCarriedCategories = 1023; // weapons to other items
constexpr std::int32_t kRareVoice = 3475;
constexpr float kCarryWait = 5.0f;
constexpr float kVanishTime = 0.5f;

bool ByWater(const CActor& user)
{
    const CDungeonMap* map = MapOf(user);
    const CCell* cell = map ? map->GetCell(user.cell.x, user.cell.y) : nullptr;
    return cell && (cell->Flags & CCell::kNextToWater);
}

// A sukima that fills its free places with water instead of turning into water itself.
bool FillsWithWater(const IItemImpl& item)
{
    // The spare and storage kinds are left out, so they are swapped for water like any other item.
    return item.GetCategory() == Sukima && item.GetKind() != CSukimaImpl::SpareSukima &&
           item.GetKind() != CSukimaImpl::StorageSukima;
}

} // namespace

void Otsdarva::Use(CCommandController* commands, CActor* user, IItemImpl*, float d)
{
    if (!commands || !user)
        return;
    if (FloorTypeOf(*user) != kOtsdarvaNormalFloor) {
        Log(*commands, *user, "しかし、なにも起こらなかった。\nここでは、効果がないようだ。", d);
        QueueUserIdle(*commands, user, d);
        return;
    }
    if (!ByWater(*user)) {
        Log(*commands, *user, "しかし、なにも起こらなかった。\n水際で使わないと、効果がないようだ。", d);
        QueueUserIdle(*commands, user, d);
        return;
    }
    // Hides every kind of user. Vanish has to undo this for a partner, who stays on the floor.
    commands->AddCommand(new CCmdSetVisibility(user, false, 0));
    Sound(*commands, *user, 163, d + 0.1f);
    if (CEffect* whirl = HitSteps::CreateCellEffect(user->Manager(), 172, user->cell, {1.5f, 1.5f}, {50, 30}))
        PlayEffect(*commands, whirl, 0);
    Log(*commands, *user, Format("%sは、水路に飲みこまれた！！", user->GetName()), d);
    QueueUserIdle(*commands, user, d);
    // Must return before the wait and the floor change, which are meant for the player alone.
    if (user->status.category != kActorPlayer) {
        UserStep(*commands, *user, d + kVanishTime, &Otsdarva::Vanish);
        return;
    }
    if (Roll(*user, 1, 100) <= 1)
        commands->AddCommand(new CCmdPlayVoice(user->run ? user->run->sound : nullptr, kRareVoice, 0));
    commands->AddCommand(new CCmdWait(true, kCarryWait));
    // The steps below run in the group after the wait.
    UserStep(*commands, *user, 0, &Otsdarva::ReachNextFloor);
    QueueSoakedItems(*commands, *user);
}

void Otsdarva::QueueSoakedItems(CCommandController& commands, CActor& player)
{
    CDungeonItemManager* registry = ItemRegistry();
    std::vector<IItemImpl*> carried;
    if (!registry || !player.CollectItemsByCategory(carried, kOtsdarvaCarriedCategories))
        return;
    for (IItemImpl* item : carried) {
        // A roll of 10 or less soaks the item. The card is skipped before the roll, so it is never
        // exchanged while in use and costs no random draw.
        if (item == this || Roll(player, 1, 100) > 10)
            continue;
        // The steps look both items up again: either may be gone by then.
        if (FillsWithWater(*item)) {
            // Free places are counted now and each gets its own step: a sukima with three free
            // places receives three steps, a full one none.
            for (std::int32_t i = item->FreePlaces(); i > 0; --i)
                ItemStep(commands, item, 0, [](IItemImpl& sukima) {
                    static_cast<CSukimaImpl&>(sukima).CreateInside(Drug, kOtsdarvaNaturalWater);
                });
            continue;
        }
        // The new item is made now but held by nobody until its step runs; the step therefore
        // keeps a handle and not a bare pointer.
        IItemImpl* water = registry->CreateItem(Drug, kOtsdarvaNaturalWater);
        if (!water)
            continue;
        ItemStep(commands, item, 0, [fresh = ItemHandle(water)](IItemImpl& old) {
            IItemImpl* water = fresh.Get();
            if (!water)
                return;
            // The water has to take over the holder first, while the old item still has one; only
            // then may the old item be destroyed.
            old.ExchangeHolder(water);
            ItemRegistry()->DestroyItem(&old, false);
        });
    }
}

void Otsdarva::ReachNextFloor(CActor& player)
{
    // Only raises the flag; the change of floor is left to the run, so the steps in progress are
    // not cut off here.
    if (player.run && player.run->dungeon)
        player.run->dungeon->SetGameFlags(kNextFloor);
}

void Otsdarva::Vanish(CActor& user)
{
    if (user.status.category == kActorFriend) {
        user.SetVisible(true);
        return;
    }
    // Zero HP marks the user as fallen for code that tests it, but no death record is made here.
    user.SetHp(0);
    user.Manager().Retire(&user);
    if (CDungeonMap* map = MapOf(user))
        map->RemoveObject(&user);
}
