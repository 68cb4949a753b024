#pragma once
// Encodes a fixed floor from an ASCII picture in the floor pictures' legend
//
//   H HardWall   # Wall   X Impenetrable   . Floor   + Corridor   E Entrance   D Door
//   ~ Water      ^ Fire   (space) None
//
// and any number of tile layers (one tile number per cell, -1 for none) into the three kinds
// of text a fixed floor's description carries: base64 of 16-byte entries (used flag, a zero
// word, palette column, palette row; little-endian), one entry per cell in grid order.
// Rooms are the 4-connected groups of Floor and Door cells, numbered in reading order.

#include <cstdint>
#include <string>
#include <vector>

namespace fixedlayout {

struct FixedLayoutTexts {
    std::string levelElements;
    std::vector<std::string> roomTypes; ///< one text per room
    std::vector<std::string> layers;    ///< one base64str per layer
};

class FixedLayoutEncoder {
public:
    /// Standard base64 with "=" padding.
    static std::string Base64Encode(const std::string& bytes);

    /// Encodes the picture and layers; false with a message for an empty or ragged picture,
    /// an unknown character or a layer whose size is not the picture's. Messages count rows,
    /// columns and layers from 1, as a person reading the picture does.
    static bool Encode(const std::vector<std::string>& picture, const std::vector<std::vector<std::int32_t>>& layers,
                       FixedLayoutTexts& out, std::string& error);
};

} // namespace fixedlayout
