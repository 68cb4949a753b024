/*
 * Puts log lines, sounds and calls on a command list at a given time, or writes log lines at once.
 * The overloads that take an actor find its run and pass on to the one that does the work; those
 * that take a move also check that its list is there. Queued steps are allocated here and handed
 * to AddCommand, and nothing here deletes them.
 */
#include "game/attacks/TimedSteps.h"

#include "game/commands/IMessageWindow.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actors/ActorRunContext.h"
#include "game/actors/CActor.h"
#include "game/attacks/CAttackMethod.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCommandController.h"
#include "game/commands/DeferredCall.h"

#include <cstdarg>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

namespace TimedSteps {

void Log(CCommandController& commands, const ActorRunContext* run, const std::string& text, float time,
         std::uint8_t style)
{
    // Without a run the command is still queued, with a null log.
    commands.AddCommand(new CCmdLogMessage(run ? run->messages : nullptr, text, time, style));
}

void Log(CCommandController& commands, const CActor* about, const std::string& text, float time, std::uint8_t style)
{
    Log(commands, about ? about->run : nullptr, text, time, style);
}

void Log(CCommandController& commands, const CActor& about, const std::string& text, float time, std::uint8_t style)
{
    Log(commands, about.run, text, time, style);
}

void Sound(CCommandController& commands, const ActorRunContext* run, std::int32_t se, float time)
{
    commands.AddCommand(new CCmdPlaySE(run ? run->sound : nullptr, se, time));
}

void Sound(CCommandController& commands, const CActor& actor, std::int32_t se, float time)
{
    Sound(commands, actor.run, se, time);
}

void Call(CCommandController& commands, float time, std::function<void()> body)
{
    // Pointers captured by the body are not checked when it runs, so they must last until then; At
    // looks its two objects up again through handles instead.
    commands.AddCommand(new CCmdCallFunction(new DeferredCall(std::move(body)), time));
}

void At(CCommandController& commands, CDungeonMap* map, float time, IGameObj* first, IGameObj* second,
        ObjectCall::Body body)
{
    // The step is queued even without a map, so a body passed here must cope with two nulls.
    IFloorMapHost* host = map ? &map->Host() : nullptr;
    commands.AddCommand(
        new CCmdCallFunction(new ObjectCall(GameObjHandle(host, first), GameObjHandle(host, second), std::move(body)), time));
}

void PlayOutNow(CCommandController& commands)
{
    // The largest float as dt takes a waiting command past its start time in one update. Several
    // rounds may be needed, as a blocking command can hold the list up. The cap of 1000 ends the
    // loop if some command never reports that it is done; what remains then stays on the list.
    for (std::int32_t step = 0; step < 1000 && !commands.IsFinished(); ++step)
        commands.Update(std::numeric_limits<float>::max());
}

void LogNow(const ActorRunContext* run, const std::string& text, std::uint8_t style)
{
    if (run && run->messages)
        run->messages->AddMessage(text, style);
}

void LogNow(const CActor* actor, const std::string& text, std::uint8_t style)
{
    if (actor)
        LogNow(actor->run, text, style);
}

void LogNow(const CActor& actor, const std::string& text, std::uint8_t style) { LogNow(actor.run, text, style); }

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Measuring uses up an argument list, so it works on a copy and leaves args fresh for the real
    // write.
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (size > 0) {
        // One byte more than the length, for the terminator: "abc" measures 3, needs 4, and 3 are
        // copied out. An empty result or a negative error code skips this and gives an empty
        // string.
        std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<std::size_t>(size));
    }
    va_end(args);
    return text;
}

void Log(CAttackMethod& method, bool shown, const std::string& text, float time)
{
    // The direct path ignores the time, and drops the line if the move has no attacker.
    if (shown && method.commands)
        method.AddLogMessage(text, time, 0);
    else
        LogNow(method.attacker, text);
}

void Sound(CAttackMethod& method, std::int32_t se, float time)
{
    if (method.commands)
        Sound(*method.commands, method.attacker ? method.attacker->run : nullptr, se, time);
}

void At(CAttackMethod& method, float time, IGameObj* first, IGameObj* second, ObjectCall::Body body)
{
    // Without a list or a map the body is dropped unrun, so a rule that must apply in any case
    // cannot rest on this call alone.
    if (method.commands && method.map)
        At(*method.commands, method.map, time, first, second, std::move(body));
}

} // namespace TimedSteps
