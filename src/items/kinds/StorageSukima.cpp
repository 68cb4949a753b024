#include "items/kinds/StorageSukima.h"

#include "engine/thread/Delegator.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "game/commands/IMessageWindow.h"
#include "items/ItemKindTexts.h"
#include "items/LookedUpCall.h"
#include "items/StorageItemManager.h"
#include "items/kinds/ContainerSteps.h"

namespace {

void DropAtFeet(CActor* actor, IItemImpl* item)
{
    if (ActionMakers* actions = actor->run ? actor->run->actions : nullptr)
        actions->dropItem(actor->cell, item, 0);
}

void Refuse(CActor* actor, IItemImpl* item, const char* line)
{
    if (IMessageWindow* messages = MessagesOf(actor))
        messages->AddMessage(line, 0);
    DropAtFeet(actor, item);
}

// Judged when the item is sent, so that storage filling up in between drops the item instead
// of losing it; a refused item keeps the container's place.
void Send(StorageSukima* container, CActor* actor, IItemImpl* item)
{
    StorageItemManager* storage = ItemStorage();
    if (!storage || container->IndexOf(item) < 0)
        return;
    if (storage->Stacks().size() >= StorageItemManager::kMaxStacks) {
        Refuse(actor, item, "これ以上、倉庫に入らない。");
        return;
    }
    const StorageDatum* equal = storage->FindDatum(item);
    if (equal && equal->count >= StorageItemManager::kMaxStackCount) {
        Refuse(actor, item, "そのアイテムは、これ以上、倉庫に入らない。");
        return;
    }
    item->DetachFromHolder();
    storage->AddItem(item);
    container->Shrink();
    container->UpdateDisplayName();
}

void Discard(StorageSukima* container, IItemImpl* item)
{
    ContainerSteps::Destroy(item);
    container->Shrink();
    container->UpdateDisplayName();
}

} // namespace

void StorageSukima::OnInsert(CCommandController* commands, CActor* actor, IItemImpl* item, float delay)
{
    if (!commands || !actor || !item)
        return;
    if (item->HasStatus(kItemUnpaid)) {
        // Unpaid goods never reach storage: the shop charges them and they are gone.
        ContainerSteps::ChargeAt(*commands, item, delay);
        commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&Discard, this, item), delay));
        return;
    }
    if (HasStatus(kItemUnpaid)) {
        // A paid item in a container still on the shop's bill is not lost: it drops at the feet.
        commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&DropAtFeet, actor, item), delay));
        return;
    }
    commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&Send, this, actor, item), delay));
}
