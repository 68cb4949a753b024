#pragma once
// Conversions between the program's own text (Shift-JIS, code page 932) and UTF-8, which
// is what leaves the program: the terminal, message boxes, window captions, file names.

#include <string>
#include <string_view>

namespace platform {

/// Shift-JIS to UTF-8. A byte sequence that does not convert becomes '?'.
std::string Cp932ToUtf8(std::string_view text);
/// UTF-8 to Shift-JIS. A character that has no Shift-JIS form becomes '?'.
std::string Utf8ToCp932(std::string_view text);
/// True when the byte starts a double-byte Shift-JIS character.
bool IsCp932LeadByte(unsigned char byte);
/// True when every byte of the text belongs to a Shift-JIS character: no lead byte without
/// its trail byte, no byte that neither stands alone nor leads.
bool IsValidCp932(std::string_view text);

} // namespace platform

namespace platform {

/// Wide text to Shift-JIS; false (out untouched) when any character has no Shift-JIS form.
bool WideToCp932(std::wstring_view text, std::string& out);

} // namespace platform
