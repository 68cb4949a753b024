/*
 * Picks some of the target's loose items at random and sends them away. Execute makes the choice
 * and keeps it in loot_, with protected_ telling a guarded target from one with nothing to take;
 * PresentAnimated and ApplyEffect read both, so Execute has to come first. The animated path plays
 * a timeline and moves the items in timed steps, the other moves them on the spot. Both end in the
 * static SendAway, which picks a later floor or a cell on this one.
 */
#include "characters/thieves/StealItem.h"

#include "characters/CharacterKit.h"
#include "characters/thieves/ItemSkillSteps.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "items/CDungeonItemManager.h"
#include "items/IItemImpl.h"
#include "items/ItemHandle.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kLooseCategories = 0x3FF; // Weapon to Other
constexpr std::int32_t kStealItemGuardSteal = 51;
constexpr std::int32_t kStealItemChargeEffect = 72, kGapEffect = 186;
constexpr std::uint32_t kNoTreasureRoom = 8;
constexpr float kOpenTime = 4.0f / 15.0f, kStep = 1.0f / 30.0f;
const char* const kOpened = "%sは、スキマを開いた！";
const char* const kStealItemGuarded = "防犯印の効果で、アイテムを吸われなかった！";
const char* const kStealItemNothing = "吸い込めるアイテムがなかった！";
const char* const kSwallowed = "%sがスキマに吸い込まれた！";

/// How far ahead her gap reaches, and how many items it takes: max(rank - 1, 1).
std::int32_t Reach(const CActor& user) { return std::max<std::int32_t>(user.status.rank - 1, 1); }

} // namespace

StealItem::StealItem(CDungeonMap* map_) : CSkillAttack(map_)
{
    choiceWeight = 20;
    rangeType = 0;
    reach = 1;
}

bool StealItem::Execute()
{
    CollectTargets();
    // Cleared on every run, before the early returns, so a refused attempt cannot show the loot of
    // the last one.
    loot_.clear();
    protected_ = 0;
    const CActor* victim = CharacterKit::AsActor(target);
    std::vector<IItemImpl*> loose;
    if (!attacker || !victim || !victim->CollectItemsByCategory(loose, kLooseCategories))
        return true;
    if (ItemSkillSteps::Wears(*victim, kStealItemGuardSteal, 1)) {
        protected_ = 1;
        return true;
    }
    // Shuffling indices and taking the first k gives k different entries: with 5 loose items at
    // rank 4, k is min(5, 3) = 3. Without a map the collected order stands.
    std::vector<std::int32_t> order;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(loose.size()); ++i)
        order.push_back(i);
    if (map)
        map->ShuffleIndices(order);
    const std::size_t k = std::min<std::size_t>(loose.size(), static_cast<std::size_t>(Reach(*attacker)));
    for (std::size_t i = 0; i < k; ++i)
        loot_.push_back(loose[static_cast<std::size_t>(order[i])]);
    return true;
}

const char* StealItem::EmptyLine() const { return protected_ ? kStealItemGuarded : kStealItemNothing; }

void StealItem::SendAway(IItemImpl* item, float delay)
{
    if (attacker)
        SendAway(*attacker, map, item, delay);
}

void StealItem::SendAway(CActor& thief, CDungeonMap* map, IItemImpl* item, float delay)
{
    if (!item || !map)
        return;
    const std::int32_t here = map->Host().FloorIndex();
    const DungeonDescription* description = map->GetDescription();
    // A FloorCount of 10 makes 9 the last index: from floor 7 at rank 4 the item goes to min(7 +
    // 3, 9) = 9, while from floor 9 it can go no further and drops here. Without a description the
    // current floor counts as the last.
    const std::int32_t last = description ? std::max(description->Dungeon.FloorCount - 1, here) : here;
    const std::int32_t destination = std::min(here + Reach(thief), last);
    if (destination != here) {
        if (CDungeonItemManager* registry = ItemRegistry())
            registry->KeepAside(item, destination);
        return;
    }
    GridPoint cell;
    ActionMakers* actions = thief.run ? thief.run->actions : nullptr;
    if (actions && map->FindRandomRoomPosition(cell, nullptr, kNoTreasureRoom))
        actions->dropItem(cell, item, delay);
}

