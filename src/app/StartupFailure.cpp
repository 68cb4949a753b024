/*
 * Builds the player's start-up failure text; without a step, file and reason are dropped.
 */
#include "app/StartupFailure.h"

std::string StartupFailure::Detail() const
{
    if (step.empty())
        return {};
    std::string detail = step + " failed";
    if (!file.empty())
        detail += ": " + file;
    if (!reason.empty())
        detail += " (" + reason + ")";
    return detail;
}
