#pragma once
// The steps every character's builder and special share: race bits, conditions held for good,
// the terrain an actor may stand on, its standing rows, the able-enemy guard, chance rolls of
// reactions, and the deaths a behaviour reports to the turn loop.

#include "dungeon/map/MapTypes.h"
#include "game/actors/ActorStatus.h"
#include "game/actors/ConditionController.h"

#include <cstdint>

class CActor;

namespace CharacterKit {

/// ORs the races' bits into the owner's race word.
void AddRaces(CActor& owner, std::uint32_t raceBits);

/// Inflicts the condition with its own default length and marks its slot permanent, so it
/// never runs out; nothing when the condition is refused.
void SetPermanentCondition(CActor& owner, eConditionType kind);
/// Ends the condition and clears its slot's permanent mark.
void RemovePermanentCondition(CActor& owner, eConditionType kind);

/// Water becomes enterable (its diagonal bit kept).
void AllowWater(CActor& owner);
/// The owner may stand on water only: every other terrain class but none is closed, both
/// parts of its entry cleared.
void KeepToWater(CActor& owner);

/// The terrain stays open to the owner at a route cost (the stand part of its entry), its
/// diagonal bit kept.
void SetTerrainCost(CActor& owner, TerrainClass terrain, std::int32_t cost);

/// The frames per second of the standing rows 0-7.
void SetStandingFrameRate(CActor& owner, std::uint8_t framesPerSecond);

/// An enemy in command of itself: free of Confusion, Blind, Yukkuri, Scapegoat, Berserk and
/// Silence.
bool IsAbleEnemy(const CActor& owner);

/// A reaction's chance: a roll of 1-100 at most `percent`, always true under Unhinged; false
/// without the run's generator.
bool RollReaction(const CActor& owner, std::int32_t percent);

/// Queues the death of an actor the terrain killed: no killer, time 0, visible when the player
/// sees its cell, cause kind 13 with no cause id, experience flag 1. The death phase may still
/// save it.
void QueueTerrainDeath(CActor& victim);

/// After a special applied its result: queues the death of a victim left at 0 HP (killer the
/// user, cause kind 1, cause id the special's type id). False when the victim still stands.
bool QueueDeathIfDown(CActor& victim, CActor* killer, std::int32_t typeId, float time = 0.0f);

} // namespace CharacterKit
