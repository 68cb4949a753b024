#pragma once
// Which characters a font holds, as BMFont ids: a byte code for ASCII, a UTF-16 code unit for
// every other character. Only characters whose Shift-JIS form comes back from the id unchanged
// are listed, so the engine finds each glyph under the bytes the game's text holds.

#include <cstdint>
#include <string>
#include <vector>

namespace bmfont {

enum CharacterGroup : std::uint32_t {
    kAscii = 1u << 0,          ///< 0x20-0x7E
    kHalfWidthKana = 1u << 1,  ///< 0xA1-0xDF
    kFullWidth = 1u << 2,      ///< lead bytes 0x81-0x84 and 0x87: symbols, digits, Latin, kana, Greek, Cyrillic
    kKanjiLevel1 = 1u << 3,    ///< 0x889F-0x9872
    kKanjiLevel2 = 1u << 4,    ///< 0x989F-0xEAA4
    kAllGroups = 0x1F,
};

/// The ids of every character of the groups, in Shift-JIS order.
std::vector<std::uint32_t> Cp932Characters(std::uint32_t groups);
/// Parses a comma-separated list of "ascii", "kana", "fullwidth", "kanji1", "kanji2" or "all";
/// throws std::runtime_error for anything else.
std::uint32_t ParseCharacterGroups(const std::string& text);
/// The ids of the characters of a UTF-8 text, each once, in the order they first appear.
/// Throws std::runtime_error for a character without a Shift-JIS form.
std::vector<std::uint32_t> CharactersOfText(const std::string& utf8);

} // namespace bmfont
