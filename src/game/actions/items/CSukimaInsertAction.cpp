/*
 * Moves items into a container and works out the cost of what that changes. Prepare walks the list
 * once, skips what may not go in and queues an insertion for the rest, then adds a summary, the
 * motion and the spare's loss of places. Since the insertions run later, it counts the places they
 * will take itself. SettlePrices and the thief check close the list, after the changes they have
 * to see. Prices are remembered in the constructor, so it must run before anything alters the
 * containers.
 */
#include "game/actions/items/CSukimaInsertAction.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actions/items/ItemActionSteps.h"
#include "game/attacks/TimedSteps.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdWait.h"
#include "game/commands/GameObjHandle.h"
#include "game/commands/IMessageWindow.h"
#include "game/turns/HitSteps.h"
#include "items/CItem.h"
#include "items/ItemHandle.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/IItemImpl.h"

using namespace ItemActionSteps;
using namespace TimedSteps;

namespace {

constexpr std::int32_t kInsertMotion = 47;
constexpr float kSukimaInsertActionInsertDelay = 0.2f;

IItemImpl* SukimaInsertActionSpare(IItemImpl* spare)
{
    return spare && spare->GetCategory() == Sukima && spare->GetKind() == kSpareSukimaKind ? spare : nullptr;
}

} // namespace

CSukimaInsertAction::CSukimaInsertAction(CActor* actor, IItemImpl* item, IItemImpl* target, IItemImpl* spare)
    : CSukimaInsertAction(actor, std::vector<IItemImpl*>{item}, target, spare)
{
}

CSukimaInsertAction::CSukimaInsertAction(CActor* actor, std::vector<IItemImpl*> items, IItemImpl* target,
                                         IItemImpl* spare)
    : ActAction(actor), inserter_(actor), items_(std::move(items)), target_(target), spare_(SukimaInsertActionSpare(spare))
{
    // Nulls go first so that they use up none of the spare's places: with 2 places, the list a,
    // null, b, c becomes a, b, c and is then cut to a, b.
    std::erase(items_, nullptr);
    if (const auto* sukima = dynamic_cast<const CSukimaImpl*>(spare_))
        if (items_.size() > static_cast<std::size_t>(sukima->GetPlaces()))
            items_.resize(static_cast<std::size_t>(sukima->GetPlaces()));
    // The prices before the insertion, kept for SettlePrices to compare with the later ones.
    targetPrice_ = target_ ? target_->GetBuyPrice() : 0;
    sparePrice_ = spare_ ? spare_->GetBuyPrice() : 0;
}

