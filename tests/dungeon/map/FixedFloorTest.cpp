// Fixed floors built from the description's base64 texts: cell palette, rooms and their
// entrances, doors, tile layers, and short or empty texts.
#include "MapFixture.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CLayer.h"
#include "fixedlayout/FixedLayoutEncoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using fixedlayout::FixedLayoutEncoder;

// A used value of 0 marks an empty entry, whatever its column and row say.
struct Entry {
    std::int32_t used, column, row;
};

// Packs an entry as four 32-bit integers (used, a fixed 0, column, row), 16 bytes in all, and
// encodes the lot as Base64. Entries stand in cell order: on a map six cells wide, entry 3
// describes cell (3, 0).
std::string Entries(const std::vector<Entry>& entries)
{
    std::string bytes;
    // Bytes go out lowest first. The cast to unsigned keeps the bit pattern of a negative value:
    // -1 becomes four 0xFF bytes, and 3 becomes 3, 0, 0, 0.
    for (const Entry& entry : entries)
        for (const std::int32_t value : {entry.used, 0, entry.column, entry.row})
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> shift) & 0xFF));
    return FixedLayoutEncoder::Base64Encode(bytes);
}

// The map gets a pointer to `description`, so a test can change it after Build and call
// BuildFixedFloor again without handing it over anew.
struct FixedFloor : MapFixture {
    // Lays out whatever `description` holds at this moment. The size must be set before the grid
    // is created, and the grid before it is filled. An ASSERT here leaves only this helper; the
    // calling test goes on.
    void Build(std::int32_t width, std::int32_t height)
    {
        map.SetDescription(&description);
        map.SetSize(width, height);
        map.CreateCellGrid();
        ASSERT_TRUE(map.BuildFixedFloor());
    }
    // Encodes an ASCII picture into the description's texts and builds at the picture's size. The
    // width is that of the first row, so at least one row is needed. Level elements and room types
    // are replaced, while layers are appended to those already there.
    void Build(const std::vector<std::string>& picture, const std::vector<std::vector<std::int32_t>>& layers = {})
    {
        fixedlayout::FixedLayoutTexts texts;
        std::string error;
        ASSERT_TRUE(FixedLayoutEncoder::Encode(picture, layers, texts, error)) << error;
        description.Floor.LevelElements = texts.levelElements;
        description.Floor.RoomTypes = texts.roomTypes;
        for (const std::string& text : texts.layers) {
            LayerDesc layer;
            layer.Base64Tiles = text;
            layer.HasTiles = true;
            description.Floor.Layers.push_back(layer);
        }
        Build(static_cast<std::int32_t>(picture[0].size()), static_cast<std::int32_t>(picture.size()));
    }
    const CLayer& Layer(std::size_t i) const { return static_cast<const CLayer&>(*map.Layers[i]); }

    DungeonDescription description;
};

TEST(FixedFloorCells, PaletteNamesTheCellTypeAndUnknownPlacesAreRock)
{
    FixedFloor f;
    // (3, 1) Water; (1, 0) Floor; empty; (1, 2) Door; (3, 2) is no cell type; a negative row.
    f.description.Floor.LevelElements = Entries({{1, 3, 1}, {1, 1, 0}, {0, 1, 0}, {1, 1, 2}, {1, 3, 2}, {1, 1, -1}});
    f.description.Floor.Layers = {LayerDesc{}};
    f.Build(6, 1);
    const eCellType expected[] = {eCellType::Water, eCellType::Floor,    eCellType::HardWall,
                                  eCellType::Door,  eCellType::HardWall, eCellType::HardWall};
    for (std::int32_t x = 0; x < 6; ++x)
        EXPECT_EQ(f.map.GetCell(x, 0)->Type, expected[x]) << x;
    EXPECT_EQ(f.map.GetCell(1, 0)->Room, 0) << "a Floor cell joins room 0 with no room text";
}

TEST(FixedFloorCells, ATextShorterThanTheMapLeavesTheRestRock)
{
    FixedFloor f;
    // Two entries are 32 bytes. Without the last three characters 30 whole bytes remain, so the
    // first entry (bytes 0 to 15) survives and the second lacks its last two.
    std::string text = Entries({{1, 1, 0}, {1, 3, 1}});
    text.resize(text.size() - 3); // cut inside the second entry
    f.description.Floor.LevelElements = text;
    f.Build(4, 3);
    EXPECT_EQ(f.map.GetCell(0, 0)->Type, eCellType::Floor);
    for (std::int32_t i = 1; i < 12; ++i)
        EXPECT_EQ(f.map.GetCell(i % 4, i / 4)->Type, eCellType::HardWall) << i;
}

TEST(FixedFloorRooms, WithoutRoomTextsOneRoomCoversTheMap)
{
    FixedFloor f;
    f.Build({"HHHH", "H..H", "HHHH"});
    // The first build only serves to fill LevelElements from the picture. Rooms and layers are
    // emptied so that the checks see the second build alone.
    f.map.Rooms.clear();
    f.map.Layers.clear();
    f.description.Floor.RoomTypes.clear();
    f.map.CreateCellGrid();
    ASSERT_TRUE(f.map.BuildFixedFloor());
    ASSERT_EQ(f.map.Rooms.size(), 1u);
    const CRoom& room = *f.map.Rooms[0];
    EXPECT_EQ(room.Kind, eRoomType::Normal);
    // Corners are inclusive: 0 to 3 by 0 to 2 is the full 4 x 3 map, hard walls included.
    EXPECT_EQ((std::array<int, 4>{room.X0, room.Y0, room.X1, room.Y1}), (std::array<int, 4>{0, 0, 3, 2}));
    EXPECT_TRUE(room.Entrances.empty());
}

