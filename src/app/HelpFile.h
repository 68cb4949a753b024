#pragma once
// The manual's pages, read once at start-up from the help pack "help.spk": a list of topics,
// each with its pages. A page is shown once every story flag it names is set; each page has
// one of the progress record's 256 read marks (pages may share one).

#include <cstdint>
#include <string>
#include <vector>

class ScriptManager;

namespace Kavra::FileArchiver {
class KaArchiveManager;
}

struct HelpEntry {
    std::string name;
    /// Story flag numbers (eGF), all of which must be set for the page to be shown.
    std::vector<std::int32_t> flags;
    /// Index of the page's read mark, 0 to 255.
    std::int32_t readFlag = 0;
    /// Shift-JIS, lines separated by '\n'.
    std::string text;
    /// Set in the manual window's copy once the page has been on screen.
    bool viewed = false;
};

struct HelpTopic {
    std::string name;
    /// Story flag numbers, kept as the pack gives them; the manual does not test them.
    std::vector<std::int32_t> flags;
    std::vector<HelpEntry> entries;
    /// In the manual window's copy: no shown page is unread.
    bool allRead = true;
};

/// The longest name or text kept, in bytes (longer ones are cut on a character boundary).
inline constexpr std::size_t kHelpStringLimit = 1023;

/// The topics read at start-up, in display order; empty before a successful LoadHelpFile.
const std::vector<HelpTopic>& HelpTopics();

/// Opens "help.spk" from the data archive into `pack`, runs its entry 0 in the script manager's
/// state and reads the globals `num_items` and `Help` into HelpTopics. False, with HelpTopics
/// left as it was, when the pack cannot be opened, the chunk does not load or run, a count
/// reaches past its table or past kMaxScriptRows, the counts together pass the rows one load
/// may walk (ScriptLoad::kRowBudget), a flag number lies outside the progress record's flags
/// or a read mark outside 0..255. The pack is closed again in every case.
bool LoadHelpFile(Kavra::FileArchiver::KaArchiveManager& pack, ScriptManager& scripts);
