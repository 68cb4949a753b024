#pragma once
// The standard command sequences that actions, items, traps and cards append for a hit on an
// actor: its reaction, an item's effect, damage without an attacker, a condition, an HP gain,
// and an item's stat changes as hit results. The outcome of each hit is decided when the steps
// are built (the target's ReceiveHit); the result is applied when the presentation reaches it.

#include "game/objects/FloatPoint.h"
#include "game/objects/GridPoint.h"

#include <cstdint>
#include <string>
#include <vector>

class CActor;
class CCommandController;
class CEffect;
class CGameObjManager;
class IItemImpl;
struct DamageResult;

/// An item's changes of an actor's numbers; 0 leaves a number alone.
struct ItemStatChanges {
    std::int32_t hp = 0;
    std::int32_t maxHp = 0;
    std::int32_t satiety = 0;
    std::int32_t maxSatiety = 0;
    std::int32_t strength = 0;
    std::int32_t maxStrength = 0;
    std::int32_t level = 0;
};

namespace HitSteps {

/// The message-window style that stores a line without popping the window up.
inline constexpr std::uint8_t kQuietStyle = 0x80;

/// printf into a string; names are always arguments, never the format.
std::string Format(const char* format, ...);

/// A new effect object of the record on a cell: drawn at cell x 100 + centre, scaled; null
/// when the record does not exist.
CEffect* CreateCellEffect(CGameObjManager& objects, std::int32_t effectId, GridPoint cell, FloatPoint scale,
                          FloatPoint centre);

/// The actor's hurt voice (group 1) and hurt motion at the time, neither blocking.
void AddDamageReactionSteps(CCommandController& commands, CActor& actor, float time);
/// Effect 47 and SE 21 on the actor at the time; nothing when its cell is unseen unless forced.
void AddItemEffectSteps(CCommandController& commands, CActor& actor, float time, bool force);
/// Damage without an attacker (hit kind 9): the base damage through the fixed-damage formula,
/// decided now, applied at the time, told and shown; a death (cause kind 9, the cause id) is
/// queued when the HP left is below 1. False when the hit did not land.
bool AddDamageTakenSteps(CCommandController& commands, CActor& actor, std::int32_t causeId, std::int32_t baseDamage,
                         float time);
/// A condition hit of the source (null: none) on the target, which may redirect it to the
/// curse holder or convert it into damage; the steps tell and show the outcome. `quiet` stores
/// its lines without popping the window up; conditionFlags are the request's (1 counts floors).
/// False when the hit did not land.
bool AddConditionSteps(CCommandController& commands, CActor* source, CActor& target, std::int32_t hitKind,
                       std::int32_t attackTypeId, std::int32_t conditionKind, std::int32_t turns, float time,
                       bool quiet, std::uint16_t conditionFlags = 0);
/// HP recovery of the actor by the amount (nothing below 1), applied and told at the time.
void AddStatChangeSteps(std::int32_t amount, CCommandController& commands, CActor& actor, float time);
/// An item's stat changes on the target as hit results, one per non-zero change, in the order
/// max HP, HP, max satiety, satiety, max strength, strength, level, each kept within its
/// limits; a reflected result is made once more for the other party.
void BuildItemStatResults(IItemImpl* item, CActor* actor, CActor& target, const ItemStatChanges& changes,
                          std::vector<DamageResult>& results);

} // namespace HitSteps
