#pragma once
// The steps every character's builder and special share: race bits, conditions held for good,
// the terrain an actor may stand on, its standing rows, the able-enemy guard, chance rolls of
// reactions, and the deaths a behaviour reports to the turn loop.

#include "dungeon/map/MapTypes.h"
#include "game/actors/ActorStatus.h"
#include "game/actors/ConditionController.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DeadInfo.h"

#include <cstdint>
#include <string>

class CActor;
struct ReactionInfo;
class CAttackMethod;
class IActorImpl;
class IGameObj;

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
/// Standing rows of eight pictures of their own: facing r loops the pictures 8r to 8r + 7,
/// counted on across the sheet's pages, at the pace given.
void SetEightPictureStandingRows(CActor& owner, std::uint8_t framesPerSecond);

/// An enemy in command of itself: free of Confusion, Blind, Yukkuri, Scapegoat, Berserk and
/// Silence.
bool IsAbleEnemy(const CActor& owner);

/// The default attack's guard for behaviours that do more before attacking: the normal attack
/// when there is no target or the owner must use it, and whether the target is then in the
/// chosen method's reach.
bool ReadyToAttack(IActorImpl& behaviour);
/// Queues an attack action of the owner with the method on the target.
void QueueAttack(IActorImpl& behaviour, IGameObj* target, CAttackMethod* method);

/// A boss's counter: queues the reaction's method of the owner against the actor it reacts
/// to, as a reaction; false (nothing queued) without that actor or method.
bool QueueCounter(CActor& owner, const ReactionInfo& reaction);

/// A reaction's chance: a roll of 1-100 at most `percent`, always true under Unhinged; false
/// without the run's generator.
bool RollReaction(const CActor& owner, std::int32_t percent);

/// Queues the death of an actor the terrain killed: no killer, time 0, visible when the player
/// sees its cell, cause kind 13 with no cause id, experience flag 1. The death phase may still
/// save it.
void QueueTerrainDeath(CActor& victim);

/// A special's condition hit on the target: skill hit rule (1), damage kind 6, stat 0.
DamageRequest ConditionRequest(CActor* source, IGameObj* target, std::int32_t condition, std::int16_t turns);

/// The death record of a victim a special struck (cause kind 1 unless given, cause id the
/// special's type id), at time 0 unless given, giving experience.
DeadInfo SpecialDeath(CActor* victim, CActor* killer, std::int32_t typeId, std::uint8_t visible, float time = 0.0f,
                      std::int32_t causeKind = 1);

/// After a special applied its result: queues the death of a victim left at 0 HP (killer the
/// user, cause kind 1 unless given, cause id the special's type id). False when the victim
/// still stands.
bool QueueDeathIfDown(CActor& victim, CActor* killer, std::int32_t typeId, float time = 0.0f,
                      std::int32_t causeKind = 1, bool visible = true);

/// A log line: the format with the first object's name, the second's and the number (names
/// of missing objects are empty).
std::string Line(const char* format, const IGameObj* first, const IGameObj* second = nullptr, std::int32_t number = 0);
/// The actor behind a floor object, or null for other objects.
CActor* AsActor(IGameObj* object);

} // namespace CharacterKit
