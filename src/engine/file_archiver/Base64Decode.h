#pragma once
// Decodes the Base64 text in which the fixed floor layouts keep their tile layers.

#include <string>
#include <string_view>

namespace Kavra::FileArchiver {

/// The standard Base64 alphabet; a character's place in it is its 6-bit value.
inline constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// The bytes the text stands for. The input ends at the first "=" or at the first character outside
/// the alphabet (a line break or a blank ends it too); a last group of k < 4 characters gives k - 1
/// bytes.
std::string Base64Decode(std::string_view text);

} // namespace Kavra::FileArchiver
