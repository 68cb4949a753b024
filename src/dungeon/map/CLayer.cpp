/*
 * Keeps a floor's picture as one tile per cell and draws it. Autotiled layers give an open cell
 * one rolled floor picture and a wall or water cell four quarters, each chosen from three
 * neighbouring cells; fixed layers hold an index into a tileset instead. Cell types are read from
 * the map at build time, so a change in the map shows only after the affected tiles are rebuilt,
 * and the map has to change first. Random picks use the map's shared generator, so the number and
 * order of rolls affect whatever it yields next. Drawing only reads the stored tiles and rolls
 * nothing.
 */
#include "dungeon/map/CLayer.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/LayerDesc.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/FixedLayoutEntries.h"
#include "dungeon/map/IMapCameraView.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/random/IKavraRandomGenerator.h"

#include <bit>
#include <cmath>
#include <cstring>

using Kavra::Graphics::KaRectF;

namespace {

constexpr std::int32_t kTilesetColumns = 8; // a fixed layer's tileset is eight tiles wide

static_assert(std::endian::native == std::endian::little, "tile records are stored as they lie in memory");

// Edges in source pixels, not a position and size; users subtract left from right and top from
// bottom.
struct Piece {
    float left, top, right, bottom;
};

// The 20 pieces of a 512-pixel-wide tileset, for walls and for water.
constexpr Piece MakePiece(std::int32_t piece, bool water)
{
    // Pieces 0 to 7 form the upper strip and 8 to 15 the lower one, each 64 pixels wide. The
    // strips meet at 32 for walls and at 96 for water. Wall piece 10 is therefore left 128, top
    // 32, right 192, bottom 128. Pieces 16 to 19 are full 128-pixel floor squares.
    if (piece < 8)
        return {64.0f * piece, 0, 64.0f * piece + 64, water ? 96.0f : 32.0f};
    if (piece < 16)
        return {64.0f * (piece - 8), water ? 96.0f : 32.0f, 64.0f * (piece - 8) + 64, 128};
    return {128.0f * (piece - 16), 128, 128.0f * (piece - 16) + 128, 256};
}

// Bit 1 is the diagonal, and it matters only when both sides match. For quarter 0, W and N
// matching without NW set bits 0 and 2, pattern 5, piece 4; with NW as well it is pattern 7, piece
// 3. Patterns 0 and 2 both give piece 0.
struct QuarterRule {
    std::int32_t neighbours[3]; // direction of bit 0, 1, 2
    std::int32_t pieces[8];     // by pattern
};
// Directions: N 0, NE 1, E 2, SE 3, S 4, SW 5, W 6, NW 7.
constexpr QuarterRule kQuarterRules[4] = {
    {{6, 7, 0}, {0, 1, 0, 1, 2, 4, 2, 3}},
    {{0, 1, 2}, {5, 6, 5, 6, 1, 7, 1, 3}},
    {{4, 5, 6}, {8, 10, 8, 10, 9, 12, 9, 11}},
    {{2, 3, 4}, {13, 9, 13, 9, 14, 15, 14, 11}},
};
// Quarters run top left, top right, bottom left, bottom right. The lower pair starts where the
// upper strip's pieces end, so quarters 0 and 1 may use only pieces 0 to 7, and quarters 2 and 3
// only 8 to 15.
constexpr float kDryOffsets[4][2] = {{0, 0}, {64, 0}, {0, 32}, {64, 32}};
constexpr float kWaterOffsets[4][2] = {{0, 0}, {64, 0}, {0, 96}, {64, 96}};
// The solid wall: pieces 3, 3, 11, 11.
constexpr std::int32_t kSolidWallPieces[4] = {3, 3, 11, 11};

// The quarters of a neighbour's tile that touch the cell, by the neighbour's direction from it.
struct TouchingQuarters {
    std::int32_t count;
    std::size_t quarters[2];
};
// Mirrors kQuarterRules and must change with it: a neighbour's quarter is listed when its rule
// looks back at the cell. The tile to the north touches with its bottom quarters 2 and 3, the one
// to the north-east only with quarter 2. With a count of 1 the second number is not read.
constexpr TouchingQuarters kTouching[8] = {
    {2, {2, 3}}, {1, {2, 0}}, {2, {0, 2}}, {1, {0, 0}}, {2, {0, 1}}, {1, {1, 0}}, {2, {1, 3}}, {1, {3, 0}},
};

// Of the rolls 1 to 100, 85 give the plain variant 0 and 5 give each of the others.
std::int32_t FloorVariant(std::int32_t roll)
{
    if (roll <= 85) return 0;
    if (roll <= 90) return 1;
    if (roll <= 95) return 2;
    return 3;
}

// Picks one of three sets of wall rows in the tileset: 50 rolls in 100 keep the first, 30 move 256
// pixels down and 20 move 384. Pieces 0 to 15 fill 128 rows, so the sets do not overlap.
float RowShift(std::int32_t roll)
{
    if (roll <= 50) return 0;
    if (roll <= 80) return 256;
    return 384;
}

KaRectF Rect(float left, float top, float width, float height)
{
    return {left, top, left + width, top + height};
}

} // namespace

