/*
 * Takes items out of their containers into the actor's inventory. The constructor keeps items that
 * lie in a container, and Prepare checks the holders and the free inventory places before it
 * queues a removal for each item it accepts. A single item gets its own refusal message, while a
 * longer list skips what is stuck and reports at the end. The motion and the spare's cost follow
 * if anything was accepted, and the thief check closes the list.
 */
#include "game/actions/items/CSukimaRetrieveAction.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actions/items/ItemActionSteps.h"
#include "game/attacks/TimedSteps.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorItemHost.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdWait.h"
#include "game/commands/GameObjHandle.h"
#include "game/turns/HitSteps.h"
#include "items/CItem.h"
#include "items/ItemHandle.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/IItemImpl.h"

#include <algorithm>

using namespace ItemActionSteps;
using namespace TimedSteps;

namespace {

constexpr std::int32_t kTakeMotion = 48;
constexpr float kRefusalWait = 0.4f;

IItemImpl* SukimaRetrieveActionSpare(IItemImpl* spare)
{
    return spare && spare->GetCategory() == Sukima && spare->GetKind() == kSpareSukimaKind ? spare : nullptr;
}

// A silent test for lists, where RefuseFrozenOrCursed would log a refusal for each item.
bool Stuck(const IItemImpl* holder) { return holder->HasStatus(kFrozen) || holder->HasStatus(kCursed); }

} // namespace

CSukimaRetrieveAction::CSukimaRetrieveAction(CActor* actor, IItemImpl* item, IItemImpl* spare)
    : CSukimaRetrieveAction(actor, std::vector<IItemImpl*>{item}, spare)
{
}

CSukimaRetrieveAction::CSukimaRetrieveAction(CActor* actor, std::vector<IItemImpl*> items, IItemImpl* spare)
    : ActAction(actor), taker_(actor), items_(std::move(items)), spare_(SukimaRetrieveActionSpare(spare))
{
    if (const auto* sukima = dynamic_cast<const CSukimaImpl*>(spare_))
        if (items_.size() > static_cast<std::size_t>(sukima->GetPlaces()))
            items_.resize(static_cast<std::size_t>(sukima->GetPlaces()));
    // Prepare uses the holder of each remaining item without a null test and relies on this
    // filter.
    std::erase_if(items_, [](const IItemImpl* item) { return !HoldingContainer(item); });
}

