#pragma once
// What the boss Tenshi's moves share: their fixed-damage hit, the camera's turn to an actor,
// her spoken lines, effects placed on a cell, and the damage lines that close a move.

#include "game/objects/GridPoint.h"
#include "game/actors/DamageResult.h"
#include "game/objects/FloatPoint.h"

#include <cstdint>
#include <vector>

class CActor;
class CEffect;
class CSkillAttack;
class IGameObj;

namespace BossTenshiSteps {

/// The move's hit of `amount` HP on the victim (skill hit rule, fixed damage), decided by the
/// victim's own hit reception; the result, marked with the type id.
DamageResult Strike(CActor& boss, CActor& victim, std::int32_t amount, std::int32_t typeId);
/// At the time, the floor's camera follows the object (nothing once it has left the floor).
void AddFollowStep(CSkillAttack& move, IGameObj* object, float time);
/// At the time, the boss says the voice (when she may speak).
void AddSpeakStep(CSkillAttack& move, std::int32_t voiceId, float time);
/// A new listed effect of the record on the cell, with its centre offset, scale and priority;
/// null for an unknown record.
CEffect* CellEffect(CActor& user, std::int32_t effectId, GridPoint cell, FloatPoint centre, FloatPoint scale,
                    std::int32_t priority);
/// At the time, "X gave Y n damage" for every amount of at least 1 (quiet when there are
/// several targets), then the average over all targets when there are several.
void AddDamageLines(CSkillAttack& move, const std::vector<DamageResult>& results, float time);

} // namespace BossTenshiSteps