CLayer::CLayer(const CDungeonMap& map) : map_(map) {}

void CLayer::BuildAutotiled(std::int32_t priority, bool visible, std::int32_t textureId)
{
    Priority = priority;
    Visible = visible ? 1 : 0;
    Autotiled = 1;
    TextureId = textureId;
    BlendMode = 0;
    // The pixel size and the tile array must be set before the loop, because BuildTile finds its
    // tile through TileAt, which works out the grid from them.
    PixelWidth = map_.GetWidth() * static_cast<std::int32_t>(kCellWorld);
    PixelHeight = map_.GetHeight() * static_cast<std::int32_t>(kCellWorld);
    Tiles.assign(static_cast<std::size_t>(map_.GetWidth()) * static_cast<std::size_t>(map_.GetHeight()), LayerTile{});
    for (std::int32_t y = 0; y < map_.GetHeight(); ++y)
        for (std::int32_t x = 0; x < map_.GetWidth(); ++x)
            BuildTile(x, y);
}

void CLayer::BuildFixed(std::int32_t priority, bool visible, std::int32_t textureId, std::int32_t blendMode,
                        const std::vector<std::int16_t>& tileIndices)
{
    Priority = priority;
    Visible = visible ? 1 : 0;
    Autotiled = 0;
    TextureId = textureId;
    BlendMode = blendMode;
    PixelWidth = map_.GetWidth() * static_cast<std::int32_t>(kCellWorld);
    PixelHeight = map_.GetHeight() * static_cast<std::int32_t>(kCellWorld);
    Tiles.assign(static_cast<std::size_t>(map_.GetWidth()) * static_cast<std::size_t>(map_.GetHeight()), LayerTile{});
    for (std::size_t i = 0; i < Tiles.size(); ++i) {
        LayerTile& tile = Tiles[i];
        const auto x = static_cast<std::int32_t>(i % static_cast<std::size_t>(map_.GetWidth()));
        const auto y = static_cast<std::int32_t>(i / static_cast<std::size_t>(map_.GetWidth()));
        // Cells past the end of a short list get no tile; surplus indices are ignored.
        tile.TileIndex = i < tileIndices.size() ? tileIndices[i] : -1;
        tile.Width = tile.Height = kCellWorld;
        tile.X = static_cast<float>(x) * kCellWorld;
        tile.Y = static_cast<float>(y) * kCellWorld;
    }
}

