#include "app/Profile.h"

#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

constexpr const char* kTrueText = "True";
constexpr const char* kFalseText = "False";

// The signed decimal at the start of the text (leading blanks allowed), saturated to 32
// bits; empty when the text does not start with one.
std::optional<std::int32_t> ParseLeadingInt(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i == text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return std::nullopt;
    std::int64_t value = 0;
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > kLimit)
            value = kLimit;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
        value = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

} // namespace

std::string ReadProfileString(const IniFile& file, const char* section, const char* key, const char* defaultText)
{
    auto value = file.Get(section, key);
    return value ? *value : std::string(defaultText);
}

std::int32_t ReadProfileInt(const IniFile& file, const char* section, const char* key, std::int32_t defaultValue)
{
    // A value that is not a number is as good as none: "abc" must not mute the music.
    const auto value = file.Get(section, key);
    return value ? ParseLeadingInt(*value).value_or(defaultValue) : defaultValue;
}

bool ReadProfileBool(const IniFile& file, const char* section, const char* key, bool defaultValue)
{
    return ReadProfileString(file, section, key, defaultValue ? kTrueText : kFalseText) == kTrueText;
}

bool WriteProfileInt(IniFile& file, std::int32_t value, const char* key, const char* section)
{
    file.Set(section, key, std::to_string(value));
    return true;
}

bool WriteProfileBool(IniFile& file, const char* key, const char* section, bool value)
{
    file.Set(section, key, value ? kTrueText : kFalseText);
    return true;
}
