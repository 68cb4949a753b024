#pragma once
// Lua source in UTF-8 to Lua source in Shift-JIS that the game's byte-oriented Lua reads back as
// the same text.

#include <string>
#include <string_view>

namespace scriptpack {

/// The source converted to Shift-JIS (a leading UTF-8 byte-order mark is dropped). Inside quoted
/// strings a double-byte character whose second byte is 0x5C ("\") would start an escape in Lua;
/// that byte is written as the escape \092, which Lua reads back as 0x5C. Long strings and
/// comments have no escapes and stay as they are. Throws std::runtime_error when the text has no
/// Shift-JIS form.
std::string ConvertLuaSource(std::string_view utf8);

} // namespace scriptpack
