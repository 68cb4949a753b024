#pragma once
// Turns UTF-8 text into the Shift-JIS bytes the game keeps its names and scripts in.

#include <string>
#include <string_view>

namespace kfapack {

/// The text in code page 932. Throws std::runtime_error naming the byte offset of the first
/// character that is not valid UTF-8 or has no Shift-JIS form.
std::string Utf8ToShiftJis(std::string_view utf8);

} // namespace kfapack
