/*
 * Decides whether a worn piece may change and turns the answer into a command list. Prepare
 * compares the chosen item with the one worn in the same slot, then queues a message, a sound and,
 * where the change is allowed, a call to Swap. Swap runs later, when the list reaches that call,
 * and works on the action's own fields, so the action has to outlive its list.
 */
#include "game/actions/items/CEquipAction.h"

#include "game/actions/ActionMakers.h"
#include "game/actions/items/ItemActionSteps.h"
#include "game/attacks/TimedSteps.h"
#include "game/actors/CActor.h"
#include "game/objects/EventRecord.h"
#include "items/IItemImpl.h"
#include "items/ItemHandle.h"

using namespace ItemActionSteps;
using namespace TimedSteps;

CEquipAction::CEquipAction(CActor* actor, IItemImpl* item) : ActAction(actor), wearer_(actor), item_(item) {}

bool CEquipAction::Prepare()
{
    commands.Clear();
    if (!wearer_ || !item_)
        return true;
    const ActorRunContext* run = wearer_->run;
    IItemImpl* current = nullptr;
    switch (item_->GetCategory()) {
    case Weapon: current = wearer_->GetWeapon(); break;
    case Shield: current = wearer_->GetShield(); break;
    case Amulet: current = wearer_->GetAmulet(); break;
    default: break;
    }
    // Taken before the change: Swap may identify the item later, but the messages keep the name it
    // had while the list was built.
    const std::string name = NameOf(item_);
    // The worn piece travels as a handle that is resolved again when the call runs, not as a
    // pointer kept from now.
    auto swap = [this, current] { Call(commands, 0.0f, [this, worn = ItemHandle(current)] { Swap(worn.Get()); }); };
    // This test comes first, so a cursed worn piece refuses even when it is itself the chosen
    // item. Taking off is decided next, ahead of the frozen test, so a frozen piece that is worn
    // can still come off.
    if (current && current->HasStatus(kCursed)) {
        Refuse(commands, run, Format("%sは呪われていて、はずすことができない！", NameOf(current).c_str()), true);
    } else if (current == item_) {
        swap();
        Log(commands, run, Format("%sをはずした。", name.c_str()), 0.0f);
        Sound(commands, run, kSeSuccess, 0.0f);
    } else if (item_->HasStatus(kFrozen)) {
        Log(commands, run, Format("%sは凍っていて、装備することができない！", name.c_str()), 0.0f);
    } else if (item_->HasStatus(kCursed)) {
        swap();
        Log(commands, run, Format("%sを装備した。\nなんと、%sは呪われていた！", name.c_str(), name.c_str()), 0.0f);
        Sound(commands, run, kSeCurse, 0.0f);
    } else {
        swap();
        Log(commands, run, Format("%sを装備した。", name.c_str()), 0.0f);
        Sound(commands, run, kSeSuccess, 0.0f);
    }
    if (EventRecord* record = wearer_->GetEvent(kEventModeEquipItem); record && run && run->actions) {
        record->value1 = item_->GetCategory();
        record->value2 = item_->GetKind();
        run->actions->event(wearer_, nullptr, *record);
    }
    return true;
}

void CEquipAction::Swap(IItemImpl* current)
{
    switch (item_->GetCategory()) {
    case Weapon:
        wearer_->UnequipWeapon();
        if (item_ != current) {
            wearer_->EquipWeapon(item_);
            item_->Identify();
        }
        break;
    case Shield:
        wearer_->UnequipShield();
        if (item_ != current) {
            wearer_->EquipShield(item_);
            item_->Identify();
        }
        break;
    case Amulet:
        // An empty amulet slot is left alone, and an amulet is not identified here as a weapon or
        // shield is.
        if (current) {
            wearer_->UnequipAmulet();
            current->Unequip();
        }
        if (item_ != current)
            wearer_->EquipAmulet(item_);
        break;
    default:
        break;
    }
}
