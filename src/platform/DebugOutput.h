#pragma once
// The debugger output channel: stderr.

#include <string_view>

namespace platform {

/// Writes the program's own Shift-JIS text to stderr as UTF-8, as it stands (no newline
/// is added).
void DebugOutput(std::string_view text);

} // namespace platform
