#pragma once
// The standard command sequences that actions, items, traps and cards append for a hit on an
// actor: its reaction, an item's effect, damage without an attacker, a condition, an HP gain,
// and an item's stat changes as hit results. The outcome of each hit is decided when the steps
// are built (the target's ReceiveHit); the result is applied when the presentation reaches it.

#include "game/objects/FloatPoint.h"
#include "game/objects/GridPoint.h"
#include "game/actors/DamageResult.h"
#include "game/turns/ItemEffectParams.h"

#include <cstdint>
#include <string>
#include <vector>

class CActor;
class CCommandController;
class CEffect;
class CGameObjManager;
class IItemImpl;

namespace HitSteps {

/// The message-window style that stores a line without popping the window up.
inline constexpr std::uint8_t kQuietStyle = 0x80;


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
/// its lines without popping the window up; conditionFlags are the request's (1 counts floors,
/// 4 marks a hit already turned to the curse holder, told as such).
/// False when the hit did not land.
bool AddConditionSteps(CCommandController& commands, CActor* source, CActor& target, std::int32_t hitKind,
                       std::int32_t attackTypeId, std::int32_t conditionKind, std::int32_t turns, float time,
                       bool quiet, std::uint16_t conditionFlags = 0);
/// HP recovery of the actor by the amount (nothing below 1), applied and told at the time.
void AddStatChangeSteps(std::int32_t amount, CCommandController& commands, CActor& actor, float time);
/// The target's hit result, applied when the presentation reaches the time.
void AddApplyStep(CCommandController& commands, CActor& target, const DamageResult& result, float time);
/// At the time, an actor that is Slow by then waits its new pace out (its gauge starts at its
/// speed).
void AddSlowGaugeStep(CCommandController& commands, CActor& actor, float time);
/// An item's condition and stat changes on the target as hit results, decided now and applied
/// by the caller. A condition (kind not negative) goes first through the target's hit handling
/// and `condition` is rewritten with the outcome: kind -1 when refused, flag kTurnedBack when a
/// counter-curse turned it to another actor, flag kTurnedToDamage (kind -1, HP change minus the
/// damage) when it became damage. Then one result per non-zero change, in the order max HP, HP,
/// max satiety, satiety, max strength, strength, level: max HP within 1..999, HP within the
/// maximum the target has now, max satiety within 0..200, satiety within 0 and its new maximum,
/// max strength within 1..15, strength within 0 and its new ceiling, a level within 1..99 (an
/// actor without levels: its rank within 0..4); a reflected result is made once more for the
/// other party. `changes` is rewritten with the amounts that take effect (0 for a miss). Hit
/// kind and cause id follow the item's category (and kind) unless given. Returns the actor that
/// received the condition, else the target.
CActor* BuildItemStatResults(IItemImpl* item, CActor* user, CActor& target, ItemEffectParams& changes,
                             std::vector<DamageResult>& results, ItemEffectCondition* condition = nullptr,
                             std::int32_t hitKind = -1, std::int32_t causeId = -1);
/// One condition of an item used by `user` on the target (turns -1: its own length), decided
/// now through the item's hit roll and the target's hit handling; the hit kind and cause id
/// follow the item's category and kind. The result names the actor that received it (the curse
/// holder when redirected).
DamageResult ReceiveItemCondition(IItemImpl* item, CActor* user, CActor& target, std::int32_t conditionKind,
                                  std::int32_t turns = -1);

} // namespace HitSteps
