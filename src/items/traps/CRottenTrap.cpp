#include "items/traps/CRottenTrap.h"

#include "game/actions/items/ItemActionSteps.h"
#include "game/actors/CActor.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/ItemKindTexts.h"
#include "items/kinds/CFoodImpl.h"
#include "items/traps/TrapScene.h"

namespace {

constexpr float kRottenTrapRuleTime = 1.4667f;

// The spoiling picture and its mist stand on the victim's cell, not on where it is drawn.
constexpr TrapScene::From kOnCell = TrapScene::From::Cell;

void RottenTrapShow(const TrapScene& scene)
{
    scene.Sound(TrapScene::kCaughtSound, 0);
    scene.InOut(TrapScene::kPicture, 0, kOnCell);
    scene.Sound(21, 0.4f);
    scene.DamageMotion(0.4333f);
    scene.Idle(1.2933f);
    scene.Shown(scene.Effect(288, TrapScene::kPicture, {1, 1}, kPriorityTop, kOnCell), 0.2f, 1.6f);
    scene.InOut(TrapScene::kPicture, 1.4333f, kOnCell);
    scene.OneShot(scene.Effect(37, {50, 20}, {2, 2}, kPriorityAboveSorted, kOnCell), 0.4333f);
}

/// The kind a food spoils into; -1 for a food that cannot spoil further.
std::int32_t SpoiledKind(const IItemImpl& food)
{
    if (food.GetKind() == kBurntWaffle)
        return -1;
    return food.GetKind() == kMockWaffle ? kBurntWaffle : kMockWaffle;
}

} // namespace

bool CRottenTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    TrapScene scene(*commands, *actor);
    const float at = scene.Present(kRottenTrapRuleTime, RottenTrapShow);
    CDungeonItemManager* registry = ItemRegistry();
    CInventory& inventory = InventoryOf(*actor);
    bool spoiled = false;
    // The foods change while the steps are built: the scene already shows the new ones.
    const std::size_t count = inventory.Items().size();
    for (std::size_t i = 0; i < count && i < inventory.Items().size() && registry; ++i) {
        IItemImpl* old = inventory.Items()[i];
        if (old->GetCategory() != Food)
            continue;
        const std::int32_t kind = SpoiledKind(*old);
        IItemImpl* fresh = kind < 0 ? nullptr : registry->CreateItem(Food, kind);
        if (!fresh)
            continue;
        spoiled = true;
        scene.Log(FormatLine("%sは、いたんでしまった！", old->GetDisplayName()), at);
        old->ExchangeHolder(fresh);
        if (old->IsUnpaid())
            ItemActionSteps::Charge(scene.Map(), old->GetBuyPrice());
        registry->DestroyItem(old, false);
    }
    if (!spoiled)
        scene.Log(TrapScene::kNothing, at);
    QueueBreak(commands);
    return true;
}
