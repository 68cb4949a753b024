/*
 * Freezes randomly picked items that the target player carries. CanUseOn gates the use and Execute
 * sets up the target, effect and sound; PresentAnimated then queues the freezing as timed
 * commands, while ApplyEffect does it on the spot. Both refill freezing_ through PickItems first.
 * The inventory is reached through the attacker's run, so without one nothing is frozen.
 */
#include "game/attacks/Freezing.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorItemHost.h"
#include "game/attacks/ObjectCall.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCommandController.h"
#include "game/commands/IMessageWindow.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::int32_t kFreezingLetty = 25;
constexpr std::int32_t kIceEffect = 95;
constexpr std::int32_t kFreezingIceSound = 101;
constexpr std::int32_t kFreezingCastEffect = 72;
constexpr std::int32_t kLungeMotion = 8;
constexpr float kLungeTime = 0.26666668f;
constexpr float kHitTime = 0.51666665f;
constexpr float kFreezeTime = 1.2277777f;
const char* const kFrozeLine = "%sは%sを、氷漬けにした！";


// Null and objects of another kind both give null, so callers can pass a target unchecked; the
// kind test is what makes the cast valid.
CActor* FreezingAsActor(IGameObj* object)
{
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

IActorItemHost* FreezingItems(const CActor* actor) { return actor && actor->run ? actor->run->items : nullptr; }

/// The items the holder carries that are neither worn nor frozen, in inventory order.
std::vector<IItemImpl*> FreeItems(IActorItemHost& items, const CActor& holder)
{
    std::vector<IItemImpl*> free;
    for (IItemImpl* item : items.InventoryItems(holder))
        if (!items.IsEquipped(item) && !items.IsFrozen(item))
            free.push_back(item);
    return free;
}

std::string FrozeText(const CActor& user, IActorItemHost& items, const IItemImpl* item)
{
    char text[256];
    // A null name becomes an empty string because %s needs a real pointer; snprintf cuts a line
    // over 255 bytes instead of overrunning the buffer.
    std::snprintf(text, sizeof text, kFrozeLine, user.GetName() ? user.GetName() : "", items.DisplayName(item).c_str());
    return text;
}

} // namespace

std::int32_t Freezing::CountLettyInSight(const CSkillAttack& skill)
{
    if (!skill.attacker || !skill.map)
        return 0;
    std::vector<IGameObj*> nearby;
    skill.map->CollectNearbyActors(nearby, skill.attacker);
    return static_cast<std::int32_t>(std::count_if(nearby.begin(), nearby.end(), [](const IGameObj* object) {
        return object->GetGameObjType() == kGameObjActor && static_cast<const CActor*>(object)->status.type == kFreezingLetty;
    }));
}

// Works from its parameters and not from the attacker and target members, so
// IActorImpl::ValidateAttack can ask before the skill is begun.
bool Freezing::CanUseOn(CActor* attacker_, IGameObj* target_) const
{
    const CActor* player = FreezingAsActor(target_);
    IActorItemHost* items = FreezingItems(attacker_);
    if (!attacker_ || !player || player->status.category != kActorPlayer || !items)
        return false;
    return !FreeItems(*items, *player).empty();
}

bool Freezing::Execute()
{
    TargetChosen();
    spec.effectId = kIceEffect;
    spec.seId = kFreezingIceSound;
    return true;
}

void Freezing::PickItems(CActor* target_)
{
    // Cleared ahead of the early returns, so a use that finds nothing does not leave the previous
    // use's items in the list.
    freezing_.clear();
    IActorItemHost* items = FreezingItems(attacker);
    if (!target_ || !items)
        return;
    std::vector<IItemImpl*> free = FreeItems(*items, *target_);
    if (free.empty())
        return;
    // Shuffling positions instead of items keeps each item from being picked twice. With five free
    // items, a count of 2 and the order 3, 0, 4, 1, 2, items 3 and 0 are taken.
    std::vector<std::int32_t> order(free.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::int32_t>(i);
    // Without a map the order stays that of the inventory.
    if (map)
        map->ShuffleIndices(order);
    // The floor of 0 matters because a negative count would turn into a huge size_t below; the min
    // then caps the count at the items there are.
    const std::int32_t wanted = std::max(CountLettyInSight(*this) > 0 ? countWithLetty : count, 0);
    const std::size_t taken = std::min(static_cast<std::size_t>(wanted), free.size());
    for (std::size_t i = 0; i < taken; ++i)
        freezing_.push_back(free[static_cast<std::size_t>(order[i])]);
}

void Freezing::PresentAnimated()
{
    CActor* victim = FreezingAsActor(target);
    IActorItemHost* items = FreezingItems(attacker);
    if (!attacker || !items || !commands)
        return;
    // The picking happens now, while the queue is built, so the steps below can be made per item.
    PickItems(victim);
    AddFaceStep(attacker, target, 0);
    AppendHitEffect(attacker, commands, kFreezingCastEffect, 0);
    AddAttackAnimSteps(attacker, true, kLungeMotion, -1, kLungeTime);
    AddDamageStep(victim, kHitTime);
    AppendSkillEffect(target, kHitTime);
    for (IItemImpl* item : freezing_) {
        // The call finds the item again by its serial: it may be gone by then.
        const std::int32_t serial = items->Serial(item);
        // The command keeps the raw host pointer until it runs, so the item host must outlive the
        // queue.
        commands->AddCommand(new CCmdCallFunction(new ObjectCall({}, {}, [items, serial](IGameObj*, IGameObj*) {
                                                      if (IItemImpl* found = items->FindBySerial(serial))
                                                          items->FreezeItem(found);
                                                  }),
                                                  kFreezeTime));
        // The text is built now, while the item pointer is still good; it shares kFreezeTime with
        // the freeze so that both come together.
        AddLogMessage(FrozeText(*attacker, *items, item), kFreezeTime, 0);
    }
    commands->AddCommand(new CCmdIdleAnim(target, kFreezeTime));
}

void Freezing::ApplyEffect()
{
    IActorItemHost* items = FreezingItems(attacker);
    if (!attacker || !items)
        return;
    // A target that is not an actor arrives as null and leaves the list empty, so the loop below
    // does nothing.
    PickItems(FreezingAsActor(target));
    FaceTarget(attacker, target, true);
    // No check of run is needed here: FreezingItems returned a host, which it does only when the
    // attacker has a run.
    IMessageWindow* log = attacker->run->messages;
    for (IItemImpl* item : freezing_) {
        items->FreezeItem(item);
        if (log)
            log->AddMessage(FrozeText(*attacker, *items, item), 0);
    }
}
