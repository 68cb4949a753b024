#pragma once
// Conversion between the program's Shift-JIS text and the UTF-8 that SDL speaks.

#include <string>
#include <string_view>

namespace platform {

/// The UTF-8 form of a Shift-JIS (code page 932) text; bytes that do not convert
/// become '?'.
std::string Cp932ToUtf8(std::string_view text);

/// The Shift-JIS form of a UTF-8 text; characters without a Shift-JIS form become '?'.
std::string Utf8ToCp932(std::string_view text);

} // namespace platform
