#include "characters/CharacterKit.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapTypes.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/IActorImpl.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/ITurnHooks.h"

namespace {

constexpr std::int32_t kTerrainDeathCause = 13;
constexpr std::int32_t kSpecialHitCause = 1;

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
    if (owner.conditions.IsActive(kind))
        owner.conditions.slots[static_cast<std::size_t>(kind)].flags |= kConditionPermanent;
}

void RemovePermanentCondition(CActor& owner, eConditionType kind)
{
    owner.conditions.RemoveCondition(kind);
    owner.conditions.slots[static_cast<std::size_t>(kind)].flags &= static_cast<std::uint8_t>(~kConditionPermanent);
}

void AllowWater(CActor& owner)
{
    std::int32_t& water = Entry(owner, TerrainWater);
    water = static_cast<std::int32_t>((static_cast<std::uint32_t>(water) & kPassDiagonalBit) | 1u);
}

void KeepToWater(CActor& owner)
{
    for (TerrainClass terrain : {TerrainFloor, TerrainWall, TerrainHardWall, TerrainBlocked, TerrainFire,
                                 TerrainFloorNextToWater, TerrainFloorNextToFire})
        Entry(owner, terrain) = 0;
    AllowWater(owner);
}

void SetTerrainCost(CActor& owner, TerrainClass terrain, std::int32_t cost)
{
    std::int32_t& entry = Entry(owner, terrain);
    entry = static_cast<std::int32_t>((static_cast<std::uint32_t>(entry) & kPassDiagonalBit) |
                                      (static_cast<std::uint32_t>(cost) & ~kPassDiagonalBit));
}

void SetStandingFrameRate(CActor& owner, std::uint8_t framesPerSecond)
{
    for (std::int32_t facing = 0; facing < 8; ++facing)
        owner.motions[static_cast<std::size_t>(kMotionStand + facing)].framesPerSecond = framesPerSecond;
}

bool IsAbleEnemy(const CActor& owner)
{
    const IActorImpl* behaviour = owner.GetBehaviour();
    return behaviour && !behaviour->MustUseNormalAttack();
}

bool RollReaction(const CActor& owner, std::int32_t percent)
{
    if (owner.conditions.IsActive(Unhinged))
        return true;
    Kavra::Random::IKavraRandomGenerator* random = owner.run ? owner.run->random : nullptr;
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
    death.visible = map && map->IsTileVisible(&victim, victim.cell) ? 1 : 0;
    death.causeKind = kTerrainDeathCause;
    death.causeId = -1;
    death.givesExperience = 1;
    death.certain = 0;
    victim.run->turns->AddDeadInfo(death);
}

bool QueueDeathIfDown(CActor& victim, CActor* killer, std::int32_t typeId, float time)
{
    if (victim.status.hp != 0 || !victim.run || !victim.run->turns)
        return false;
    DeadInfo death;
    death.victim = &victim;
    death.killer = killer;
    death.time = time;
    death.visible = 1;
    death.causeKind = kSpecialHitCause;
    death.causeId = typeId;
    death.givesExperience = 1;
    death.certain = 0;
    victim.run->turns->AddDeadInfo(death);
    return true;
}

} // namespace CharacterKit