TEST(FixedFloorRooms, EntrancesOnTheRingBecomeDoorsInside)
{
    FixedFloor f;
    f.Build({
        "HHHHHHHH",
        "H######H",
        "H#...#+H",
        "HE...E+H",
        "H#...#+H",
        "H######H",
        "H..#####",
        "HHHHHHHH",
    });
    ASSERT_EQ(f.map.Rooms.size(), 2u);
    const CRoom& room = *f.map.Rooms[0];
    EXPECT_EQ((std::array<int, 4>{room.X0, room.Y0, room.X1, room.Y1}), (std::array<int, 4>{2, 2, 4, 4}));
    // Entrances lie one cell outside the box, at X0 - 1 and X1 + 1; the doors are the room's own
    // cells next to them.
    EXPECT_EQ(room.Entrances, (std::vector<GridPoint>{{1, 3}, {5, 3}}));
    EXPECT_EQ(room.Doors, (std::vector<GridPoint>{{2, 3}, {4, 3}}));
    EXPECT_EQ(f.map.GetCell(2, 3)->Type, eCellType::Door);
    EXPECT_EQ(f.map.GetCell(4, 3)->Type, eCellType::Door);
    EXPECT_EQ(f.map.GetCell(3, 3)->Room, 0);
    EXPECT_EQ(f.map.GetCell(1, 6)->Room, 1);
    EXPECT_EQ(f.map.Rooms[1]->Kind, eRoomType::Normal);
}

TEST(FixedFloorRooms, ARoomTextWithNoCellLeavesAnEmptyBox)
{
    FixedFloor f;
    f.description.Floor.LevelElements = Entries({{1, 1, 0}, {1, 1, 0}});
    // No entry is used, yet the room is still created. Its box has X0 past X1, so a loop from X0
    // to X1 runs zero times.
    f.description.Floor.RoomTypes = {Entries({{0, 0, 0}, {0, 0, 0}})};
    f.Build(2, 1);
    ASSERT_EQ(f.map.Rooms.size(), 1u);
    EXPECT_GT(f.map.Rooms[0]->X0, f.map.Rooms[0]->X1);
    EXPECT_TRUE(f.map.Rooms[0]->Entrances.empty());
}

TEST(FixedFloorLayers, TilesComeFromTheTextAndAnEmptyTextDrawsNothing)
{
    FixedFloor f;
    f.Build({"H.~"}, {{-1, 9, 17}});
    LayerDesc empty;
    empty.Priority = 3;
    empty.BlendMode = 2;
    f.description.Floor.Layers.push_back(empty);
    f.map.Rooms.clear();
    f.map.Layers.clear();
    f.map.CreateCellGrid();
    ASSERT_TRUE(f.map.BuildFixedFloor());
    ASSERT_EQ(f.map.Layers.size(), 2u);

    const CLayer& tiles = f.Layer(0);
    EXPECT_EQ(tiles.Autotiled, 0);
    // Three cells of 100 pixels; by the same measure tile 1 starts at X 100.
    EXPECT_EQ(tiles.PixelWidth, 300);
    EXPECT_EQ(tiles.Tiles[0].TileIndex, -1);
    EXPECT_EQ(tiles.Tiles[0].Width, 0.0f) << "a cell without tile keeps zeroes";
    EXPECT_EQ(tiles.Tiles[1].TileIndex, 9); // column 1, row 1
    EXPECT_EQ(tiles.Tiles[1].Floor, 1);
    EXPECT_EQ(tiles.Tiles[1].X, 100.0f);
    EXPECT_EQ(tiles.Tiles[2].TileIndex, 17);
    EXPECT_EQ(tiles.Tiles[2].Water, 1);
    EXPECT_EQ(tiles.Tiles[2].Floor, 0);

    const CLayer& none = f.Layer(1);
    EXPECT_EQ(none.Priority, 3);
    EXPECT_EQ(none.BlendMode, 2);
    for (const LayerTile& tile : none.Tiles)
        EXPECT_EQ(tile.TileIndex, -1);
}

// A regression guard: the fixed floor's picture after building, doors marked. Set
// KAVRA_WRITE_GOLDEN=1 to rewrite it after a deliberate change.
TEST(FixedFloorGolden, MatchesItsPicture)
{
    FixedFloor f;
    f.Build({
        "HHHHHHHHHHHHHHHH",
        "H######~~~~####H",
        "H#....E+++~####H",
        "H#....#~~+~#^^#H",
        "H#....#~~+~E..#H",
        "H######~~+~#..#H",
        "H##XXX##~+~####H",
        "H#.......E#####H",
        "H#.......#  ###H",
        "HHHHHHHHHHHHHHHH",
    });
    std::string picture;
    for (const std::string& row : f.floor.DumpTerrain())
        picture += row + "\n";
    const std::string path = std::string(KAVRA_TEST_FIXTURES) + "/../dungeon/map/golden/fixed.txt";
    // Any value counts, even 0. The test then ends before the comparison and the room count.
    if (std::getenv("KAVRA_WRITE_GOLDEN")) {
        std::ofstream(path) << picture;
        return;
    }
    std::ifstream file(path);
    ASSERT_TRUE(file) << path;
    EXPECT_EQ(picture, std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
    EXPECT_EQ(f.map.Rooms.size(), 3u);
}

} // namespace