void CLayer::LoadBase64Tiles(std::string_view text, const LayerDesc& desc)
{
    Priority = desc.Priority;
    Visible = desc.Visible ? 1 : 0;
    Autotiled = 0;
    TextureId = desc.TextureId;
    BlendMode = desc.BlendMode;
    PixelWidth = map_.GetWidth() * static_cast<std::int32_t>(kCellWorld);
    PixelHeight = map_.GetHeight() * static_cast<std::int32_t>(kCellWorld);
    Tiles.assign(static_cast<std::size_t>(map_.GetWidth()) * static_cast<std::size_t>(map_.GetHeight()), LayerTile{});
    const FixedLayoutEntries entries(text);
    for (std::size_t i = 0; i < Tiles.size(); ++i) {
        LayerTile& tile = Tiles[i];
        const FixedLayoutEntries::Entry entry = entries.At(i);
        if (!entry.used) {
            // Draw skips negative indices, so the zero size and position of this tile do no harm.
            tile.TileIndex = -1;
            continue;
        }
        // The tileset is eight tiles wide; column and row count by their low 16 bits.
        const auto column = static_cast<std::int16_t>(entry.column & 0xFFFF);
        const auto row = static_cast<std::int16_t>(entry.row & 0xFFFF);
        // Row 2, column 5 gives 8 x 2 + 5 = 21, which Draw splits again into column 5 and row 2.
        tile.TileIndex = static_cast<std::int16_t>(kTilesetColumns * row + column);
        const auto x = static_cast<std::int32_t>(i % static_cast<std::size_t>(map_.GetWidth()));
        const auto y = static_cast<std::int32_t>(i / static_cast<std::size_t>(map_.GetWidth()));
        if (const CCell* cell = map_.GetCell(x, y)) {
            tile.Floor = cell->IsFloor() ? 1 : 0;
            tile.Water = cell->Type == eCellType::Water ? 1 : 0;
        }
        tile.Width = tile.Height = kCellWorld;
        tile.X = static_cast<float>(x) * kCellWorld;
        tile.Y = static_cast<float>(y) * kCellWorld;
    }
}

// Takes the grid from the layer's own pixel size, not from the map: with PixelWidth 1000, cell (3,
// 2) is index 2 x 10 + 3 = 23. The second check covers a tile array shorter than that size
// promises, as after a failed Load.
LayerTile* CLayer::TileAt(std::int32_t x, std::int32_t y)
{
    const std::int32_t width = PixelWidth / static_cast<std::int32_t>(kCellWorld);
    const std::int32_t height = PixelHeight / static_cast<std::int32_t>(kCellWorld);
    if (x < 0 || y < 0 || x >= width || y >= height)
        return nullptr;
    const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    return index < Tiles.size() ? &Tiles[index] : nullptr;
}

bool CLayer::IsSameKind(std::int32_t x, std::int32_t y, bool water) const
{
    const CCell* cell = map_.GetCell(x, y);
    if (!cell)
        return true; // a missing neighbour counts as the same kind
    if (water)
        return cell->Type == eCellType::Water;
    // Both wall types join without a visible edge between them.
    return cell->Type == eCellType::Wall || cell->Type == eCellType::HardWall;
}

void CLayer::RollFloorVariant(LayerTile& tile) const
{
    const std::int32_t variant = FloorVariant(map_.Random().NextIntRange(1, 100));
    // Only quarter 0 is used for a floor tile, and it holds the whole 128-pixel square: variant 2
    // starts at left 256, top 128.
    tile.Quarters[0] = {0, 0, static_cast<float>(variant) * 128.0f, 128, 128, 128};
}

void CLayer::BuildQuarter(std::int32_t x, std::int32_t y, std::size_t quarter, bool water)
{
    LayerTile* tile = TileAt(x, y);
    if (!tile)
        return;
    // Each wall quarter rolls its own shift, so building a wall tile takes four rolls, a floor
    // tile one and a water tile none. Changing this shifts every later result of the map's
    // generator.
    const float shift = water ? 0.0f : RowShift(map_.Random().NextIntRange(1, 100));
    const QuarterRule& rule = kQuarterRules[quarter];
    std::int32_t pattern = 0;
    for (std::int32_t bit = 0; bit < 3; ++bit) {
        const GridPoint step = kDirectionOffsets[static_cast<std::size_t>(rule.neighbours[bit])];
        if (IsSameKind(x + step.x, y + step.y, water))
            pattern |= 1 << bit;
    }
    const Piece piece = MakePiece(rule.pieces[pattern], water);
    const float(&offset)[2] = water ? kWaterOffsets[quarter] : kDryOffsets[quarter];
    // The shift moves only the top, as the height comes from the unshifted edges. Wall piece 4
    // with a roll of 60 is read from left 256, top 0 + 256, at 64 by 32 pixels.
    tile->Quarters[quarter] = {offset[0], offset[1], piece.left, piece.top + shift, piece.right - piece.left,
                               piece.bottom - piece.top};
}

