#pragma once
// A settings file of sections and "key=value" lines, read whole and written back whole.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile {
public:
    /// Reads the file at path; a missing or unreadable file gives an empty document.
    static IniFile Read(const std::string& path);
    /// Parses text as the contents of a settings file.
    static IniFile Parse(std::string_view text);

    /// The value of key in section (names compared without regard to case, value trimmed
    /// and stripped of one pair of surrounding quotes); empty when either is absent.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    /// Replaces the value of key in section; appends the key (and the section) when absent.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    /// The document as text, every line ended with "\r\n"; lines not understood are kept.
    std::string Text() const;
    /// Writes the document to path through a temporary file forced to disk and renamed over
    /// it (SaveFileWriter), so a reader never sees half a file. False when the file cannot
    /// be written; the old file stays.
    bool Write(const std::string& path) const;

private:
    struct Line {
        std::string text;    // the line as it stands in the file, without its line end
        std::string section; // the section the line belongs to ("" before the first)
        std::string key;     // the key of a "key=value" line, else empty
    };

    std::vector<Line> lines_;
};
