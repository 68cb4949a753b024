/*
 * Turns a character picture and lists of tile numbers into base64 texts. Encode maps each
 * character to a cell type, writes the cells, flood-fills the rooms and then writes the tile
 * layers. Every text takes the same path: PutEntry appends one 16-byte entry per cell in reading
 * order, and Base64Encode converts the finished bytes. The output is filled step by step, so after
 * a failure it can hold the texts of earlier steps and should be used only when Encode returns
 * true.
 */
#include "fixedlayout/FixedLayoutEncoder.h"

#include <array>
#include <string_view>

namespace fixedlayout {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The picture's characters in cell-type order (None 0 .. Door 9).
constexpr std::string_view kCellLetters = " .+E#HX~^D";
// Positions of '.' and 'D' in kCellLetters; they have to move with that string.
constexpr std::int32_t kFloor = 1, kDoor = 9;
constexpr std::int32_t kPaletteWidth = 4; // the cell palette is four entries wide
constexpr std::int32_t kTilesetColumns = 8;

void PutInt(std::string& bytes, std::int32_t value)
{
    // Unsigned bits make the shifts well defined for negative values, and going from the low byte
    // up fixes the order on every host: 258 gives 02 01 00 00.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

// An unused entry is zero throughout, so the column and row computed from a negative tile never
// reach the bytes.
void PutEntry(std::string& bytes, bool used, std::int32_t column, std::int32_t row)
{
    PutInt(bytes, used ? 1 : 0);
    PutInt(bytes, 0);
    PutInt(bytes, used ? column : 0);
    PutInt(bytes, used ? row : 0);
}

} // namespace

std::string FixedLayoutEncoder::Base64Encode(const std::string& bytes)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t group = 0;
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        // A short last group is filled with zero bits on the right. The cast to an unsigned byte
        // stops bytes from 0x80 up from spreading their sign over the group.
        for (std::size_t k = 0; k < 3; ++k)
            group = (group << 8) | (k < count ? static_cast<std::uint8_t>(bytes[i + k]) : 0u);
        // A group of count bytes needs count + 1 letters and "=" for the rest: the single byte
        // 0x4D gives "TQ==".
        for (std::size_t k = 0; k < 4; ++k)
            text.push_back(k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=');
    }
    return text;
}

bool FixedLayoutEncoder::Encode(const std::vector<std::string>& picture, const std::vector<std::vector<std::int32_t>>& layers,
                                FixedLayoutTexts& out, std::string& error)
{
    if (picture.empty() || picture[0].empty()) {
        error = "the picture is empty";
        return false;
    }
    const std::size_t width = picture[0].size(), height = picture.size();
    std::vector<std::int32_t> types;
    for (std::size_t y = 0; y < height; ++y) {
        if (picture[y].size() != width) {
            error = "row " + std::to_string(y + 1) + " is not " + std::to_string(width) + " characters wide";
            return false;
        }
        for (std::size_t x = 0; x < width; ++x) {
            // The position in kCellLetters is the cell type itself, so 'D' becomes 9, which is
            // written as palette column 1, row 2.
            const std::size_t type = kCellLetters.find(picture[y][x]);
            if (type == std::string_view::npos) {
                error = "unknown character '" + std::string(1, picture[y][x]) + "' in row " + std::to_string(y + 1) +
                        ", column " + std::to_string(x + 1);
                return false;
            }
            types.push_back(static_cast<std::int32_t>(type));
        }
    }

    std::string cells;
    for (const std::int32_t type : types)
        PutEntry(cells, true, type % kPaletteWidth, type / kPaletteWidth);
    out.levelElements = Base64Encode(cells);

    // Rooms: 4-connected groups of Floor and Door cells, found in reading order.
    std::vector<std::int32_t> room(types.size(), -1);
    out.roomTypes.clear();
    for (std::size_t start = 0; start < types.size(); ++start) {
        if (room[start] >= 0 || (types[start] != kFloor && types[start] != kDoor))
            continue;
        const auto index = static_cast<std::int32_t>(out.roomTypes.size());
        std::vector<std::size_t> open{start};
        // Cells are marked when pushed, not when popped, so none is pushed twice.
        room[start] = index;
        while (!open.empty()) {
            const std::size_t at = open.back();
            open.pop_back();
            const std::size_t x = at % width, y = at / width;
            // All four neighbours are computed even at the border, where the unsigned index may
            // wrap; the loop must test the flag before it uses the index.
            const std::array<std::pair<bool, std::size_t>, 4> next{{{x > 0, at - 1}, {x + 1 < width, at + 1},
                                                                     {y > 0, at - width}, {y + 1 < height, at + width}}};
            for (const auto& [inside, n] : next)
                if (inside && room[n] < 0 && (types[n] == kFloor || types[n] == kDoor)) {
                    room[n] = index;
                    open.push_back(n);
                }
        }
        // The empty text only raises the count that numbers the next room. The real texts follow
        // once every cell has its owner.
        out.roomTypes.emplace_back();
    }
    for (std::size_t r = 0; r < out.roomTypes.size(); ++r) {
        std::string bytes;
        for (const std::int32_t owner : room)
            PutEntry(bytes, owner == static_cast<std::int32_t>(r), 0, 0);
        out.roomTypes[r] = Base64Encode(bytes);
    }

    out.layers.clear();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].size() != types.size()) {
            error = "layer " + std::to_string(i + 1) + " has " + std::to_string(layers[i].size()) + " tiles, not " +
                    std::to_string(types.size());
            return false;
        }
        std::string bytes;
        for (const std::int32_t tile : layers[i])
            PutEntry(bytes, tile >= 0, tile % kTilesetColumns, tile / kTilesetColumns);
        out.layers.push_back(Base64Encode(bytes));
    }
    return true;
}

} // namespace fixedlayout
