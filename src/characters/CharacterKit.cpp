/*
 * Helpers shared by character and attack code: they set conditions, terrain entries and standing
 * motions on an actor, hand attacks to the run's action maker, and build hit requests, death
 * records and log lines. They keep no state of their own and work on the actor or behaviour passed
 * in. Those that need the run's actions, turn hooks or random generator check for them and do
 * nothing, or report false, when they are absent.
 */
#include "characters/CharacterKit.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapTypes.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/DeadInfo.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/ReactionInfo.h"
#include "game/actors/IActorImpl.h"
#include "game/attacks/CAttackMethod.h"
#include "game/attacks/TimedSteps.h"
#include "game/objects/CGameObjManager.h"
#include "game/commands/IMessageWindow.h"
#include "game/turns/HitSteps.h"
#include "game/actors/ITurnHooks.h"

#include <vector>

namespace {

constexpr std::int32_t kTerrainDeathCause = 13;
constexpr std::int32_t kSpecialHitCause = 1;
constexpr std::int32_t kConditionHit = 6;

// Returns a reference into the actor's own table, so callers change the entry in place. An entry
// holds a cost together with the kPassDiagonalBit flag.
std::int32_t& Entry(CActor& owner, TerrainClass terrain)
{
    return owner.passability[static_cast<std::size_t>(terrain)];
}

} // namespace

