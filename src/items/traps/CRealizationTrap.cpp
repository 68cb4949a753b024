/*
 * Springs the realization trap: Trigger gathers the items that may be taken, draws one at random
 * and queues its conversion for the moment the show gives back. ConvertToMoney then does the
 * lasting work: it prices the item, credits the purse, charges for unpaid goods and destroys the
 * item. Pricing has to come before destruction, since the item and its contents are read for it.
 */
#include "items/traps/CRealizationTrap.h"

#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/items/ItemActionSteps.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/CEffect.h"
#include "items/CDungeonItemManager.h"
#include "items/ItemKindTexts.h"
#include "items/cards/CardSteps.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/traps/TrapScene.h"
#include "items/traps/TrapTargets.h"

#include <algorithm>

namespace {

constexpr float kRealizationTrapRuleTime = 1.7f;
constexpr std::int32_t kGuardSteal = 51;

void RealizationTrapShow(const TrapScene& scene)
{
    scene.Opening();
    scene.InOut(TrapScene::kPicture, 0);
    scene.Sound(32, 0.5333f);
    scene.Idle(kRealizationTrapRuleTime);
    CEffect* clerk = scene.Effect(294, TrapScene::kPicture);
    scene.Shown(clerk, 0.2333f, kRealizationTrapRuleTime);
    scene.Hold(clerk, 0, 0.2333f);
    scene.Resume(clerk, 0.5667f);
    scene.Hold(clerk, 0.5667f, 1.1f);
    scene.OneShot(scene.Effect(27, {160, -95}), 0.5333f);
    scene.InOut(TrapScene::kPicture, 1.5f);
}

bool IsMoney(const IItemImpl& item)
{
    return item.GetCategory() == Other && (item.GetKind() == kOtherMoney || item.GetKind() == kOtherEndowedMoney);
}

} // namespace

bool CRealizationTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    TrapScene scene(*commands, *actor);
    const float at = scene.Present(kRealizationTrapRuleTime, RealizationTrapShow);
    std::vector<IItemImpl*> candidates;
    // One kGuardSteal orb is enough: the list stays empty and the trap ends on the same path as
    // for an actor with nothing to take.
    if (actor->CountOrb(kGuardSteal) < 1)
        for (IItemImpl* item : UnequippedItems(*actor))
            if (!IsMoney(*item))
                candidates.push_back(item);
    auto* random = actor->run ? actor->run->random : nullptr;
    // Leaving on an empty list also keeps the modulo below from dividing by zero.
    if (candidates.empty() || !random) {
        scene.Log(TrapScene::kNothing, at);
        QueueBreak(commands);
        return true;
    }
    IItemImpl* chosen = candidates[random->Next() % candidates.size()];
    // The name is taken now because the queued step destroys the item, and the line is logged
    // after that step is queued.
    const std::string line = FormatLine("%sは、お金に変えられてしまった！", chosen->GetDisplayName());
    CardSteps::ItemUserStep(*commands, chosen, *actor, at,
                            [](IItemImpl& item, CActor& owner) { ConvertToMoney(owner, item); });
    scene.Log(line, at);
    QueueBreak(commands);
    return true;
}

void CRealizationTrap::ConvertToMoney(CActor& owner, IItemImpl& item)
{
    // The category in full: inside a trap a bare Sukima is the trap kind (16).
    auto* container = item.GetCategory() == eItemCategory::Sukima ? dynamic_cast<CSukimaImpl*>(&item) : nullptr;
    const std::int32_t price = container ? container->GetTotalPrice() : item.GetBuyPrice();
    // The sum is made in 64 bits so that a large price cannot overflow before the cap applies. A
    // purse of 999,999,900 and a price of 500 give 1,000,000,400, stored as 999,999,999.
    if (std::int32_t* purse = owner.run ? owner.run->purse : nullptr)
        *purse = static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(*purse) + price, kPurseLimit));
    if (item.IsUnpaid())
        ItemActionSteps::Charge(owner.Manager().GetMap(), price);
    CDungeonItemManager* registry = ItemRegistry();
    if (!registry)
        return;
    // Contents go before the container, as they are reached through it. The count is fixed
    // beforehand, so the loop makes at most that many passes however the container changes
    // meanwhile.
    if (container) {
        const std::size_t held = container->Contents() ? container->Contents()->size() : 0;
        for (std::size_t i = 0; i < held; ++i)
            if (IItemImpl* content = container->GetLastContent())
                registry->DestroyItem(content, false);
    }
    registry->DestroyItem(&item, false);
}