float StealItem::OpenGap(float time)
{
    // The same length comes back when no effect can be shown, so the caller's closing time does
    // not change.
    if (!attacker || !target || !commands || !map)
        return kGapSeconds;
    CGameObjManager& objects = attacker->Manager();
    CEffect* gap = HitSteps::CreateCellEffect(objects, kGapEffect, target->cell, {1.5f, 0.0f}, {50.0f, -105.0f});
    if (!gap)
        return kGapSeconds;
    const float end = time + kGapSeconds;
    commands->AddCommand(new CCmdPlayEffect(&objects, gap, nullptr, false, time, end));
    // The scaling steps hold a handle, not the effect itself, and do nothing if the effect is gone
    // by then.
    const GameObjHandle handle(&map->Host(), gap);
    auto scaleAt = [&](float at, std::int32_t i) {
        const float s = static_cast<float>(i) / 10.0f;
        // A smooth step, slow at both ends: i = 0 gives 0, i = 5 gives 0.75 and i = 10 the full
        // 1.5.
        const float height = 1.5f * s * s * (3.0f - 2.0f * s);
        commands->AddCommand(new CCmdCallFunction(
            new ObjectCall(handle, {}, [height](IGameObj* effect, IGameObj*) {
                if (effect)
                    effect->SetScale(1.5f, height);
            }),
            at));
    };
    // Opens over the first 0.3 seconds up to i = 9; the closing loop begins at full height a third
    // of a second before the end and counts down to i = 1.
    for (std::int32_t i = 0; i <= 9; ++i)
        scaleAt(time + static_cast<float>(i) * kStep, i);
    for (std::int32_t i = 10; i >= 1; --i)
        scaleAt(end - static_cast<float>(i) * kStep, i);
    return kGapSeconds;
}

void StealItem::PresentAnimated()
{
    CActor* victim = CharacterKit::AsActor(target);
    if (!attacker || !victim || !commands)
        return;
    AddFaceStep(attacker, victim, 0);
    AppendHitEffect(attacker, attacker, commands, kStealItemChargeEffect, 0);
    AddLogMessage(CharacterKit::Line(kOpened, attacker), kOpenTime, 0);
    commands->AddCommand(new CCmdPlayAnim(attacker, kOpenRow, false, kOpenTime));
    // The gap opens only when the opening animation has run its length; the swallowing and the
    // closing are timed from here.
    const float opened = kOpenTime + attacker->GetMotionDuration(kOpenRow);
    commands->AddCommand(new CCmdPlayAnim(attacker, kHoldRow, false, opened));
    const float closed = opened + OpenGap(opened);
    if (loot_.empty()) {
        AddLogMessage(EmptyLine(), opened, 0);
    } else {
        AddDamageStep(victim, opened);
        AddFaceStep(victim, attacker, opened);
        for (IItemImpl* item : loot_) {
            AddLogMessage(TimedSteps::Format(kSwallowed, ItemSkillSteps::Name(item).c_str()), opened, 0);
            // The step captures the map and an item handle instead of this; if the handle gives
            // null by then, SendAway returns without doing anything.
            ItemSkillSteps::UserCall(*this, true, opened, [floor = map, loot = ItemHandle(item)](CActor& thief) {
                SendAway(thief, floor, loot.Get(), 0);
            });
        }
    }
    commands->AddCommand(new CCmdIdleAnim(attacker, closed));
    commands->AddCommand(new CCmdIdleAnim(victim, closed));
}

void StealItem::ApplyEffect()
{
    CActor* victim = CharacterKit::AsActor(target);
    if (!attacker || !victim)
        return;
    FaceTarget(attacker, victim, true);
    TimedSteps::LogNow(attacker, CharacterKit::Line(kOpened, attacker));
    if (loot_.empty()) {
        TimedSteps::LogNow(attacker, EmptyLine());
        return;
    }
    FaceTarget(victim, attacker);
    for (IItemImpl* item : loot_) {
        TimedSteps::LogNow(attacker, TimedSteps::Format(kSwallowed, ItemSkillSteps::Name(item).c_str()));
        SendAway(item, 0);
    }
}
