#pragma once
// The steps the kinds that change the floor share (Flandre, Futo, Kyouko, Kaguya), beside the
// shared timed steps (lines, sounds, calls): a motion with the idle at its end, smoke on a cell, and the floor questions they all ask
// (traps shown, shop room, the floor's flag word).

#include "game/actors/DamageResult.h"
#include "game/actors/MotionTable.h"
#include "game/attacks/ObjectCall.h"
#include "game/objects/GridPoint.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

class CActor;
class CAttackMethod;
class CCommandController;
class CDungeonMap;
class CEffect;
class CGameObjManager;
class CItem;
class IGameObj;
class IActorImpl;
class IItemImpl;

namespace Kavra::Random {
class IKavraRandomGenerator;
}

namespace FloorChangeSteps {

/// The time a charge takes before the move's motion starts.
inline constexpr float kChargeTime = 0.26666668f;
/// The one-shot smoke that marks a cell where something appears or goes (effect 47).
inline constexpr std::int32_t kSmokeEffect = 47;
/// The sound of things appearing.
inline constexpr std::int32_t kAppearSe = 21;

/// Bits of the floor's flag word.
inline constexpr std::uint16_t kTrapsRevealed = 0x08;
inline constexpr std::uint16_t kMapRevealed = 0x10;
inline constexpr std::uint16_t kSightLifted = 0x20;
inline constexpr std::uint16_t kEnemiesUnseen = 0x40;

/// The actor plays the motion row from the time and stands idle when it ends (its frames over
/// its rate, divided by both playback rates); the end time.
float PlayMotion(CAttackMethod& method, CActor& actor, std::int32_t row, float time);
/// A new effect placed on the cell with the centre offset inside it and the scale; null when
/// the effect cannot be made.
CEffect* CellEffect(CActor& maker, std::int32_t effectId, GridPoint cell, float offsetX, float offsetY, float scale);
/// The playback rate of the smoke Kaguya's riddles raise where things appear, change or move.
inline constexpr float kRiddleSmokeRate = 1.5f;
/// Smoke on the cell at the time (scale 2, centre (50, 25), the playback rate given).
void Smoke(CAttackMethod& method, GridPoint cell, float rate, float time);
/// The same into any command list, the effect made by the actor's manager.
void Smoke(CCommandController& commands, CActor& maker, GridPoint cell, float rate, float time);
/// Sets the floor's flag that hides its enemies from the player, and tells the actors.
void HideEnemies(CDungeonMap* map, CGameObjManager& objects);

/// A hit of the attack-damage formula (power 1, no critical) that always lands, decided by
/// the victim's own reception: 0 against Invincible. The result, not yet applied.
DamageResult CertainHit(CAttackMethod& method, CActor& victim);
/// The hit's presentation from the time: applied, its damage line, and, on a shown cell, the
/// victim's flinch and voice (the sound when one is given) and its idle after `idleAfter`
/// seconds when it keeps HP; the death of a victim left without HP is queued when the hit
/// applies. Unseen, everything happens at once.
void PresentHit(CAttackMethod& method, bool shown, CActor& victim, const DamageResult& result, float time,
                float idleAfter, std::int32_t se);

/// The run's generator the actor draws from, else the floor's.
Kavra::Random::IKavraRandomGenerator& RandomOf(const CActor& actor, CDungeonMap& map);

/// A motion row of pictures on the special page of the owner's sheets (texture 4), in order.
MotionRow SpecialPageRow(std::int16_t loops, std::uint8_t framesPerSecond, std::initializer_list<std::int32_t> cells);
/// The guard of the kinds whose own specials need an able enemy: when the owner must use its
/// normal attack, that attack on the target (false without one). Unset otherwise.
std::optional<bool> NormalAttackWhenUnable(IActorImpl& behaviour);

/// The floor's flag word (zero without a floor).
std::uint16_t FloorFlags(const CDungeonMap* map);
void SetFloorFlags(CDungeonMap* map, std::uint16_t bits);
/// Traps are shown: the leader has Clairvoyance or the floor's traps are revealed.
bool TrapsShown(const CDungeonMap* map);
/// The object stands in a room of type Shop.
bool InShopRoom(const CDungeonMap* map, const IGameObj* object);
/// The floor item object behind a listed object, or null.
CItem* FloorItem(IGameObj* object);
/// The item a floor object holds, or null.
IItemImpl* ItemOf(IGameObj* object);
/// The actor turns toward the target (by the vector between their cells).
void Face(CActor& actor, const IGameObj* target);

} // namespace FloorChangeSteps
