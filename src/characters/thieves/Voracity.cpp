/*
 * Takes a random food from the player, destroys it and lets its kind decide what follows: death
 * for the eater, or sleep. Present picks the meal and tests the guard once, then hands both to
 * PresentShown, which queues timed steps, or to ApplyUnseen, which acts at once. The two go
 * through the same cases in the same order: guarded or no food, burnt waffle, other food. A change
 * to one outcome has to be made in both.
 */
#include "characters/thieves/Voracity.h"

#include "characters/CharacterKit.h"
#include "characters/thieves/ItemSkillSteps.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/CounterCondition.h"
#include "game/actors/IActorItemHost.h"
#include "game/attacks/CSkillAttack.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdAttackAnim.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCommandController.h"
#include "game/commands/GameObjHandle.h"
#include "game/turns/HitSteps.h"
#include "game/actors/ITurnHooks.h"
#include "items/CDungeonItemManager.h"
#include "items/IItemImpl.h"
#include "items/kinds/CFoodImpl.h"

namespace {

constexpr std::int32_t kVoracityGuardSteal = 51;
constexpr std::int32_t kVoracityChargeEffect = 72, kRotEffect = 108, kMealEffect = 22;
constexpr std::int32_t kRotSe = 102, kMealSe = 9;
// The bite lands 0.2 seconds after the swing, at about 0.467; the rot or the sleep follows at
// about 0.667.
constexpr float kVoracitySwing = 4.0f / 15.0f, kBite = kVoracitySwing + 0.2f, kAfter = 0.2f, kVoracityTargetIdle = 0.3f;
const char* const kVoracityGuarded = "%sは%sからアイテムを奪えなかった。";
const char* const kNoFood = "%sは%sのポケットをあさった。\nしかし、ワッフルは見つからなかった。";
const char* const kAteRotten = "%sは%sを奪い取ってたべた！\nしかし、ワッフルは腐っていた！";
const char* const kAte = "%sは%sを奪い取ってたべた！";
const char* const kTurnedBack = "呪詛返しが発動した！";

IItemImpl* PickMeal(const CActor& target)
{
    // Anyone but the player yields no meal, so against others the attack ends in the guarded or
    // the no-food line.
    if (target.status.category != kActorPlayer || !target.run || !target.run->items)
        return nullptr;
    std::vector<IItemImpl*> food;
    for (IItemImpl* item : target.run->items->InventoryItems(target))
        if (item && item->GetCategory() == Food)
            food.push_back(item);
    // The empty test also keeps the modulo below from dividing by zero. With 3 foods and a draw of
    // 7 the second is taken, as 7 % 3 = 1.
    Kavra::Random::IKavraRandomGenerator* random = target.run->random;
    if (food.empty() || !random)
        return nullptr;
    return food[random->Next() % food.size()];
}

bool IsRotten(const IItemImpl& meal) { return meal.GetKind() == kBurntWaffle; }

/// Who sleeps the meal off: the holder of the robbed player's curse-reflection talisman turns
/// the sleep from her to itself; otherwise she does.
CActor& Sleeper(CActor& eater, const CActor& robbed)
{
    CActor* holder = CurseReflectionTarget;
    // With no holder, or when the holder is the robbed player or the eater, the sleep stays with
    // the eater.
    const bool turned = robbed.status.category == kActorPlayer && holder && holder != &robbed && holder != &eater;
    return turned ? *holder : eater;
}

/// The sleep request's flags: a sleep turned to the holder carries the redirect mark, so its
/// result tells the talisman's line.
std::uint16_t SleepFlags(const CActor& sleeper, const CActor& eater)
{
    return &sleeper == &eater ? 0 : DamageResult::kRedirected;
}

void Eat(IItemImpl& meal)
{
    // The meal must not be used after this, so callers copy its name first.
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->DestroyItem(&meal, false);
}

/// Her death by the rotten waffle: killer the robbed target, cause kind 1, cause id 162.
void QueueRottenDeath(CActor& user, CActor* robbed, float time, bool visible)
{
    if (user.run && user.run->turns)
        user.run->turns->AddDeadInfo(
            CharacterKit::SpecialDeath(&user, robbed, Voracity::kTypeId, visible ? 1 : 0, time));
}

} // namespace

Voracity::Voracity(CDungeonMap* map_) : CAttackMethod(map_)
{
    choiceWeight = 20;
    rangeType = 0;
    reach = 1;
    flags = kNoPassTest;
}

void Voracity::Present()
{
    CActor* victim = CharacterKit::AsActor(target);
    if (!attacker || !victim)
        return;
    IItemImpl* meal = PickMeal(*victim);
    // Tested apart from the meal, because the guarded line wins even when there is no food to
    // take.
    const bool guarded = ItemSkillSteps::Wears(*victim, kVoracityGuardSteal);
    if (visibleToPlayer && commands)
        PresentShown(meal, guarded);
    else
        ApplyUnseen(meal, guarded);
}

