#pragma once
// The one global record that carries the party between dungeons and back to the title. It
// stands in until the party carry-over is built: it holds only the title's menu flag, which
// the title tests and clears and which a return to the title sets.

#include <cstdint>

class PartyCarryOver {
public:
    /// The global record.
    static PartyCarryOver& Instance();
    /// Clears the record (the title-menu flag).
    static void Reset();

    /// Set when the game comes back to the title; the title then starts at its menu.
    std::uint8_t TitleMenuFlag = 0;
};
