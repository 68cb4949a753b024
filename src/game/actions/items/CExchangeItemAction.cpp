/*
 * Trades the places of a carried item and the one underfoot. Prepare goes through the refusals in
 * order and stops at the first that applies; otherwise it queues Exchange, the container's insert
 * effects, the message and the sound. Exchange makes the trade when the list reaches it, may
 * identify the item picked up, then settles the spare and runs the thief check. It uses the
 * action's fields, so the action must live until then.
 */
#include "game/actions/items/CExchangeItemAction.h"

#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/items/ItemActionSteps.h"
#include "game/attacks/TimedSteps.h"
#include "game/actors/CActor.h"
#include "items/CDungeonItemManager.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/IItemImpl.h"

using namespace ItemActionSteps;
using namespace TimedSteps;

namespace {
constexpr std::uint16_t kUnidentified = 0x01, kForgotten = 0x80;
constexpr float kExchangeItemActionInsertDelay = 0.2f;
} // namespace

CExchangeItemAction::CExchangeItemAction(CActor* actor, IItemImpl* carried, IItemImpl* underfoot, IItemImpl* spare)
    : ActAction(actor), taker_(actor), carried_(carried), underfoot_(underfoot),
      spare_(spare && spare->GetCategory() == Sukima && spare->GetKind() == kSpareSukimaKind ? spare : nullptr)
{
}

bool CExchangeItemAction::Prepare()
{
    commands.Clear();
    if (!taker_ || !carried_ || !underfoot_)
        return true;
    const ActorRunContext* run = taker_->run;
    if (taker_->conditions.IsActive(Gravity)) {
        Log(commands, run, "重くて、ひろうことができない！", 0.0f);
        return true;
    }
    if (RefuseFrozenOrCursed(commands, run, spare_))
        return true;
    if (carried_->HasStatus(kEquipped) && carried_->HasStatus(kCursed)) {
        Refuse(commands, run, Format("%sは呪われていて、はずすことができない！", NameOf(carried_).c_str()), true);
        return true;
    }
    IItemImpl* holder = HoldingContainer(carried_);
    // A carried item inside a container means the one underfoot will take its place there, so a
    // container underfoot is refused: they do not nest.
    if (holder) {
        if (underfoot_->GetCategory() == Sukima) {
            Log(commands, run, "スキマの中に、スキマをいれることはできない。", 0.0f);
            return true;
        }
        // With a spare given, the holding container is not asked whether it is frozen, cursed or
        // lets items out; the spare itself was tested above.
        if (!spare_) {
            if (RefuseFrozenOrCursed(commands, run, holder))
                return true;
            if (!CanRetrieveFrom(holder)) {
                Log(commands, run, Format("%sから、アイテムはとりだせなかった。", NameOf(holder).c_str()), 0.0f);
                return true;
            }
        }
    }
    // Both names are fixed before Exchange runs, so an identification made there does not show in
    // this message.
    const std::string picked = NameOf(underfoot_), left = NameOf(carried_);
    Call(commands, 0.0f, [this] { Exchange(); });
    if (auto* sukima = dynamic_cast<CSukimaImpl*>(holder))
        sukima->OnInsert(&commands, taker_, underfoot_, kExchangeItemActionInsertDelay);
    Log(commands, run, Format("%sをひろって、\n%sをおいた。", picked.c_str(), left.c_str()), 0.0f);
    Sound(commands, run, kSeSuccess, 0.0f);
    return true;
}

void CExchangeItemAction::Exchange()
{
    carried_->Unequip();
    carried_->ExchangeHolder(underfoot_);
    IItemImpl* amulet = taker_->GetAmulet();
    // Both orb counts are read from the worn amulet; without one the sum is 0 and no random number
    // is drawn below. More orbs do not raise the chance: a count of 1 and a count of 3 both pass
    // on a roll of 20 or less.
    const std::int32_t psychography =
        amulet ? taker_->ItemOrbCount(kPsychography, amulet) + taker_->FixedOrbCount(kPsychography, amulet) : 0;
    const ActorRunContext* run = taker_->run;
    if (psychography > 0 && run && run->random && run->random->NextIntRange(1, 100) <= kIdentifyChance) {
        underfoot_->ClearStatus(kUnidentified | kForgotten);
        // Asked after the trade, so this is the item's new holder. In either kind of storage the
        // item itself is identified, but its kind is not registered as known.
        const eItemHolder where = underfoot_->GetHolderKind();
        if (where != eItemHolder::Storage && where != eItemHolder::StorageSukima)
            if (CDungeonItemManager* registry = ItemRegistry())
                registry->IdentifyKind(underfoot_->GetCategory(), underfoot_->GetKind());
        underfoot_->UpdateDisplayName();
    }
    SettleSpare(map, spare_);
    CheckThief(map);
}