void CLayer::BuildTile(std::int32_t x, std::int32_t y)
{
    // The result is not checked for null, so the coordinates must lie inside the grid, as they do
    // in BuildAutotiled's loop.
    LayerTile& tile = *TileAt(x, y);
    const CCell* cell = map_.GetCell(x, y);
    tile = LayerTile{};
    tile.Floor = cell && cell->IsFloor() ? 1 : 0;
    tile.Water = cell && cell->Type == eCellType::Water ? 1 : 0;
    tile.Width = tile.Height = kCellWorld;
    tile.X = static_cast<float>(x) * kCellWorld;
    tile.Y = static_cast<float>(y) * kCellWorld;
    // A floor tile needs no quarters from its neighbours, so it is finished after one roll.
    if (tile.Floor) {
        RollFloorVariant(tile);
        return;
    }
    for (std::size_t quarter = 0; quarter < 4; ++quarter)
        BuildQuarter(x, y, quarter, tile.Water != 0);
}

// The caller must already have opened the cell in the map: the neighbours' quarters are chosen
// from the map's cell types, not from the flags set here. The tile's size and position are kept
// from the earlier build.
void CLayer::RebuildCellAsFloor(std::int32_t x, std::int32_t y)
{
    LayerTile* tile = TileAt(x, y);
    if (!tile)
        return;
    tile->Floor = 1;
    tile->Water = 0;
    RollFloorVariant(*tile);
    for (std::size_t direction = 0; direction < kDirectionCount; ++direction) {
        const GridPoint step = kDirectionOffsets[direction];
        const CCell* neighbour = map_.GetCell(x + step.x, y + step.y);
        LayerTile* neighbourTile = TileAt(x + step.x, y + step.y);
        // Floor neighbours keep their rolled variant, since their picture does not depend on the
        // cells around them.
        if (!neighbour || !neighbourTile || neighbour->IsFloor())
            continue;
        const TouchingQuarters& touching = kTouching[direction];
        // Water neighbours are rebuilt as well as walls. A rebuilt wall quarter also rolls a new
        // row shift, so its look can change even where its pattern does not.
        for (std::int32_t i = 0; i < touching.count; ++i)
            BuildQuarter(x + step.x, y + step.y, touching.quarters[i], neighbourTile->Water != 0);
    }
}

