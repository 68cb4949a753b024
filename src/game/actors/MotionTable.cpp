/*
 * Builds the 64 motion rows from runs of picture numbers and hands out one shared table.
 * MakeMotionRow turns each list of pictures into per-frame cells and textures; the table's builder
 * supplies the lists, mostly in groups of eight rows indexed by facing.
 */
#include "game/actors/MotionTable.h"

// Picture 100 becomes texture 100 / 36 = 2 and cell 100 % 36 = 28. The frame count is stored in 8
// bits, so a list longer than 255 pictures would no longer match it.
MotionRow MakeMotionRow(std::int16_t loops, std::uint8_t fps, const std::vector<std::int32_t>& pictures)
{
    MotionRow row;
    row.loops = loops;
    row.framesPerSecond = fps;
    row.frameCount = static_cast<std::uint8_t>(pictures.size());
    for (std::int32_t picture : pictures) {
        row.cells.push_back(static_cast<std::int16_t>(picture % kPicturesPerTexture));
        row.textures.push_back(static_cast<std::int16_t>(picture / kPicturesPerTexture));
    }
    return row;
}

namespace {


std::vector<std::int32_t> Run(std::int32_t first, std::int32_t count)
{
    std::vector<std::int32_t> pictures;
    for (std::int32_t i = 0; i < count; ++i)
        pictures.push_back(first + i);
    return pictures;
}

/// b ... b+7, then b+6 ... b+1: there and back.
std::vector<std::int32_t> ThereAndBack(std::int32_t b)
{
    // Neither end is repeated, so the loop has 14 pictures and turns without a doubled frame.
    std::vector<std::int32_t> pictures = Run(b, 8);
    for (std::int32_t i = 6; i >= 1; --i)
        pictures.push_back(b + i);
    return pictures;
}

MotionTable MotionTableBuild()
{
    MotionTable table;
    // r is the facing. For r = 2, row 2 swings over pictures 16-23, row 10 plays 80-87 and row 18
    // holds picture 130.
    for (std::int32_t r = 0; r < 8; ++r) {
        table[r] = MakeMotionRow(-1, 20, ThereAndBack(8 * r));
        table[8 + r] = MakeMotionRow(1, 20, Run(64 + 8 * r, 8));
        table[16 + r] = MakeMotionRow(1, 20, {128 + r});
        table[25 + r] = MakeMotionRow(1, 20, Run(144 + 8 * r, 8));
        table[33 + r] = MakeMotionRow(-1, 20, ThereAndBack(216 + 8 * r));
    }
    // Row 24 has no facings, which is why the next group above starts at 25.
    table[24] = MakeMotionRow(-1, 12, ThereAndBack(136));
    table[41] = MakeMotionRow(1, 10, Run(280, 8));
    for (std::int32_t k = 0; k < 3; ++k)
        table[42 + k] = MakeMotionRow(1, 15, Run(288 + 16 * k, 16));
    table[45] = MakeMotionRow(1, 15, Run(336, 8));
    // Loops the last two pictures of row 45; the odd rows from 59 to 63 do the same for the row
    // before them.
    table[46] = MakeMotionRow(-1, 15, {342, 343});
    table[47] = MakeMotionRow(1, 15, Run(344, 8));
    table[48] = MakeMotionRow(1, 15, {351, 350, 349, 348, 347, 346, 345, 344});
    table[49] = MakeMotionRow(1, 15, Run(352, 8));
    // The third strike plays the first strike's pictures, holding the sixth for seven frames.
    for (std::int32_t r = 50; r < 58; ++r) {
        const std::vector<std::int32_t> p = Run(64 + 8 * (r - 50), 8);
        std::vector<std::int32_t> pictures(p.begin(), p.begin() + 5);
        pictures.insert(pictures.end(), 7, p[5]);
        pictures.push_back(p[6]);
        pictures.push_back(p[7]);
        // 14 frames at 20 per second last 0.7 s, against 0.4 s for the first strike's 8.
        table[r] = MakeMotionRow(1, 20, pictures);
    }
    for (std::int32_t k = 0; k < 3; ++k) {
        table[58 + 2 * k] = MakeMotionRow(1, 15, Run(360 + 8 * k, 8));
        table[59 + 2 * k] = MakeMotionRow(-1, 15, {366 + 8 * k, 367 + 8 * k});
    }
    return table;
}

} // namespace

const MotionTable& BuiltInMotionTable()
{
    static const MotionTable table = MotionTableBuild();
    return table;
}
