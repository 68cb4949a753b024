/*
 * Holds INI text as a list of lines, each with its raw text, the section it stands in and its key.
 * Parse builds the list, Get and Set search it by section and key without regard to case, and Text
 * joins it again. Comments, blank lines and unknown entries therefore survive an edit, though line
 * ends come out as CR LF.
 */
#include "app/IniFile.h"

#include "app/SaveFileWriter.h"

#include <cstdint>
#include <fstream>
#include <span>
#include <sstream>
#include <strings.h>

namespace {

// The result is a view into the caller's text and lives no longer than it.
std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b)
{
    // Equal sizes come first, so the bounded compare stays inside both views, which need no
    // terminating null.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// "[name]" gives name; anything else is not a section header.
std::optional<std::string> SectionName(std::string_view line)
{
    const auto trimmed = Trim(line);
    if (trimmed.size() < 2 || trimmed.front() != '[')
        return std::nullopt;
    // Text behind the first ']' is ignored: "[ Video ] x" gives "Video".
    const auto close = trimmed.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return std::string(Trim(trimmed.substr(1, close - 1)));
}

// An empty result marks a line without a key: blank, a ';' comment, or lacking '='. Get and Set
// never match such lines.
std::string KeyOf(std::string_view line)
{
    const auto trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';')
        return {};
    const auto equals = trimmed.find('=');
    if (equals == std::string_view::npos)
        return {};
    return std::string(Trim(trimmed.substr(0, equals)));
}

std::string ValueOf(std::string_view line)
{
    // Splits at the first '=', so "a = b=c" gives "b=c".
    auto value = Trim(line.substr(line.find('=') + 1));
    // One matching pair of quotes is removed, which keeps blanks inside them; the size test stops
    // a lone quote from counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

} // namespace

IniFile IniFile::Read(const std::string& path)
{
    // A file that cannot be opened reads as an empty one.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

IniFile IniFile::Parse(std::string_view text)
{
    IniFile file;
    // Lines before the first header belong to the section with the empty name.
    std::string section;
    while (!text.empty()) {
        const auto end = text.find('\n');
        auto raw = text.substr(0, end);
        // A final newline adds no extra line: "a\nb\n" gives two.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        if (auto name = SectionName(raw)) {
            section = *name;
            file.lines_.push_back({std::string(raw), section, {}});
        } else {
            file.lines_.push_back({std::string(raw), section, KeyOf(raw)});
        }
    }
    return file;
}

// The first match wins when a key is repeated, also across repeated headers of one section.
std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const
{
    for (const auto& line : lines_) {
        if (!line.key.empty() && SameName(line.section, section) && SameName(line.key, key))
            return ValueOf(line.text);
    }
    return std::nullopt;
}

// Replaces the line Get would find, or else inserts a new one. With "[A]", "x=1", "", "[B]",
// setting y in A leaves sectionEnd at 2, so the new line lands between "x=1" and the blank line.
void IniFile::Set(std::string_view section, std::string_view key, std::string_view value)
{
    std::string text = std::string(key) + "=" + std::string(value);
    std::size_t sectionEnd = lines_.size();
    bool sectionFound = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        auto& line = lines_[i];
        if (!SameName(line.section, section))
            continue;
        if (!line.key.empty() && SameName(line.key, key)) {
            line.text = std::move(text);
            return;
        }
        sectionFound = true;
        // A new key goes after the section's last line that is not blank.
        if (line.key.empty() && Trim(line.text).empty())
            continue;
        sectionEnd = i + 1;
    }
    // The new header goes at the end of the list, and the key is then inserted right behind it.
    if (!sectionFound) {
        // GCC 12 false positive (-O2 and above): it follows the standard string's inlined copy with a length
        // of 2^63 or an overlap it cannot have.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
        lines_.push_back({"[" + std::string(section) + "]", std::string(section), {}});
#pragma GCC diagnostic pop
        sectionEnd = lines_.size();
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd),
                  {std::move(text), std::string(section), std::string(key)});
}

std::string IniFile::Text() const
{
    std::string text;
    for (const auto& line : lines_) {
        text += line.text;
        text += "\r\n";
    }
    return text;
}

bool IniFile::Write(const std::string& path) const
{
    const std::string text = Text();
    SaveFileWriter writer;
    // The span only points at the bytes of the local text, which must stay alive during the call.
    return writer.Replace(path, path + ".tmp",
                          std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}
