/*
 * Turns Base64 text into bytes through a 256-entry lookup table built at compile time: four 6-bit
 * values collect in one integer and leave it as three bytes.
 */
#include "engine/file_archiver/Base64Decode.h"

#include <array>
#include <cstdint>

namespace Kavra::FileArchiver {

namespace {

constexpr std::uint8_t kNotInAlphabet = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable()
{
    std::array<std::uint8_t, 256> table{};
    table.fill(kNotInAlphabet);
    for (std::size_t i = 0; i < kBase64Alphabet.size(); ++i)
        table[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}

constexpr std::array<std::uint8_t, 256> kDecodeTable = MakeDecodeTable();

} // namespace

std::string Base64Decode(std::string_view text)
{
    std::string bytes;
    // Three bytes per full group plus at most two from a short last one, so the pushes never
    // outgrow the reservation.
    bytes.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t group = 0;
    int filled = 0;
    for (const char c : text) {
        const std::uint8_t value = kDecodeTable[static_cast<unsigned char>(c)];
        if (value == kNotInAlphabet)
            break; // "=" and every other character end the input
        group = group << 6 | value;
        if (++filled == 4) {
            bytes.push_back(static_cast<char>(group >> 16));
            bytes.push_back(static_cast<char>(group >> 8));
            bytes.push_back(static_cast<char>(group));
            group = 0;
            filled = 0;
        }
    }
    if (filled > 0) {
        // Lines the tail up like a full group: "TWE" leaves filled at 3, shifts by 6 to 0x4D6100
        // and gives 0x4D, 0x61. A lone character gives no byte.
        group <<= 6 * (4 - filled); // the missing characters count as zero values
        for (int i = 0; i < filled - 1; ++i)
            bytes.push_back(static_cast<char>(group >> (16 - 8 * i)));
    }
    return bytes;
}

} // namespace Kavra::FileArchiver
