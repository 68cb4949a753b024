/*
 * Knocks a rolled item out of an actor outside the party, with the effect and message first and
 * the item's movement as a later command. Party members only see the effect. If no item is rolled
 * the result is false, although the effect was already shown.
 */
#include "items/kinds/CItemDropTag.h"

#include "dungeon/map/CDungeonMap.h"
#include "engine/thread/Delegator.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "items/ItemDrops.h"
#include "items/ItemKindTexts.h"

#include "items/LookedUpCall.h"
#include "items/kinds/TagSteps.h"

using namespace TagSteps;

namespace {

void LetItemGo(CActor* target, IItemImpl* item)
{
    ActionMakers* actions = ActionsOf(*target);
    if (!actions)
        return;
    if (item->HasAbility(kHeavy) || item->HasFixedAbility(kHeavy)) {
        actions->dropItem(target->cell, item, 0);
        return;
    }
    const CDungeonMap* map = MapOf(*target);
    // The item flies the way the party leader faces; the target's own facing is used only when no
    // leader is found.
    const std::int32_t direction = map && AsActor(map->Leader) ? AsActor(map->Leader)->GetFacing() : target->GetFacing();
    actions->knockAway(target, item, direction); // knocked out, not thrown by hand: no motion
}

} // namespace

bool CItemDropTag::ApplyEffect(CCommandController* commands, CActor*, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    ItemEffect(*commands, *target, delay);
    if (target->IsPartyMember())
        return true;
    IItemImpl* item = RollFloorItem(10, *target);
    if (!item)
        return false;
    IdleIfSeen(*commands, *target, delay);
    Log(*commands, target, FormatLine("%sから%sを、はじきとばした！", target->GetName(), item->GetDisplayName()), delay);
    // Released 0.2 after the message's delay, so the line comes before the item moves.
    commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&LetItemGo, target, item), delay + 0.2f));
    return true;
}