void CLayer::Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, Kavra::Graphics::IKavraTexture* textureA,
                  Kavra::Graphics::IKavraTexture* textureB, const IMapCameraView& camera) const
{
    drawer.SetBlendMode(BlendMode == 2 ? Kavra::Graphics::kKaBlendAdditive : Kavra::Graphics::kKaBlendAlpha);
    drawer.SetTextureMode(Kavra::Graphics::kKaTextureModulate);
    const FloatPoint origin = camera.GetOrigin();
    // One rounded origin serves the whole layer, so tiles keep whole coordinates and do not drift
    // against each other while the camera moves.
    const float ox = std::round(origin.x);
    const float oy = std::round(origin.y);
    const IMapCameraView::ViewRect view = camera.GetViewRect();

    const auto drawQuarter = [&](Kavra::Graphics::IKavraTexture* texture, float x, float y, const LayerTile::Quarter& q) {
        // Offsets and sizes are in source pixels and are scaled by 100 / 128: a quarter at 64
        // lands 50 units into the cell, and a height of 32 becomes 25.
        const KaRectF destination = Rect(x - ox + q.OffsetX * kSourceToWorld, y - oy + q.OffsetY * kSourceToWorld,
                                         q.SourceWidth * kSourceToWorld, q.SourceHeight * kSourceToWorld);
        const KaRectF source = Rect(q.SourceLeft, q.SourceTop, q.SourceWidth, q.SourceHeight);
        drawer.Draw(texture, &destination, &source);
    };

    for (const LayerTile& tile : Tiles) {
        // Compares world positions with the view, before the origin is subtracted.
        if (!(tile.X + tile.Width >= view.Left && tile.X < view.Right && tile.Y + tile.Height >= view.Top &&
              tile.Y < view.Bottom))
            continue;
        const KaRectF cell = Rect(tile.X - ox, tile.Y - oy, tile.Width, tile.Height);
        if (!Autotiled) {
            if (tile.TileIndex < 0)
                continue;
            const float left = static_cast<float>(tile.TileIndex % 8) * 128.0f;
            const float top = static_cast<float>(tile.TileIndex / 8) * 128.0f;
            // Stops one pixel short on the right and bottom, which keeps the next tile of the
            // sheet from bleeding in when the picture is scaled.
            const KaRectF source{left, top, left + 127.0f, top + 127.0f};
            drawer.Draw(textureA, &cell, &source);
        } else if (tile.Floor) {
            const LayerTile::Quarter& q = tile.Quarters[0];
            const KaRectF source = Rect(q.SourceLeft, q.SourceTop, q.SourceWidth, q.SourceHeight);
            drawer.Draw(textureA, &cell, &source);
        } else if (tile.Water) {
            // Plain floor goes down first from texture A, so it shows wherever the water pieces
            // from texture B are transparent.
            const KaRectF floorPiece{0, 128, 128, 256};
            drawer.Draw(textureA, &cell, &floorPiece);
            for (const LayerTile::Quarter& q : tile.Quarters)
                drawQuarter(textureB, tile.X, tile.Y, q);
        } else {
            for (const LayerTile::Quarter& q : tile.Quarters)
                drawQuarter(textureA, tile.X, tile.Y, q);
        }
    }

    const bool reachesOutside = view.Left < 0 || view.Right >= static_cast<float>(PixelWidth) || view.Top < 0 ||
                                view.Bottom >= static_cast<float>(PixelHeight);
    if (Autotiled && reachesOutside) {
        const auto firstStep = [](float edge) {
            // The cast cuts toward zero, which would start too far right for negative edges, so
            // one cell is taken off first. An edge of -250 becomes -350, then -300, and covers the
            // view; without the step it would start at -200 and leave a gap.
            return static_cast<float>((static_cast<std::int32_t>(edge - kCellWorld) / 100) * 100);
        };
        for (float y = firstStep(view.Top); y < view.Bottom; y += kCellWorld) {
            for (float x = firstStep(view.Left); x < view.Right; x += kCellWorld) {
                const bool inside = x >= 0 && y >= 0 && x < static_cast<float>(PixelWidth) &&
                                    y < static_cast<float>(PixelHeight);
                if (inside)
                    continue;
                for (std::size_t quarter = 0; quarter < 4; ++quarter) {
                    // These are the pieces the quarter rules give when all three neighbours match.
                    // They are drawn without a row shift, so the outside looks the same in every
                    // frame.
                    const Piece piece = MakePiece(kSolidWallPieces[quarter], false);
                    drawQuarter(textureA, x, y,
                                {kDryOffsets[quarter][0], kDryOffsets[quarter][1], piece.left, piece.top,
                                 piece.right - piece.left, piece.bottom - piece.top});
                }
            }
        }
    }
    drawer.End();
}

void CLayer::Save(Serializer& out) const
{
    out.WriteDword(static_cast<std::uint32_t>(Priority));
    out.WriteByte(Visible);
    out.WriteByte(Autotiled);
    out.WriteDword(static_cast<std::uint32_t>(TextureId));
    out.WriteDword(static_cast<std::uint32_t>(BlendMode));
    out.WriteDword(static_cast<std::uint32_t>(PixelWidth));
    out.WriteDword(static_cast<std::uint32_t>(PixelHeight));
    out.WriteDword(static_cast<std::uint32_t>(Tiles.size()));
    // The tiles go out as raw memory, so the layout of LayerTile is part of the save format:
    // changing its fields or their order makes older records unreadable.
    if (!Tiles.empty())
        out.WriteByteArray(Tiles.data(), Tiles.size() * sizeof(LayerTile));
}

void CLayer::Load(Deserializer& in)
{
    Priority = in.ReadInt();
    Visible = in.ReadByte();
    Autotiled = in.ReadByte();
    TextureId = in.ReadInt();
    BlendMode = in.ReadInt();
    PixelWidth = in.ReadInt();
    PixelHeight = in.ReadInt();
    const std::uint32_t count = in.ReadCount(sizeof(LayerTile));
    Tiles.assign(count, LayerTile{});
    if (count > 0)
        in.ReadByteArray(Tiles.data(), Tiles.size() * sizeof(LayerTile));
    // Stops at the first match, so a priority moves at most once. The new values 10 and 12 are not
    // in the left column, so saving and loading again leaves them alone.
    for (const auto& remap : kRemappedPriorities)
        if (Priority == remap[0]) {
            Priority = remap[1];
            break;
        }
    // Drops half-read tiles; TileAt then returns null for every cell, so later rebuilds do
    // nothing.
    if (in.Failed())
        Tiles.clear();
}
