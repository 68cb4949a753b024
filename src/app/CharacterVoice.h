#pragma once
// Which voice set a character speaks with, and which character calls the title.

#include <cstdint>

/// The voice set (partner index 0..9) of a character kind (an eActorType value); -1 for a
/// kind without voices.
std::int32_t PartnerIndexOfCharacter(std::int32_t kind);

/// The title caller 0..20, chosen among the callers the progress record's global flags
/// (`gameFlags`, the record's 64 flag bytes, bit n = byte n / 8, bit n % 8) have unlocked:
/// the one at `random` (the game generator's next value) modulo their count.
std::int32_t PickTitleCharacter(const std::uint8_t* gameFlags, std::uint32_t random);

/// The title caller's name in the voice bank ("Sanae" for 0 .. "Udongein" for 20), whose
/// "<name>_voice_System_000" calls the title and whose result lines close the result screen;
/// null outside 0..20.
const char* TitleCallerName(std::int32_t caller);
