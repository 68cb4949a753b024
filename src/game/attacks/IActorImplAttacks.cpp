// The behaviour's attack list: choosing this turn's method, checking it can reach, and
// queueing the attack. It lives beside the attack methods it drives.
#include "game/actors/IActorImpl.h"

#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/attacks/CAttackMethod.h"
#include "game/objects/CGameObjManager.h"

#include <vector>

IActorImpl::IActorImpl(CActor& owner)
    : move(owner, owner.Manager().GetMap()), owner_(owner), map_(owner.Manager().GetMap())
{
}

IActorImpl::~IActorImpl() = default;

CAttackMethod* IActorImpl::GetAttack(std::int32_t index)
{
    return index >= 0 && index < static_cast<std::int32_t>(attacks.size()) ? attacks[static_cast<std::size_t>(index)].get()
                                                                           : nullptr;
}

std::int32_t IActorImpl::MethodTargetRange() const { return method ? method->targetRange : 0; }

void IActorImpl::ChooseAttack(std::int32_t turn, bool forceNormal)
{
    // The current method is kept until interval turns have passed. With an interval of 3 and a
    // choice on turn 10, turns 11 and 12 keep it and turn 13 chooses again.
    if (turn - lastChoice < interval)
        return;
    lastChoice = turn;
    if (attacks.empty())
        return;
    // Slot 0 is the normal attack; setting it first makes it the result of every early return
    // below.
    method = attacks[0].get();
    if (attacks.size() == 1 || forceNormal || MustUseNormalAttack())
        return;
    // Each special method that may be chosen now owns a band of its weight; the rest of 100
    // is the normal attack, unless the actor is Unhinged and draws only over the bands.
    std::vector<std::int32_t> bandEnds(attacks.size(), 0);
    // Weights 15 and 20 give the band ends 0, 15, 35: a roll of 1-15 takes slot 1, 16-35 slot 2
    // and 36-100 the normal attack. A method that may not be chosen repeats the previous end, so
    // no roll matches its band.
    std::int32_t sum = 0;
    for (std::size_t i = 1; i < attacks.size(); ++i) {
        if (attacks[i]->CanChoose(&owner_))
            sum += static_cast<std::uint8_t>(attacks[i]->choiceWeight);
        bandEnds[i] = sum;
    }
    // An Unhinged actor with no special to choose gets a range of 0 and keeps the normal attack
    // without a roll.
    const std::int32_t range = owner_.conditions.IsActive(Unhinged) ? sum : 100;
    Kavra::Random::IKavraRandomGenerator* random = owner_.run ? owner_.run->random : nullptr;
    if (range < 1 || !random)
        return;
    const std::int32_t d = random->NextIntRange(1, range);
    for (std::size_t i = 1; i < attacks.size(); ++i)
        if (d > bandEnds[i - 1] && d <= bandEnds[i]) {
            method = attacks[i].get();
            return;
        }
}

void IActorImpl::ValidateAttack()
{
    if (method && target && !attacks.empty() && !method->CanUseOn(&owner_, target->target))
        method = attacks[0].get();
}

// method points into the attacks list, so it must be reset together with it.
void IActorImpl::ClearAttacks()
{
    attacks.clear();
    lastChoice = kNoChoice;
    method = nullptr;
}

std::int32_t IActorImpl::CanAttackNow()
{
    if (!target || !method || !map_)
        return 0;
    // A range of 0 or less counts as 1.
    const std::int32_t range = method->targetRange > 0 ? method->targetRange : 1;
    if (!map_->IsInSightRange(owner_.cell, target->target->cell, range))
        return 0;
    return CAttackMethod::IsInRange(&owner_, target->target, *method) ? 1 : 0;
}

bool IActorImpl::Attack()
{
    if (!attacks.empty() && (!target || MustUseNormalAttack()))
        method = attacks[0].get();
    if (!target || !method || !CAttackMethod::IsInRange(&owner_, target->target, *method))
        return false;
    if (owner_.run && owner_.run->actions)
        owner_.run->actions->attack(&owner_, target->target, method, false);
    // Makes turn - lastChoice at least interval for any turn from 0 on, so the next ChooseAttack
    // picks afresh.
    lastChoice = -interval;
    return true;
}
