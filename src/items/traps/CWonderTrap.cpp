/*
 * Plays a picture scene, then drops a random handful of the victim's unequipped items on the cells
 * around it and rolls for side effects on what landed. Trigger makes its choices at once, while
 * the scene and the later effects go into the command list with times, all counted from the one
 * time that Present answers. The drops must come before Scatter, because Scatter finds each item
 * through the floor object that now holds it.
 */
#include "items/traps/CWonderTrap.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapPassage.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/ActionMakers.h"
#include "game/actions/items/AddItemDropSteps.h"
#include "game/actors/CActor.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "items/CDungeonItemManager.h"
#include "items/kinds/CDrugImpl.h"
#include "items/CItem.h"
#include "items/cards/CardSteps.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/traps/TrapScene.h"
#include "items/traps/TrapTargets.h"

#include <algorithm>
#include <numeric>

namespace {

// Both the end of the scene and the moment the rule takes effect; the last jump starts at 1.7,
// just before it.
constexpr float kWonderTrapRuleTime = 1.7667f;
constexpr FloatPoint kKogasa{144, -179};
constexpr std::int32_t kDetonateCause = 203;

void WonderTrapShow(const TrapScene& scene)
{
    scene.Opening();
    scene.InOut(kKogasa, 0);
    scene.Sound(51, 0.8f);
    scene.Sound(52, 0.9333f);
    scene.Idle(kWonderTrapRuleTime);
    CEffect* kogasa = scene.Effect(295, kKogasa);
    scene.Shown(kogasa, 0.2f, kWonderTrapRuleTime);
    scene.Hold(kogasa, 0, 0.2f);
    scene.Resume(kogasa, 0.6f);
    // She jumps out again and again: the picture goes back to the same moment twelve times.
    for (std::int32_t i = 0; i < 12; ++i) {
        // The jumps start a fifteenth apart, from 0.9667 (i = 0) to 1.7 (i = 11).
        const float at = 0.9667f + static_cast<float>(i) / 15.0f;
        // The hold sets the animation to 0.3333 and the resume at the same time lets it run on, so
        // the pair acts as a jump back and not as a freeze.
        scene.Hold(kogasa, 0.3333f, at);
        scene.Resume(kogasa, at);
    }
    scene.InOut(kKogasa, 1.6667f);
}

} // namespace

bool CWonderTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    TrapScene scene(*commands, *actor);
    // 1.7667 when the victim's cell is seen, 0 when it is not; the rule below runs either way.
    const float at = scene.Present(kWonderTrapRuleTime, WonderTrapShow);
    const std::vector<IItemImpl*> candidates = UnequippedItems(*actor);
    CDungeonMap* map = scene.Map();
    auto* random = actor->run ? actor->run->random : nullptr;
    ActionMakers* makers = actor->run ? actor->run->actions : nullptr;
    // A trap with nothing to drop still logs a line and breaks.
    if (candidates.empty() || !map || !random || !makers) {
        scene.Log(TrapScene::kNothing, at);
        QueueBreak(commands);
        return true;
    }
    // Shuffling indices picks items at random without repeats and leaves the candidates in
    // inventory order.
    std::vector<std::int32_t> order(candidates.size());
    std::iota(order.begin(), order.end(), 0);
    map->ShuffleIndices(order);
    // With two loose items a draw of 5 is capped to 2, which keeps order[tried.size()] in range
    // below.
    const std::size_t count = std::min<std::size_t>(random->NextIntRange(3, 6), candidates.size());
    // Each cell of the pattern with room for an item takes the next one; the drop lays it
    // down at once and plays beside the trap from the rule time.
    std::vector<IItemImpl*> tried;
    for (const GridPoint& offset : CDungeonMap::kItemDropOffsets) {
        // The size is also the next index into the order, so a blocked cell uses up no item. If
        // the pattern runs out first, fewer than count items are dropped.
        if (tried.size() >= count)
            break;
        const CCell* cell = map->GetCell(actor->cell.x + offset.x, actor->cell.y + offset.y);
        if (!CanPlaceItemOnCell(nullptr, cell, *map))
            continue;
        IItemImpl* item = candidates[static_cast<std::size_t>(order[tried.size()])];
        makers->dropItem(actor->cell, item, at);
        tried.push_back(item);
    }
    Scatter(*commands, *actor, tried, at + 0.15f);
    QueueBreak(commands);
    return true;
}

void CWonderTrap::Scatter(CCommandController& commands, CActor& actor, const std::vector<IItemImpl*>& dropped, float at)
{
    CDungeonMap* map = actor.Manager().GetMap();
    auto* random = actor.run ? actor.run->random : nullptr;
    if (!map || !random)
        return;
    for (IItemImpl* item : dropped) {
        CItem* lying = CItem::LyingIn(item);
        const CCell* cell = lying ? map->GetCell(lying->cell.x, lying->cell.y) : nullptr;
        // Items without a floor object, or on a cell with a landform, have no side effects.
        if (!cell || cell->Occupant(kGameObjLandform))
            continue;
        // Taken by value, so the steps after the throw handling need not read the floor object
        // again.
        const GridPoint where = lying->cell;
        // The category in full: inside a trap a bare Sukima is the trap kind (16).
        if (auto* container = item->GetCategory() == eItemCategory::Sukima ? dynamic_cast<CSukimaImpl*>(item) : nullptr) {
            // Remainders 0 to 9 out of 0 to 99 go on: 10 in 100.
            if (random->Next() % 100 >= static_cast<std::uint32_t>(kBurstPercent))
                continue;
            // An ExchangeSukima skips the throw handling but still reaches the spill below.
            if (container->GetKind() != CSukimaImpl::ExchangeSukima)
                container->OnThrown(&commands, &actor, map->GetCell(where.x, where.y), at);
            // The spill adds nothing when the item lying there holds no container any more.
            if (IGameObj* floorItem = map->GetCell(where.x, where.y)->Occupant(kGameObjItem))
                AddItemDropSteps(commands, actor.run, *map, floorItem, where, at);
        } else if (item->GetCategory() == Drug && item->GetKind() == kDetonatingPowder) {
            if (random->Next() % 100 >= static_cast<std::uint32_t>(kBlastPercent))
                continue;
            // The run is not null here, since random came from it, and Trigger has already checked
            // its actions. The powder is handed to the blast first; its destruction is a step
            // queued for the given time.
            actor.run->actions->detonate(&actor, where, 1, kDetonateCause, item, nullptr);
            CardSteps::ItemStep(commands, item, at, [](IItemImpl& powder) {
                if (CDungeonItemManager* registry = ItemRegistry())
                    registry->DestroyItem(&powder, true);
            });
        }
    }
}
