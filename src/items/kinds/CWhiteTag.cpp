/*
 * Turns a blank tag's uses into uses of another tag. Use moves them onto a tag the user picks: it
 * empties this tag at once and queues the addition. ApplyEffect instead looks up the struck
 * actor's type through KindFor, creates a tag of the matching kind and puts it in that actor's
 * inventory.
 */
#include "items/kinds/CWhiteTag.h"

#include "engine/thread/Delegator.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "game/commands/IMessageWindow.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/ItemKindTexts.h"

#include "items/LookedUpCall.h"
#include "items/kinds/TagSteps.h"

using namespace TagSteps;

namespace {

struct WhiteRow {
    std::int32_t actorType;
    std::int32_t tagKind;
};
// Searched from the top, so the first row for an actor type wins. kMokou has no row because
// KindFor settles it by a draw before the search.
constexpr WhiteRow kWhiteRows[] = {
    {kAya, CTagImpl::AccelerateTag},      {kLunaChild, CTagImpl::DecelerateTag},   {kSakuya, CTagImpl::FreezeTag},     {kTei, CTagImpl::LevelUpTag},
    {kKeine, CTagImpl::LevelDownTag},     {kYukari, CTagImpl::ReplaceTag},         {kKisume, CTagImpl::SilenceTag},    {kKomachi, CTagImpl::BlowOutTag},
    {kUdongein, CTagImpl::MimicTag},      {kIku, CTagImpl::ThunderBoltTag},        {kNue, CTagImpl::MetamorphoseTag},  {kParsee, CTagImpl::CounterGrudgeTag},
    {kHina, CTagImpl::CounterCurse},      {kEirin, CTagImpl::UniversalRemedyTag},  {kPatchouli, CTagImpl::MagicalTag}, {kReimu, CTagImpl::SanctuaryTag},
    {kSatori, CTagImpl::InvokeTag},       {kToramaru, CTagImpl::ItemDropTag},
};

void SpendAll(CTagImpl* tag) { tag->UseUp(tag->GetUses()); }
void AddTo(CTagImpl* tag, std::int32_t uses) { tag->AddUses(uses); }

} // namespace

std::int32_t CWhiteTag::KindFor(std::int32_t actorType, CActor& drawer)
{
    // A draw of 119 leaves 19 and gives ReviveTag; 120 leaves 20 and gives BurnOutTag, so the
    // split is 20 to 80.
    if (actorType == kMokou)
        return Draw(drawer) % 100 < 20 ? ReviveTag : BurnOutTag;
    for (const WhiteRow& row : kWhiteRows)
        if (row.actorType == actorType)
            return row.tagKind;
    return -1;
}

void CWhiteTag::Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay)
{
    if (!commands)
        return;
    // The count must be taken before SpendAll, which leaves 0; the queued AddTo carries this saved
    // number.
    const std::int32_t uses = GetUses();
    const std::string own = GetDisplayName(); // the lines name the tag as it was used, uses and all
    // Spent while the list is built, so that the use action finds the tag empty and removes it.
    SpendAll(this);
    // The uses are already gone here, so a missing target or one that is no tag still costs all of
    // them.
    if (!target)
        return;
    const char* name = user ? user->GetName() : "";
    auto* tag = dynamic_cast<CTagImpl*>(target);
    if (!tag) {
        if (IMessageWindow* messages = MessagesOf(user)) {
            messages->AddMessage(FormatLine("%sは%sを、%sに使った。", name, own.c_str(), target->GetDisplayName()), 0);
            messages->AddMessage("しかし、なにも起きなかった。", 0);
        }
        return;
    }
    Log(*commands, user, FormatLine("%sは%sに\n%sを書き写して、ひとつにまとめた。", name, own.c_str(), tag->GetDisplayName()),
        delay);
    // AddUses caps the sum at 10: 5 uses written onto a tag holding 7 give 10, and the other 2 are
    // lost.
    commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&AddTo, tag, uses), 0));
}

bool CWhiteTag::ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    const std::int32_t kind = KindFor(target->status.type, user ? *user : *target);
    ItemEffect(*commands, *target, delay);
    IdleIfSeen(*commands, *target, delay);
    CDungeonItemManager* registry = ItemRegistry();
    // An actor type without a kind still counts as acted on, though it gets only the general item
    // effect.
    if (kind < 0 || !registry)
        return true;
    auto* made = dynamic_cast<CTagImpl*>(registry->CreateItem(Tag, kind));
    if (!made)
        return true;
    // A revive tag gets a single use however many this tag holds; other kinds take over the full
    // count.
    made->AddUses(kind == ReviveTag ? 1 : GetUses());
    // A tag that finds no room in a full inventory is given to nobody.
    if (InventoryOf(*target).Count() >= kMaxInventory || !InventoryOf(*target).Add(made)) {
        // No inventory holds the new tag at this point, so it is handed back to the registry that
        // created it.
        registry->DestroyItem(made, false);
        return true;
    }
    Log(*commands, target, FormatLine("%sは%sに、はりついてしまった。", GetDisplayName(), target->GetName()), delay);
    return true;
}