void Voracity::PresentShown(IItemImpl* meal, bool guarded)
{
    // Present has already checked attacker, victim and commands, so they are used here without a
    // test.
    CActor& user = *attacker;
    CActor& victim = *CharacterKit::AsActor(target);
    FaceTarget(&user, &victim, true);
    AddInterruptStep(&victim, 0);
    CSkillAttack::AppendHitEffect(&user, &user, commands, kVoracityChargeEffect, 0);
    commands->AddCommand(new CCmdAttackAnim(&user, false, kVoracitySwing));
    AddDamageStep(&victim, kBite);
    commands->AddCommand(new CCmdIdleAnim(&victim, kBite + kVoracityTargetIdle));
    if (guarded || !meal) {
        commands->AddCommand(new CCmdIdleAnim(&user, kBite + kAfter));
        AddLogMessage(CharacterKit::Line(guarded ? kVoracityGuarded : kNoFood, &user, &victim), kBite, 0);
        return;
    }
    const std::string mealName = ItemSkillSteps::Name(meal);
    if (IsRotten(*meal)) {
        const float at = kBite + kAfter;
        ItemSkillSteps::PlayCellEffect(*this, kRotEffect, user.cell, {1.5f, 1.5f}, {50.0f, -110.0f}, at);
        commands->AddCommand(new CCmdDamageAnim(&user, false, at));
        TimedSteps::Sound(*this, kRotSe, at);
        AddLogMessage(TimedSteps::Format(kAteRotten, user.GetName(), mealName.c_str()), at, 0);
        // The robbed target is held by handle, as the death step runs later and looks it up again
        // to name the killer.
        const GameObjHandle robbed(map ? &map->Host() : nullptr, &victim);
        ItemSkillSteps::UserCall(*this, true, at, [robbed, at](CActor& eater) {
            QueueRottenDeath(eater, CharacterKit::AsActor(robbed.Get()), at, true);
        });
        ItemSkillSteps::ItemCall(*this, true, meal, at, Eat);
        return;
    }
    ItemSkillSteps::PlayCellEffect(*this, kMealEffect, victim.cell, {1.5f, 1.5f}, {50.0f, -10.0f}, kBite);
    TimedSteps::Sound(*this, kMealSe, kBite);
    AddLogMessage(TimedSteps::Format(kAte, user.GetName(), mealName.c_str()), kBite, 0);
    CActor& sleeper = Sleeper(user, victim);
    // The robbed target is the source of the sleep, whoever sleeps. The sleep comes kAfter past
    // the bite, while the meal goes at the bite itself, though its step is added last.
    HitSteps::AddConditionSteps(*commands, &victim, sleeper, 1, kTypeId, Sleep, -1, kBite + kAfter, false,
                                SleepFlags(sleeper, user));
    ItemSkillSteps::ItemCall(*this, true, meal, kBite, Eat);
}

void Voracity::ApplyUnseen(IItemImpl* meal, bool guarded)
{
    CActor& user = *attacker;
    CActor& victim = *CharacterKit::AsActor(target);
    if (guarded || !meal) {
        TimedSteps::LogNow(&user, CharacterKit::Line(guarded ? kVoracityGuarded : kNoFood, &user, &victim));
        return;
    }
    const std::string mealName = ItemSkillSteps::Name(meal);
    if (IsRotten(*meal)) {
        // Time 0 and not visible, as there is no timeline to wait for on this path.
        QueueRottenDeath(user, &victim, 0, false);
        TimedSteps::LogNow(&user, TimedSteps::Format(kAteRotten, user.GetName(), mealName.c_str()));
        Eat(*meal);
        return;
    }
    CActor& sleeper = Sleeper(user, victim);
    // Request and result are filled in by hand because no command list carries the sleep here;
    // both must name the same source and sleeper.
    DamageRequest request = CharacterKit::ConditionRequest(&victim, &sleeper, Sleep, -1);
    request.hitKind = 1;
    request.conditionFlags = SleepFlags(sleeper, user);
    DamageResult result;
    result.source = &victim;
    result.target = &sleeper;
    result.hit = 1;
    result.attackTypeId = kTypeId;
    // The hit is settled before any line is logged: the turned-back line below depends on
    // result.hit and the redirect flag as they stand afterwards, so a sleep that did not take
    // shows no such line.
    sleeper.ReceiveHit(result, request);
    ApplyResult(result.target, result);
    TimedSteps::LogNow(&user, TimedSteps::Format(kAte, user.GetName(), mealName.c_str()));
    if (result.hit && (result.flags & DamageResult::kRedirected))
        TimedSteps::LogNow(&user, kTurnedBack);
    Eat(*meal);
}
