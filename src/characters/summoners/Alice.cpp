/*
 * Builds a strike and a doll summon for Alice and her dolls, and answers some survived hits with a
 * summon. That answer takes two stages: OnHit only queues a reaction with the turn system, and
 * React later starts the attack.
 */
#include "characters/summoners/Alice.h"

#include "app/eActorType.h"
#include "characters/CharacterKit.h"
#include "characters/summoners/SummonDoll.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/actors/ReactionInfo.h"
#include "game/attacks/CStrikeAttack.h"
#include "game/actors/ITurnHooks.h"

namespace {

constexpr std::int32_t kAlice = static_cast<std::int32_t>(eActorType::Alice);
constexpr std::int32_t kSummonEntry = 1;
constexpr std::int32_t kReactionPercent = 20;
constexpr std::int32_t kAliceStatHp = 1;

} // namespace

void Alice::BuildAttacks()
{
    CActor& owner = Owner();
    const bool alice = owner.status.type == kAlice;
    if (alice)
        CharacterKit::AddRaces(owner, RaceBit(RaceMagician));
    // The list is emptied first so that the strike lands at index 0 and the summon at 1, the
    // places AttackWithChoosable and OnHit read.
    ClearAttacks();
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    auto summon = std::make_unique<SummonDoll>(Map());
    if (!alice)
        summon->choiceWeight = 0; // a doll summons only when it is hit
    attacks.push_back(std::move(summon));
}

bool Alice::AttackWithChoosable(IActorImpl& behaviour)
{
    if (behaviour.method && !behaviour.method->CanChoose(&behaviour.Owner()))
        behaviour.method = behaviour.GetAttack(0);
    // The qualified call skips the override; a plain Attack() on an Alice would lead back here
    // without end.
    return behaviour.IActorImpl::Attack();
}

bool Alice::Attack()
{
    return AttackWithChoosable(*this);
}

void Alice::OnHit(DamageResult& result, const DamageRequest& request)
{
    CActor& owner = Owner();
    // The hit must leave HP over: at 10 HP a loss of 9 can trigger the summon, a loss of 10
    // cannot.
    if (!result.hit || request.stat != kAliceStatHp || !CharacterKit::IsAbleEnemy(owner) ||
        result.lost >= owner.status.hp)
        return;
    if (!owner.run || !owner.run->turns || !CharacterKit::RollReaction(owner, kReactionPercent))
        return;
    ReactionInfo reaction;
    reaction.reactor = &owner;
    reaction.other = request.source;
    reaction.kind = ReactionInfo::kBehaviour;
    reaction.value = 0;
    reaction.method = GetAttack(kSummonEntry);
    owner.run->turns->AddReaction(reaction);
}

bool Alice::React(const ReactionInfo& reaction)
{
    CActor& owner = Owner();
    // Tested now and not when queued, as the surroundings may have changed in between.
    if (!reaction.method || !reaction.method->CanChoose(&owner) || !owner.run || !owner.run->actions)
        return false;
    // The summon needs no target: one hit by nobody (a trap) calls its doll all the same.
    IGameObj* against = reaction.other ? static_cast<IGameObj*>(reaction.other) : &owner;
    return owner.run->actions->attack(&owner, against, reaction.method, false);
}
