/*
 * Writes the debug line that names an action slot without a maker.
 */
#include "game/actions/ActionMakers.h"

#include "platform/DebugOutput.h"

#include <string>

void ReportEmptyActionSlot(const char* name)
{
    platform::DebugOutput(std::string("no maker for the ") + name + " action: nothing is made\n");
}