namespace CharacterKit {

void AddRaces(CActor& owner, std::uint32_t raceBits) { owner.status.raceBits |= raceBits; }

void SetPermanentCondition(CActor& owner, eConditionType kind)
{
    owner.conditions.SetCondition(kind, -1);
    // The flag is set only if the condition really took hold; otherwise an inactive slot would be
    // marked permanent.
    if (owner.conditions.IsActive(kind))
        owner.conditions.slots[static_cast<std::size_t>(kind)].flags |= kConditionPermanent;
}

void RemovePermanentCondition(CActor& owner, eConditionType kind)
{
    owner.conditions.RemoveCondition(kind);
    // Cleared by hand so that a later, ordinary condition in the same slot does not inherit
    // permanence.
    owner.conditions.slots[static_cast<std::size_t>(kind)].flags &= static_cast<std::uint8_t>(~kConditionPermanent);
}

void AllowWater(CActor& owner)
{
    std::int32_t& water = Entry(owner, TerrainWater);
    // The diagonal flag is kept, while whatever cost stood here is replaced by 1.
    water = static_cast<std::int32_t>((static_cast<std::uint32_t>(water) & kPassDiagonalBit) | 1u);
}

void KeepToWater(CActor& owner)
{
    // Writing a plain 0 clears the diagonal flag along with the cost, unlike SetTerrainCost, which
    // keeps it. Water is opened afterwards.
    for (TerrainClass terrain : {TerrainFloor, TerrainWall, TerrainHardWall, TerrainBlocked, TerrainFire,
                                 TerrainFloorNextToWater, TerrainFloorNextToFire})
        Entry(owner, terrain) = 0;
    AllowWater(owner);
}

void SetTerrainCost(CActor& owner, TerrainClass terrain, std::int32_t cost)
{
    std::int32_t& entry = Entry(owner, terrain);
    // The cost is masked as well, so no value passed in can switch the diagonal flag on or off.
    entry = static_cast<std::int32_t>((static_cast<std::uint32_t>(entry) & kPassDiagonalBit) |
                                      (static_cast<std::uint32_t>(cost) & ~kPassDiagonalBit));
}

void SetStandingFrameRate(CActor& owner, std::uint8_t framesPerSecond)
{
    for (std::int32_t facing = 0; facing < 8; ++facing)
        owner.motions[static_cast<std::size_t>(kMotionStand + facing)].framesPerSecond = framesPerSecond;
}

void SetEightPictureStandingRows(CActor& owner, std::uint8_t framesPerSecond)
{
    constexpr std::int32_t kFrames = 8;
    for (std::int32_t facing = 0; facing < 8; ++facing) {
        std::vector<std::int32_t> pictures;
        // Pictures are numbered in blocks of eight per facing: facing 2 takes 16 to 23, and facing
        // 7 ends at 63.
        for (std::int32_t n = 0; n < kFrames; ++n)
            pictures.push_back(kFrames * facing + n);
        owner.motions[static_cast<std::size_t>(kMotionStand + facing)] = MakeMotionRow(-1, framesPerSecond, pictures);
    }
}

// An actor without a behaviour counts as not able.
bool IsAbleEnemy(const CActor& owner)
{
    const IActorImpl* behaviour = owner.GetBehaviour();
    return behaviour && !behaviour->MustUseNormalAttack();
}

bool ReadyToAttack(IActorImpl& behaviour)
{
    // The first attack in the list serves as the normal one. It replaces the chosen method when
    // there is no target or the behaviour must use it; otherwise the earlier choice stands. With
    // an empty list the method is left as it was, and the range test below still needs both a
    // target and a method.
    if (!behaviour.attacks.empty() && (!behaviour.target || behaviour.MustUseNormalAttack()))
        behaviour.method = behaviour.attacks[0].get();
    return behaviour.target && behaviour.method &&
           CAttackMethod::IsInRange(&behaviour.Owner(), behaviour.target->target, *behaviour.method);
}

void QueueAttack(IActorImpl& behaviour, IGameObj* target, CAttackMethod* method)
{
    CActor& owner = behaviour.Owner();
    if (owner.run && owner.run->actions)
        owner.run->actions->attack(&owner, target, method, false);
}

bool QueueCounter(CActor& owner, const ReactionInfo& reaction)
{
    if (!reaction.other || !reaction.method || !owner.run || !owner.run->actions)
        return false;
    // The last argument is true here and false in QueueAttack, which is how the action maker tells
    // a counter from an ordinary attack. Its answer is passed on to the caller.
    return owner.run->actions->attack(&owner, reaction.other, reaction.method, true);
}

bool RollReaction(const CActor& owner, std::int32_t percent)
{
    // Checked before the roll, so an unhinged actor reacts even at 0 percent or without a random
    // generator, and no random number is used up.
    if (owner.conditions.IsActive(Unhinged))
        return true;
    Kavra::Random::IKavraRandomGenerator* random = owner.run ? owner.run->random : nullptr;
    // At 25 percent the rolls 1 to 25 succeed; 0 never does and 100 always does. No generator
    // means no reaction.
    return random && random->NextIntRange(1, 100) <= percent;
}

void QueueTerrainDeath(CActor& victim)
{
    if (!victim.run || !victim.run->turns)
        return;
    DeadInfo death;
    death.victim = &victim;
    death.killer = nullptr;
    death.time = 0.0f;
    const CDungeonMap* map = victim.Manager().GetMap();
    // Visibility is judged from the victim's cell at the time of queuing; without a map the death
    // counts as unseen.
    death.visible = map && map->IsTileVisible(&victim, victim.cell) ? 1 : 0;
    death.causeKind = kTerrainDeathCause;
    death.causeId = -1;
    death.givesExperience = 1;
    death.certain = 0;
    victim.run->turns->AddDeadInfo(death);
}

// Describes a hit that brings a condition for the given turns. The amount lost is not set here and
// keeps the request's default.
DamageRequest ConditionRequest(CActor* source, IGameObj* target, std::int32_t condition, std::int16_t turns)
{
    DamageRequest request;
    request.source = source;
    request.target = target;
    request.hitKind = kSpecialHitCause;
    request.damageKind = kConditionHit;
    request.stat = 0;
    request.conditionKind = condition;
    request.turns = turns;
    return request;
}

// Only fills in the record; the caller queues it, either at once as QueueDeathIfDown does or
// through a timed step.
DeadInfo SpecialDeath(CActor* victim, CActor* killer, std::int32_t typeId, std::uint8_t visible, float time,
                      std::int32_t causeKind)
{
    DeadInfo death;
    death.victim = victim;
    death.killer = killer;
    death.time = time;
    death.visible = visible;
    death.causeKind = causeKind;
    death.causeId = typeId;
    death.givesExperience = 1;
    death.certain = 0;
    return death;
}

bool QueueDeathIfDown(CActor& victim, CActor* killer, std::int32_t typeId, float time, std::int32_t causeKind,
                      bool visible)
{
    // Call this after the damage has been applied, since it looks at the HP left. False can also
    // mean that there were no turn hooks to take the death, so it does not prove that the victim
    // still stands.
    if (victim.status.hp != 0 || !victim.run || !victim.run->turns)
        return false;
    victim.run->turns->AddDeadInfo(SpecialDeath(&victim, killer, typeId, visible ? 1 : 0, time, causeKind));
    return true;
}

std::string Line(const char* format, const IGameObj* first, const IGameObj* second, std::int32_t number)
{
    // A missing object or name becomes an empty string, so the formatter is not handed a null
    // pointer. The arguments come in a fixed order, first name, second name, number, and the
    // format must use them in that order; a line with a single %s takes just the first.
    const auto name = [](const IGameObj* object) {
        return object && object->GetName() ? object->GetName() : "";
    };
    return TimedSteps::Format(format, name(first), name(second), number);
}

CActor* AsActor(IGameObj* object)
{
    // The type tag is checked before the static_cast, which makes the cast valid; null or another
    // kind of object gives null.
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

} // namespace CharacterKit
