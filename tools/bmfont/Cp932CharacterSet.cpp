/*
 * Lists the characters a font should hold by walking Shift-JIS codes or the characters of a text.
 * Both ways pass each character through IdMapper, which converts it to UTF-16 and back and gives 0
 * unless the same bytes return. The caller drops zeros, so an id in the result always leads back
 * to one Shift-JIS form.
 */
#include "bmfont/Cp932CharacterSet.h"

#include <iconv.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace bmfont {
namespace {

struct ByteRange {
    std::uint32_t group;
    std::uint16_t first, last; // a single byte, or a lead and trail byte pair (lead high)
};

// Two-byte ranges run over whole rows of trail bytes; the converter drops unassigned codes.
constexpr ByteRange kRanges[] = {
    {kAscii, 0x20, 0x7E},         {kHalfWidthKana, 0xA1, 0xDF}, {kFullWidth, 0x8140, 0x84FC},
    {kFullWidth, 0x8740, 0x879C}, {kKanjiLevel1, 0x889F, 0x9872}, {kKanjiLevel2, 0x989F, 0xEAA4},
};

// Skips the values that cannot be a second byte, 0x7F among them, before they reach the converter.
bool IsTrailByte(std::uint32_t byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

/// One iconv conversion, opened once.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from))
    {
        // iconv_open reports failure as -1, not null. Throwing here means the destructor does not
        // run, so iconv_close never gets the bad handle.
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("no conversion from ") + from + " to " + to);
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    /// The converted bytes; false when any part does not convert.
    bool Convert(std::string_view in, std::string& out)
    {
        // Returns the handle to its initial state, so a conversion that failed halfway cannot
        // affect the next one.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        std::string buffer(in.size() * 4 + 16, '\0');
        char* source = const_cast<char*>(in.data());
        std::size_t sourceLeft = in.size();
        char* target = buffer.data();
        std::size_t targetLeft = buffer.size();
        // iconv advances source and target as it works, so target ends up just past the last byte
        // written. Substituted characters are counted in the result and not reported as -1, which
        // is one reason IdOf compares the round trip.
        if (iconv(handle_, &source, &sourceLeft, &target, &targetLeft) == std::size_t(-1) || sourceLeft != 0)
            return false;
        out.assign(buffer.data(), target);
        return true;
    }

private:
    iconv_t handle_;
};

/// Maps Shift-JIS characters to ids and back.
class IdMapper {
public:
    /// The id of the Shift-JIS character, or 0 when it has none that converts back to it.
    std::uint32_t IdOf(const std::string& sjis)
    {
        if (sjis.size() == 1 && std::uint8_t(sjis[0]) < 0x80)
            return std::uint8_t(sjis[0]);
        std::string utf16, back;
        // One UTF-16 code unit is two bytes. The kanji ranges also cross codes such as 0xB140,
        // which is no pair but a half-width kana followed by "@"; it yields four bytes and is
        // refused here.
        if (!toUtf16_.Convert(sjis, utf16) || utf16.size() != 2)
            return 0;
        // Joins the little-endian bytes: half-width kana 0xB1 converts to 71 FF, giving id 0xFF71.
        const std::uint32_t id = std::uint8_t(utf16[0]) | std::uint32_t(std::uint8_t(utf16[1])) << 8;
        // Ids up to 0xFF are reserved for byte codes, so a two-byte character with such a code
        // point gets none: the degree sign, 0x818B, is U+00B0.
        if (id <= 0xFF || !toSjis_.Convert(utf16, back) || back != sjis)
            return 0;
        return id;
    }

private:
    Converter toUtf16_{"UTF-16LE", "CP932"};
    Converter toSjis_{"CP932", "UTF-16LE"};
};

} // namespace

std::vector<std::uint32_t> Cp932Characters(std::uint32_t groups)
{
    IdMapper mapper;
    std::vector<std::uint32_t> ids;
    for (const ByteRange& range : kRanges) {
        if (!(groups & range.group))
            continue;
        for (std::uint32_t code = range.first; code <= range.last; ++code) {
            std::string sjis;
            if (code > 0xFF) {
                if (!IsTrailByte(code & 0xFF))
                    continue;
                sjis = {char(code >> 8), char(code & 0xFF)};
            } else {
                sjis = {char(code)};
            }
            if (const std::uint32_t id = mapper.IdOf(sjis))
                ids.push_back(id);
        }
    }
    return ids;
}

std::uint32_t ParseCharacterGroups(const std::string& text)
{
    static const std::pair<const char*, std::uint32_t> kNames[] = {
        {"ascii", kAscii},         {"kana", kHalfWidthKana}, {"fullwidth", kFullWidth},
        {"kanji1", kKanjiLevel1},  {"kanji2", kKanjiLevel2}, {"all", kAllGroups},
    };
    std::uint32_t groups = 0;
    std::istringstream in(text);
    // Bits add up, so "ascii,kana" gives 3. An empty text gives 0, which selects no characters,
    // while an empty name between two commas throws.
    for (std::string name; std::getline(in, name, ',');) {
        const auto* found = std::find_if(std::begin(kNames), std::end(kNames),
                                         [&](const auto& entry) { return name == entry.first; });
        if (found == std::end(kNames))
            throw std::runtime_error("unknown character group '" + name + "'");
        groups |= found->second;
    }
    return groups;
}

std::vector<std::uint32_t> CharactersOfText(const std::string& utf8)
{
    Converter toSjis("CP932", "UTF-8");
    std::string sjis;
    if (!toSjis.Convert(utf8, sjis))
        throw std::runtime_error("text has characters without a Shift-JIS form");
    IdMapper mapper;
    std::vector<std::uint32_t> ids;
    for (std::size_t i = 0; i < sjis.size();) {
        const std::uint8_t byte = std::uint8_t(sjis[i]);
        // Lead bytes take the next byte with them; 0xA1-0xDF lie between the two lead ranges and
        // stand alone as half-width kana. Stepping by the wrong length would misread all the text
        // that follows.
        const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        const std::size_t length = lead ? 2 : 1;
        const std::uint32_t id = mapper.IdOf(sjis.substr(i, length));
        // The linear search keeps the order of first appearance. Control characters count too: a
        // line feed is listed as id 10.
        if (id && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
        i += length;
    }
    return ids;
}

} // namespace bmfont
