/*
 * Springs a trap that hurts the victim, burns its tags and thaws its frozen items, all queued for
 * the time Present returns. Trigger only notes which tags are carried; BurnTag and
 * ThawCarriedItems run as later steps and look at the inventory again as it is then.
 */
#include "items/traps/CIncinerationTrap.h"

#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CEffect.h"
#include "game/turns/HitSteps.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/ItemHandle.h"
#include "items/ItemKindTexts.h"
#include "items/kinds/CTagImpl.h"
#include "items/traps/TrapScene.h"

#include <algorithm>
#include <vector>

namespace {

constexpr FloatPoint kMokou{160, -170};
constexpr float kIncinerationTrapRuleTime = 1.8667f;

void IncinerationTrapShow(const TrapScene& scene)
{
    scene.DamageMotion(0);
    scene.Sound(TrapScene::kCaughtSound, 0);
    CEffect* mokou = scene.Effect(302, kMokou);
    scene.Shown(mokou, 0.2333f, 1.8333f);
    // The flames flicker: the picture jumps back to the same moment seventeen times.
    for (std::int32_t i = 0; i < 17; ++i) {
        // The picture starts at 0.2333, so at 0.9 it has just reached moment 0.6667 and the first
        // hold causes no jump. Each later pass rewinds it after 1/15 second.
        const float at = 0.9f + static_cast<float>(i) / 15.0f;
        scene.Hold(mokou, 0.6667f, at);
        scene.Resume(mokou, at);
    }
    if (CEffect* burn = scene.Effect(301, {0, 72}, {3.7f, 3.7f})) {
        burn->SetAnchor(0.5f, 1);
        scene.OneShot(burn, 0.7667f);
    }
    scene.InOut(kMokou, 0);
    scene.InOut(kMokou, 1.6667f);
    scene.Sound(18, 0.7667f);
    scene.Idle(kIncinerationTrapRuleTime);
}

} // namespace

bool CIncinerationTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    TrapScene scene(*commands, *actor);
    const float at = scene.Present(kIncinerationTrapRuleTime, IncinerationTrapShow);
    auto* random = actor->run ? actor->run->random : nullptr;
    // Without a run or its random generator the damage is 5, the lowest amount.
    HitSteps::AddDamageTakenSteps(*commands, *actor, CauseId(), random ? random->NextIntRange(5, 10) : 5, at);
    bool anyTag = false;
    // No tag is destroyed while this loop walks the inventory; that is left to the queued steps.
    for (IItemImpl* item : InventoryOf(*actor).Items()) {
        if (item->GetCategory() != Tag)
            continue;
        anyTag = true;
        // The tag is found again by its serial, and must still be in the owner's inventory.
        scene.Later(actor, at, [tag = ItemHandle(item)](IGameObj& owner) {
            if (IItemImpl* found = tag.Get())
                BurnTag(static_cast<CActor*>(&owner), found);
        });
    }
    // One line covers any number of tags. It depends only on a tag being carried, since the losses
    // are not drawn yet.
    if (anyTag)
        scene.Log("お札が、燃えてしまった！", at);
    scene.Later(actor, at, [](IGameObj& owner) { ThawCarriedItems(static_cast<CActor*>(&owner)); });
    QueueBreak(commands);
    return true;
}

void CIncinerationTrap::BurnTag(CActor* owner, IItemImpl* tag)
{
    if (!owner)
        return;
    // Only a tag the owner still carries is touched; one that has gone is never dereferenced.
    const std::vector<IItemImpl*>& carried = InventoryOf(*owner).Items();
    // The search compares pointers only, and it must stay first: GetCategory is reached only for a
    // tag that was found.
    if (std::find(carried.begin(), carried.end(), tag) == carried.end() || tag->GetCategory() != Tag)
        return;
    auto* burning = dynamic_cast<CTagImpl*>(tag);
    auto* random = owner->run ? owner->run->random : nullptr;
    if (!burning || !random)
        return;
    // Each tag makes its own draw, and the value UseUp returns decides its fate: at 0 or below the
    // registry destroys it.
    if (burning->UseUp(random->NextIntRange(0, 5)) <= 0)
        if (CDungeonItemManager* registry = ItemRegistry())
            registry->DestroyItem(burning, false);
}

void CIncinerationTrap::ThawCarriedItems(CActor* actor)
{
    if (!actor)
        return;
    CInventory& inventory = InventoryOf(*actor);
    bool thawed = false;
    // ThawItem stands on the left of the || so that it runs for every item; the other way round,
    // the first success would skip the rest.
    for (IItemImpl* item : inventory.Items())
        thawed = inventory.ThawItem(item) || thawed;
    if (IMessageWindow* log = MessagesOf(actor); thawed && log)
        log->AddMessage("凍っているものが、熱でとけた！", 0);
}
