#pragma once
// The timed steps every move, card, trap and item action builds its command list with: a line
// logged, a sound played, a call made at a time on the presentation's clock, and the same
// things done at once when nobody sees them. Effects and motions stay with the kinds that
// shape them; these are the steps all of them share.

#include "game/attacks/ObjectCall.h"

#include <cstdint>
#include <functional>
#include <string>

class CActor;
class CAttackMethod;
class CCommandController;
class CDungeonMap;
class IGameObj;
struct ActorRunContext;

namespace TimedSteps {

/// A log line at a time (style 0, or quiet); the run's log, or none without a run.
void Log(CCommandController& commands, const ActorRunContext* run, const std::string& text, float time,
         std::uint8_t style = 0);
/// The same through the run of the actor the line is about (none without an actor).
void Log(CCommandController& commands, const CActor* about, const std::string& text, float time,
         std::uint8_t style = 0);
void Log(CCommandController& commands, const CActor& about, const std::string& text, float time,
         std::uint8_t style = 0);
/// A sound effect at a time; silent without a run.
void Sound(CCommandController& commands, const ActorRunContext* run, std::int32_t se, float time);
/// The same through the actor's run.
void Sound(CCommandController& commands, const CActor& actor, std::int32_t se, float time);
/// A call at a time.
void Call(CCommandController& commands, float time, std::function<void()> body);
/// A timed call of the body on the objects the map's floor still lists when it runs (null for
/// one that left, and for both without a map).
void At(CCommandController& commands, CDungeonMap* map, float time, IGameObj* first, IGameObj* second,
        ObjectCall::Body body);

/// Plays a list through to its end at once: what nobody sees happens now, in the list's order.
void PlayOutNow(CCommandController& commands);

/// The line straight into the run's log; nothing without a run or a log.
void LogNow(const ActorRunContext* run, const std::string& text, std::uint8_t style = 0);
/// The line straight into the log of the actor's run; nothing without an actor or a run.
void LogNow(const CActor* actor, const std::string& text, std::uint8_t style = 0);
void LogNow(const CActor& actor, const std::string& text, std::uint8_t style = 0);

/// printf into a string of any length.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// A move's line: a timed log command on its list when shown (and the list is there), else
/// straight into its attacker's log.
void Log(CAttackMethod& method, bool shown, const std::string& text, float time);
/// A move's sound at a time; nothing without its list.
void Sound(CAttackMethod& method, std::int32_t se, float time);
/// A timed call of the body on the objects the floor still lists when it runs; nothing
/// without the move's list or floor.
void At(CAttackMethod& method, float time, IGameObj* first, IGameObj* second, ObjectCall::Body body);

} // namespace TimedSteps
