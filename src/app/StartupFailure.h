#pragma once
// What made the start-up fail, filled as data by the step that failed; the player sees it
// after the start-up failure message, and stderr keeps it.

#include <string>

struct StartupFailure {
    std::string step;   // what start-up was doing
    std::string file;   // the file it needed, when one
    std::string reason; // why, when known

    /// "<step> failed: <file> (<reason>)" in UTF-8, each part only when known; empty when
    /// no step is recorded.
    std::string Detail() const;
};
