#pragma once
// What the card kinds share while they build their presentations: effects placed around the
// user or on the view, their start, the user's sounds and lines, the nothing line, and rule
// steps that look the card, an item or an actor up again when they run.

#include "game/attacks/TimedSteps.h"
#include "game/objects/FloatPoint.h"
#include "game/objects/GridPoint.h"
#include "game/turns/HitSteps.h"

#include <cstdint>
#include <functional>
#include <string>

class CActor;
class CCommandController;
class CDungeonMap;
class CEffect;
class IItemImpl;

namespace CardSteps {

inline constexpr const char* kNothingHappened = "しかし、なにも起きなかった。";

/// A new effect of the record drawn on top (priority 3) at a world position, scaled; hidden
/// when asked. Null when the record does not exist.
CEffect* MakeEffect(CActor& user, std::int32_t effectId, FloatPoint at, float scale, bool hidden = false);
/// The same at the user's drawn position plus an offset (negative y is up).
CEffect* MakeUserEffect(CActor& user, std::int32_t effectId, FloatPoint offset, float scale, bool hidden = false);
/// Starts the effect at the time (shown then when it was made hidden).
void PlayEffect(CCommandController& commands, CEffect* effect, float time);
/// Shows the effect from `from` and retires it at `to` (or when its animation ends first).
void PlayBetween(CCommandController& commands, CActor& user, CEffect* effect, float from, float to);
/// The user's sounds and lines, at the time or straight into the log, and printf of a line
/// (names are always arguments): the steps every move shares.
using TimedSteps::Format;
using TimedSteps::Log;
using TimedSteps::LogNow;
using TimedSteps::Sound;
/// "しかし、なにも起きなかった。" at the time.
void Nothing(CCommandController& commands, const CActor& user, float time);

/// A rule step at the time: `body` runs with the user while the floor still lists it.
void UserStep(CCommandController& commands, CActor& user, float time, std::function<void(CActor&)> body);
/// A rule step at the time: `body` runs with the item while the registry still lists it.
void ItemStep(CCommandController& commands, IItemImpl* item, float time, std::function<void(IItemImpl&)> body);

/// The user's floor map, or null.
CDungeonMap* MapOf(const CActor& user);
/// The current floor's eFloorType (0 Normal, 1 Boss, 2 Stronghold).
std::int32_t FloorTypeOf(const CActor& user);
/// The view's top-left world position (the camera's origin; 0, 0 without camera).
FloatPoint ViewOrigin(const CActor& user);
/// The origin of the view centred on the cell and raised as the camera raises it (the current
/// view without a cell).
FloatPoint ViewOriginAround(const CActor& user, const GridPoint* cell);
/// A view point (screen units from the origin) as a world position.
inline FloatPoint AtView(FloatPoint origin, FloatPoint point) { return {origin.x + point.x, origin.y + point.y}; }
/// The first room, in an order shuffled by the floor's generator, that the test accepts; -1
/// when none does.
std::int32_t PickShuffledRoom(const CDungeonMap& map, const std::function<bool(std::int32_t room)>& accepts);
/// A step at the time that sets the dungeon camera back on the floor's leader.
void QueueCameraToLeader(CCommandController& commands, const CActor& actor, float time);
/// SE 150 and eight effects of the record, scale 5, over the view (centred on the cell when
/// given) from the time, the i-th at time + i / 60 s; the time the room is to change (+ 1.6 s).
float QueueRoomBurst(const GridPoint* cell, CActor& user, CCommandController& commands, float time,
                     std::int32_t effectId);

} // namespace CardSteps

namespace CardSteps {

/// NextIntRange(a, b) of the user's run generator (a without one).
std::int32_t Roll(const CActor& user, std::int32_t a, std::int32_t b);

} // namespace CardSteps

namespace CardSteps {

/// Whether the chosen item is a weapon or shield (the category) that can still grow or is cursed.
bool CanStrengthen(const IItemImpl* item, std::int32_t category);
/// Raises a weapon's or shield's correction below its limit by a roll of 1-3 (clamped to its
/// bounds) with "%sに、強化された！", then lifts a curse with "%sの、呪いが解かれた！".
void StrengthenEquipment(IItemImpl& item, CActor& user);
/// A rule step at the time on the chosen item and the user, while both are still there.
void ItemUserStep(CCommandController& commands, IItemImpl* item, CActor& user, float time,
                  void (*body)(IItemImpl&, CActor&));

} // namespace CardSteps

class IGameObj;

namespace CardSteps {

/// A step at the time: `body` runs with the floor object while the floor still lists it.
void ObjectStep(CCommandController& commands, IGameObj* object, float time, std::function<void(IGameObj&)> body);

} // namespace CardSteps

#include "game/commands/CCmdAnim.h"

namespace CardSteps {

/// A key of a keyed animation: the amount added to the channel between start and end (a step
/// key adds it at once).
CCmdAnim::Key AnimKey(CCmdAnim::Channel channel, CCmdAnim::Curve curve, float amount, float start = 0, float end = 0);
/// A keyed animation of the object from the time that starts it at the position and scale,
/// fully opaque (the keys write every channel); further keys move it from there.
CCmdAnim* KeyedFrom(IGameObj* object, FloatPoint at, float scale, float start);

} // namespace CardSteps
