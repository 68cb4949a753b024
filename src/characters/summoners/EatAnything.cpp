/*
 * Execute draws one unequipped item of the target into meal, and PresentAnimated (timed commands)
 * or ApplyEffect (at once) then consumes it. Both check the guard first, build the log text and
 * the cake test while meal still points at the item, then call Swallow and clear meal. A cake
 * leads to the attacker's special death; another meal, or none, leads to Recover. Swallow and
 * Recover are static and take the user as an argument, so the heal can run later from a callback
 * that holds nothing of this object.
 */
#include "characters/summoners/EatAnything.h"

#include "characters/CharacterKit.h"
#include "characters/summoners/Yoshika.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/actors/IActorItemHost.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCommandController.h"
#include "game/commands/GameObjHandle.h"
#include "game/objects/CEffect.h"
#include "game/turns/HitSteps.h"
#include "items/CInventory.h"
#include "items/ItemTypes.h"

#include <vector>

namespace {

constexpr std::int32_t kTypeId = 165;
constexpr std::int32_t kEatAnythingGuardSteal = 51;
constexpr std::int32_t kEatAnythingCastEffect = 72;
constexpr std::int32_t kPotionEffect = 155;
constexpr std::int32_t kLungeRow = 8;
constexpr std::int32_t kLungeSound = 8;
constexpr float kEatAnythingLunge = 4.0f / 15.0f;
constexpr float kAfterLunge = 0.4f;
constexpr float kHealDelay = 0.5f;
const char* const kGuardedLine = "%sは、%sからアイテムを奪い取ることが出来なかった。";
const char* const kSwallowLine = "%sは%sを丸のみしてしまった！";

// An actor without a run or an item host gives an empty list, which CanUseOn takes as nothing to
// eat and Execute as no meal.
std::vector<IItemImpl*> UnequippedItems(CActor& actor)
{
    std::vector<IItemImpl*> found;
    IActorItemHost* items = actor.run ? actor.run->items : nullptr;
    if (!items)
        return found;
    for (IItemImpl* item : items->InventoryItems(actor))
        if (item && !items->IsEquipped(item))
            found.push_back(item);
    return found;
}

Yoshika* BehaviourOf(const CActor& actor)
{
    return dynamic_cast<Yoshika*>(actor.GetBehaviour());
}

// A null item is no cake, so an attack that found no meal goes down the healing path.
bool IsCake(const CActor& user, const IItemImpl* item)
{
    IActorItemHost* items = user.run ? user.run->items : nullptr;
    return item && items && items->Category(item) == Food && items->Kind(item) == EatAnything::kEchigoShortKind;
}

// The name is read through the item itself, so this has to be called before Swallow, which may
// destroy it.
std::string SwallowText(const CActor* user, const IItemImpl* meal)
{
    IActorItemHost* items = user && user->run ? user->run->items : nullptr;
    const std::string name = items && meal ? items->DisplayName(meal) : std::string();
    return TimedSteps::Format(kSwallowLine, user && user->GetName() ? user->GetName() : "", name.c_str());
}

} // namespace

EatAnything::EatAnything(CDungeonMap* map_) : CSkillAttack(map_)
{
    choiceWeight = 10;
    rangeType = 0;
    reach = 1;
}

// The rank counts from zero and caps how many items may be held before this stops being chosen:
// rank 0 never passes, rank 2 passes with 0 or 1 items held and fails with 2. Swallow applies its
// own, separate limit.
bool EatAnything::CanChoose(IGameObj* object) const
{
    const CActor* owner = CharacterKit::AsActor(object);
    if (!owner || owner->status.hp >= owner->status.GetMaxHp())
        return false;
    const Yoshika* yoshika = BehaviourOf(*owner);
    const CInventory* stomach = yoshika ? yoshika->Stomach() : nullptr;
    const std::int32_t rankIndex = owner->status.rank;
    return stomach ? stomach->Count() < rankIndex : rankIndex > 0;
}

bool EatAnything::CanUseOn(CActor* user, IGameObj* object) const
{
    CActor* victim = CharacterKit::AsActor(object);
    return user && victim && victim->status.category == kActorPlayer && !UnequippedItems(*victim).empty();
}

bool EatAnything::Execute()
{
    // Cleared first, so that a pointer from an earlier use cannot survive when no item is drawn
    // this time.
    meal = nullptr;
    CActor* victim = CharacterKit::AsActor(target);
    Kavra::Random::IKavraRandomGenerator* random = attacker && attacker->run ? attacker->run->random : nullptr;
    if (victim && random) {
        const std::vector<IItemImpl*> found = UnequippedItems(*victim);
        // The test also keeps the modulo from dividing by zero. With 3 items, a draw of 7 gives 7
        // % 3 = 1, the second item.
        if (!found.empty())
            meal = found[random->Next() % found.size()];
    }
    return TargetChosen();
}