bool CSukimaRetrieveAction::Prepare()
{
    commands.Clear();
    if (items_.empty() || !taker_)
        return false;
    const ActorRunContext* run = taker_->run;
    CDungeonMap* floor = map;
    if (RefuseFrozenOrCursed(commands, run, spare_))
        return true;
    const std::int32_t carried = run && run->items ? run->items->CountCarriedItems(*taker_) : 0;
    // Free places are counted down by hand below, since the inventory does not fill until the
    // queued calls run. With 3 free and five items that can come out, three are taken.
    std::int32_t free = kInventoryLimit - carried;
    const std::string name = taker_->GetName();
    CActor* taker = taker_;
    // Queues one removal. The call resolves its handles and acts if the item still lies in the
    // same container, so an item moved in the meantime is not taken from the wrong place.
    auto take = [this, taker](IItemImpl* item) {
        IItemImpl* holder = HoldingContainer(item);
        Call(commands, 0.0f, [taken = GameObjHandle(map ? &map->Host() : nullptr, taker), retrieved = ItemHandle(item),
                              held = ItemHandle(holder)] {
            auto* sukima = dynamic_cast<CSukimaImpl*>(held.Get());
            IItemImpl* item = retrieved.Get();
            auto* taker = dynamic_cast<CActor*>(taken.Get());
            if (!sukima || !item || !taker || HoldingContainer(item) != sukima)
                return;
            // The item leaves the container before it enters the inventory, so it is not listed in
            // both.
            sukima->RemoveAt(sukima->IndexOf(item));
            taker->PutInInventory(item);
            sukima->UpdateDisplayName();
        });
    };
    std::int32_t taken = 0;
    IItemImpl* firstHolder = HoldingContainer(items_.front());
    bool sameHolder = true;
    if (items_.size() == 1) {
        // The refusal has already been put in the list, so Prepare returns without the wait or the
        // thief check.
        if (RefuseFrozenOrCursed(commands, run, firstHolder))
            return true;
        if (free <= 0) {
            Log(commands, run, Format("%sから、アイテムはとりだせなかった。", NameOf(firstHolder).c_str()), 0.0f);
        } else {
            take(items_.front());
            Log(commands, run,
                Format("%sは%sから、%sをとりだした。", name.c_str(), NameOf(firstHolder).c_str(), NameOf(items_.front()).c_str()),
                0.0f);
            taken = 1;
        }
    } else {
        for (IItemImpl* item : items_) {
            IItemImpl* holder = HoldingContainer(item);
            // Skipped items count here too, so the summary names a container just when the whole
            // list came from one.
            sameHolder = sameHolder && holder == firstHolder;
            if (Stuck(holder) || free <= 0)
                continue;
            take(item);
            Log(commands, run, Format("%sは%sから、%sをとりだした。", name.c_str(), NameOf(holder).c_str(), NameOf(item).c_str()),
                0.0f, HitSteps::kQuietStyle);
            --free;
            ++taken;
        }
        if (taken > 0)
            Log(commands, run,
                sameHolder ? Format("%sは%sから、%d個のアイテムをとりだした。", name.c_str(), NameOf(firstHolder).c_str(), taken)
                           : Format("%sは%d個のアイテムをとりだした。", name.c_str(), taken),
                0.0f);
        else if (!sameHolder)
            Log(commands, run, "アイテムはとりだせなかった。", 0.0f);
        else if (!RefuseFrozenOrCursed(commands, run, firstHolder))
            Log(commands, run, Format("%sから、アイテムはとりだせなかった。", NameOf(firstHolder).c_str()), 0.0f);
    }
    if (taken > 0) {
        // The static cast is valid because the holder kind was found to be Floor first. Just the
        // first item's container is looked at, so in a mixed list the others stay visible.
        IGameObj* lying = firstHolder && firstHolder->GetHolderKind() == eItemHolder::Floor
                              ? dynamic_cast<CItem*>(static_cast<IFloorItemHolder*>(firstHolder->GetHolder()))
                              : nullptr;
        const GameObjHandle handle(floor ? &floor->Host() : nullptr, lying);
        // Hides the container lying on the floor for the motion; the matching call below shows it
        // again and has to stay behind the motion.
        if (lying)
            Call(commands, 0.0f, [handle] {
                if (IGameObj* hidden = handle.Get())
                    hidden->SetVisible(false);
            });
        Sound(commands, run, kSeSuccess, 0.0f);
        commands.AddCommand(new CCmdPlayAnim(taker_, kTakeMotion, true, 0.0f));
        commands.AddCommand(new CCmdIdleAnim(taker_, 0.0f));
        if (lying)
            Call(commands, 0.0f, [handle] {
                if (IGameObj* shown = handle.Get())
                    shown->SetVisible(true);
            });
        // The spare loses one place per item taken, and an unpaid one is charged for them: at 50
        // per place, three items cost 150. The price per place is read after the capacity has been
        // lowered.
        if (dynamic_cast<CSukimaImpl*>(spare_))
            Call(commands, 0.0f, [spared = ItemHandle(spare_), taken, floor] {
                auto* spare = dynamic_cast<CSukimaImpl*>(spared.Get());
                if (!spare)
                    return;
                spare->SetCapacity(spare->GetPlaces() - taken);
                if (spare->IsUnpaid())
                    Charge(floor, PricePerPlace(spare) * taken);
            });
    } else {
        commands.AddCommand(new CCmdWait(true, kRefusalWait));
    }
    // Stands last so that the check sees the removals and the charge already made.
    Call(commands, 0.0f, [floor] { CheckThief(floor); });
    return true;
}