bool CSukimaInsertAction::Prepare()
{
    commands.Clear();
    auto* target = dynamic_cast<CSukimaImpl*>(target_);
    if (items_.empty() || !inserter_ || !target)
        return false;
    const ActorRunContext* run = inserter_->run;
    if (RefuseFrozenOrCursed(commands, run, spare_))
        return true;
    const std::string targetName = NameOf(target);
    // SettlePrices works on the action's members, so the action has to live until the list ends;
    // the thief check needs just the floor.
    auto endWith = [this] {
        CDungeonMap* floor = map;
        Call(commands, 0.0f, [this] { SettlePrices(); });
        Call(commands, 0.0f, [floor] { CheckThief(floor); });
    };
    if (target->HasStatus(kFrozen) || target->HasStatus(kCursed)) {
        // Frozen wins when the target is both frozen and cursed: curse is then false and the
        // frozen message is shown.
        const bool curse = !target->HasStatus(kFrozen);
        Refuse(commands, run,
               Format(curse ? "%sは呪われていて、アイテムをいれることができない！" : "%sは凍っていて、アイテムをいれることができない！",
                      targetName.c_str()),
               curse);
        commands.AddCommand(new CCmdWait(true, kRefusalWait));
        return true;
    }
    const bool single = items_.size() == 1;
    const std::string actorName = inserter_->GetName();
    // A forecast of the fill, raised for each queued insertion, because Contents does not grow
    // while the list is built. With 3 of 5 places taken and three items to insert, two are queued
    // and the third meets n = 5.
    std::int32_t n = static_cast<std::int32_t>(target->Contents()->size());
    const std::int32_t places = target->GetPlaces();
    std::int32_t inserted = 0;
    IItemImpl* last = nullptr;
    for (IItemImpl* item : items_) {
        // Ends the loop instead of skipping, since no later item could fit either. Most reasons
        // for leaving an item out are told for a single item alone; in a longer list the closing
        // summary stands for them.
        if (n >= places) {
            if (single)
                Log(commands, run, Format("%sはいっぱいだ。", targetName.c_str()), 0.0f);
            break;
        }
        const std::int32_t category = item->GetCategory();
        if (category == Sukima) {
            if (single)
                Log(commands, run, "スキマの中に、スキマをいれることはできない。", 0.0f);
            continue;
        }
        if (category == Trap || category == Power || category == Stair) {
            if (single)
                Log(commands, run, Format("%sの中に、アイテムをいれることはできなかった。", targetName.c_str()), 0.0f);
            continue;
        }
        if (IItemImpl* holder = HoldingContainer(item)) {
            // A spare lifts the ban on taking from this holder, but not the frozen or cursed test
            // below, which also reports its refusal in a longer list.
            if (!CanRetrieveFrom(holder) && !spare_) {
                if (single)
                    Log(commands, run, Format("%sの中に、アイテムをいれることはできなかった。", targetName.c_str()), 0.0f);
                continue;
            }
            if (RefuseFrozenOrCursed(commands, run, holder))
                continue;
        }
        IGameObj* lying = CItem::LyingIn(item);
        // Gravity stops items that have to be lifted off the floor; carried ones can still go in.
        if (lying && inserter_->conditions.IsActive(Gravity)) {
            if (single)
                Log(commands, run, "重くて、ひろうことができない！", 0.0f);
            continue;
        }
        if (item->HasStatus(kEquipped)) {
            if (item->HasStatus(kCursed)) {
                if (single)
                    Refuse(commands, run, Format("%sは呪われていて、はずすことができない！", NameOf(item).c_str()), true);
                continue;
            }
            // Done at once, while the list is built, so the item is already off when its insertion
            // runs.
            item->Unequip();
        }
        if (!single && run && run->messages)
            Log(commands, run, Format("%sは%sを%sにいれた。", actorName.c_str(), NameOf(item).c_str(), targetName.c_str()),
                0.0f, HitSteps::kQuietStyle);
        // Everything is looked up and tested again here, because the items or the free places may
        // have changed since the list was built. An item that no longer fits stays where it is.
        Call(commands, 0.0f, [into = ItemHandle(target), inserted = ItemHandle(item)] {
            auto* sukima = dynamic_cast<CSukimaImpl*>(into.Get());
            IItemImpl* put = inserted.Get();
            if (!sukima || !put)
                return;
            if (sukima->FreePlaces() > 0 && sukima->Insert(put))
                put->UpdateDisplayName();
            sukima->UpdateDisplayName();
        });
        target->OnInsert(&commands, inserter_, item, kSukimaInsertActionInsertDelay);
        // The item's floor object is hidden after its insertion, through a handle in case it is
        // gone by then.
        if (lying && map) {
            const GameObjHandle handle(&map->Host(), lying);
            Call(commands, 0.0f, [handle] {
                if (IGameObj* hidden = handle.Get())
                    hidden->SetVisible(false);
            });
        }
        ++n;
        ++inserted;
        last = item;
    }
    if (inserted > 0) {
        // The single form names the item and the other gives the count, so with three chosen and
        // two accepted the message says 2.
        Log(commands, run,
            single ? Format("%sは%sを%sにいれた。", actorName.c_str(), NameOf(last).c_str(), targetName.c_str())
                   : Format("%sは%d個のアイテムを、%sにいれた。", actorName.c_str(), inserted, targetName.c_str()),
            0.0f);
        IGameObj* targetObject = CItem::LyingIn(target);
        const GameObjHandle handle(map ? &map->Host() : nullptr, targetObject);
        // A target lying on the floor is hidden while the insert motion plays and shown again
        // after that motion's length; both calls must stay paired or it remains invisible.
        if (targetObject)
            Call(commands, 0.0f, [handle] {
                if (IGameObj* hidden = handle.Get())
                    hidden->SetVisible(false);
            });
        Sound(commands, run, kSeSuccess, 0.0f);
        commands.AddCommand(new CCmdPlayAnim(inserter_, kInsertMotion, false, 0.0f));
        const float motion = inserter_->GetMotionDuration(kInsertMotion);
        commands.AddCommand(new CCmdIdleAnim(inserter_, motion));
        if (targetObject)
            Call(commands, motion, [handle] {
                if (IGameObj* shown = handle.Get())
                    shown->SetVisible(true);
            });
        // The spare pays one place for each queued item: 5 places and 2 items leave 3. This stands
        // ahead of SettlePrices, which must see the price at the new capacity.
        if (dynamic_cast<CSukimaImpl*>(spare_))
            Call(commands, 0.0f, [spared = ItemHandle(spare_), inserted] {
                if (auto* spare = dynamic_cast<CSukimaImpl*>(spared.Get()))
                    spare->SetCapacity(spare->GetPlaces() - inserted);
            });
    } else {
        if (!single)
            Log(commands, run, Format("%sの中に、アイテムをいれることはできなかった。", targetName.c_str()), 0.0f);
        commands.AddCommand(new CCmdWait(true, kRefusalWait));
    }
    endWith();
    return true;
}

// Charges for the value an unpaid container lost through the action. A price that falls from 500
// to 400 costs 100; one that stays or rises costs nothing, and a container that is not unpaid is
// passed over.
void CSukimaInsertAction::SettlePrices()
{
    if (target_ && target_->IsUnpaid() && target_->GetBuyPrice() < targetPrice_)
        Charge(map, targetPrice_ - target_->GetBuyPrice());
    if (spare_ && spare_->IsUnpaid() && spare_->GetBuyPrice() < sparePrice_)
        Charge(map, sparePrice_ - spare_->GetBuyPrice());
}
