#pragma once
// What the guard robot's moves share: one sprite row of their tables (placed, turned and
// blended as the row says), timed calls bound to floor objects by handle, the angle of a
// facing, playing times of effect records, and the view test of a block of cells.

#include "game/objects/FloatPoint.h"
#include "game/objects/GridPoint.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CActor;
class CAttackMethod;
class CDungeonMap;
class CEffect;
class IGameObj;

namespace GuardSteps {

/// One sprite of a move: effect, offset, anchor, scale, rotation added, whether the facing's
/// angle is added, draw priority, blend mode.
struct SpriteRow {
    std::int32_t effectId;
    FloatPoint offset;
    FloatPoint anchor;
    FloatPoint scale;
    float rotation;
    bool turnsWithDirection;
    std::int32_t priority;
    std::int32_t blend;
};

/// The angle of a facing: pi/2 + d * pi/4, modulo 2 pi.
float DirectionAngle(std::int32_t direction);
/// A listed effect of the row at `at` + its offset, turned by the direction when the row says
/// so (it shows nothing until a command starts it); null without a manager or record.
CEffect* MakeSprite(CActor& maker, const SpriteRow& row, FloatPoint at, std::int32_t direction = 0);
/// Seconds one play of the effect record lasts (frames / frame rate); 0 for none.
float PlayingTime(std::int32_t effectId);
/// Appends a timed call on the object (skipped when the floor no longer lists it).
void AddCall(CAttackMethod& method, IGameObj* object, float time, std::function<void(IGameObj*)> body);
/// Whether the pixel rectangle [left, right] x [top, bottom] meets the camera's view; true
/// without a camera.
bool MeetsView(const CDungeonMap* map, float left, float top, float right, float bottom);
/// An effect the caller owns (never listed in the object manager): its record's animation
/// started and held on its last frame at the end, its bank entry taken; null for an unknown id.
std::unique_ptr<CEffect> MakeOwnedEffect(CActor& owner, std::int32_t effectId);
/// Markers of the effect the caller owns (never listed in the object manager), all drawing
/// from one bank entry taken here: on the ground, kept after their animation's end, hidden.
std::vector<std::unique_ptr<CEffect>> MakeMarkers(CActor& owner, std::int32_t effectId, std::size_t count);
/// Lets go of the markers (none is drawn any more) and of their one bank entry.
void ReleaseMarkers(CActor& owner, std::int32_t effectId, std::vector<std::unique_ptr<CEffect>>& markers);
/// Lets go of an owned effect and of its bank entry.
void ReleaseOwnedEffect(CActor& owner, std::unique_ptr<CEffect>& effect);
/// The owned effect shows another record from now on: the old bank entry released, the new
/// one taken.
void SwapOwnedEffect(CActor& owner, CEffect& effect, std::int32_t effectId);
/// After a move's hit: a survivor stands again in its facing, a victim at 0 HP is reported
/// dead (killer, cause kind and id of the move, seen or not).
void StandOrReportDeath(IGameObj* object, CActor* killer, std::int32_t causeKind, std::int32_t causeId, bool visible);
/// A line of a format with one name then one number ("%sは%dの…").
std::string NameAndNumber(const char* format, const IGameObj* object, std::int32_t number);
/// The camera follows the object (nothing without a camera).
void FollowWithCamera(const CDungeonMap* map, const IGameObj* object);

} // namespace GuardSteps