bool EatAnything::TargetGuarded() const
{
    const CActor* victim = CharacterKit::AsActor(target);
    return victim && victim->CountOrb(kEatAnythingGuardSteal) > 0;
}

bool EatAnything::MealIsCake() const
{
    return attacker && IsCake(*attacker, meal);
}

void EatAnything::Swallow(CActor& user, IItemImpl* food)
{
    if (!food)
        return;
    if (IsCake(user, food)) {
        if (user.run && user.run->items)
            user.run->items->DestroyItem(food, true);
        return;
    }
    Yoshika* yoshika = BehaviourOf(user);
    CInventory* stomach = yoshika ? yoshika->Stomach() : nullptr;
    if (stomach && stomach->Count() < static_cast<std::int32_t>(CInventory::kMaxItems))
        stomach->Add(food);
}

void EatAnything::Recover(CActor& user)
{
    DamageRequest request;
    request.source = &user;
    request.target = &user;
    request.hitKind = 1;
    request.damageKind = 2;
    request.stat = 1;
    request.lost = 0;
    // Computed when the heal runs, so HP lost while the animation plays is made up too: maximum 80
    // and current 30 give 50.
    request.gained = user.status.GetMaxHp() - user.status.hp;
    request.conditionKind = -1;
    request.turns = -1;
    DamageResult result;
    result.hit = 1;
    result.attackTypeId = kTypeId;
    user.ReceiveHit(result, request);
    user.ApplyHitResult(result);
}

// The times build on the lunge: about 0.267 for the lunge and its line, 0.667 for the victim's
// return to idle and for the potion effect or the death, 0.767 for the heal.
void EatAnything::PresentAnimated()
{
    CActor* victim = CharacterKit::AsActor(target);
    if (!attacker || !commands || !victim)
        return;
    AppendHitEffect(attacker, commands, kEatAnythingCastEffect, 0);
    AddFaceStep(attacker, victim, kEatAnythingLunge);
    AddAttackAnimSteps(attacker, true, kLungeRow, kLungeSound, kEatAnythingLunge);
    if (TargetGuarded()) {
        AddLogMessage(CharacterKit::Line(kGuardedLine, attacker, victim), kEatAnythingLunge, 0);
        return;
    }
    AddLogMessage(SwallowText(attacker, meal), kEatAnythingLunge, 0);
    FaceTarget(victim, attacker);
    commands->AddCommand(new CCmdDamageAnim(victim, false, kEatAnythingLunge));
    commands->AddCommand(new CCmdIdleAnim(victim, kEatAnythingLunge + kAfterLunge));
    // The meal goes now, so that it is never held by a call that outlives it; the lunge shows it.
    const bool cake = MealIsCake();
    // The cake test has to come before this call, since a cake is destroyed here and its kind
    // could not be read afterwards.
    Swallow(*attacker, meal);
    meal = nullptr;
    const GameObjHandle user(map ? &map->Host() : nullptr, attacker);
    if (cake) {
        commands->AddCommand(new CCmdDamageAnim(attacker, false, kEatAnythingLunge + kAfterLunge));
        AppendSkillCallback(CharacterKit::SpecialDeath(attacker, victim, kTypeId, 1, kEatAnythingLunge + kAfterLunge),
                            kEatAnythingLunge + kAfterLunge);
        return;
    }
    if (CEffect* potion = HitSteps::CreateCellEffect(attacker->Manager(), kPotionEffect, attacker->cell, {2, 2}, {50, 0}))
        commands->AddCommand(new CCmdPlayOneShotEffect(potion, kEatAnythingLunge + kAfterLunge));
    // This runs after the method has returned, so the lambda captures nothing and gets the eater
    // through the handle; if that yields no actor, the heal is skipped.
    commands->AddCommand(new CCmdCallFunction(new ObjectCall(user, {}, [](IGameObj* eater, IGameObj*) {
        if (CActor* yoshika = CharacterKit::AsActor(eater))
            Recover(*yoshika);
    }), kEatAnythingLunge + kHealDelay));
}

void EatAnything::ApplyEffect()
{
    CActor* victim = CharacterKit::AsActor(target);
    if (!attacker || !victim)
        return;
    FaceTarget(attacker, victim, true);
    if (TargetGuarded()) {
        TimedSteps::LogNow(attacker, CharacterKit::Line(kGuardedLine, attacker, victim));
        return;
    }
    // The order is that of the animated path: text, cake test, swallow, and the outcome last.
    TimedSteps::LogNow(attacker, SwallowText(attacker, meal));
    const bool cake = MealIsCake();
    Swallow(*attacker, meal);
    meal = nullptr;
    if (cake)
        QueueDeath(CharacterKit::SpecialDeath(attacker, victim, kTypeId, 0));
    else
        Recover(*attacker);
}
