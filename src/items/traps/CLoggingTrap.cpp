/*
 * Springs traps that have no effect of their own: LogUnbuiltTrap queues the caught message and the
 * break, and writes the trap's kind to the debug output at once. The two LoadParams methods mark
 * their traps as revealed.
 */
#include "items/traps/CLoggingTrap.h"

#include "platform/DebugOutput.h"

#include <string>

bool LogUnbuiltTrap(CTrapImpl& trap, CCommandController* commands, CActor* actor)
{
    trap.QueueCaughtMessage(commands, actor);
    platform::DebugOutput("trap kind " + std::to_string(trap.GetKind()) + " sprang; its effect is not built yet\n");
    trap.QueueBreak(commands);
    return true;
}

bool CLoggingTrap::Trigger(CCommandController* commands, CActor* actor) { return LogUnbuiltTrap(*this, commands, actor); }

bool CSukimaTrap::LoadParams()
{
    revealed = 1;
    return true;
}

bool CWarpTrap::LoadParams()
{
    revealed = 1;
    return true;
}

bool CWarpTrap::Trigger(CCommandController* commands, CActor* actor) { return LogUnbuiltTrap(*this, commands, actor); }
