// The generation driver of a procedural floor.
#include "dungeon/map/CDungeonMap.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CLayer.h"
#include "dungeon/map/DualPartition.h"
#include "dungeon/map/FourRooms.h"
#include "dungeon/map/IMapGenerator.h"
#include "dungeon/map/NPartition.h"
#include "dungeon/map/NonePartition.h"
#include "dungeon/map/QuadPartition.h"
#include "dungeon/map/QuadrangleMap.h"
#include "dungeon/map/Racanhack.h"
#include "dungeon/map/SpiralWay.h"
#include "dungeon/map/TwelvePartition.h"
#include "dungeon/map/WarpMap.h"

#include <algorithm>

namespace {

// Runs one generator from a table and turns its result into the map's cells, rooms, doors and one
// tile layer. BuildGeneratorTable must come first, as it supplies both the description and the
// generators that GenerateFloor picks from. The generator writes its rooms into its own list;
// these are copied into Rooms, and doors are then derived from the copied entrances. The random
// draws share one generator, so their order is part of the result for a given seed.
constexpr IMapGenerator::Size kMonsterHouseSize{3, 3};
constexpr IMapGenerator::Size kShopSize{5, 5};
constexpr IMapGenerator::Size kTreasureSize{3, 3};

} // namespace

// The description is kept by pointer and must outlive its use here. A generator's place in the
// table is the number ChooseGenerator's result is matched against, so reordering the entries
// changes which floors are built; places 7 and 8 are the same class with a different argument.
bool CDungeonMap::BuildGeneratorTable(DungeonDescription* description)
{
    description_ = description;
    MapGenerators = {
        std::make_unique<Racanhack>(),      std::make_unique<NonePartition>(), std::make_unique<DualPartition>(),
        std::make_unique<QuadPartition>(),  std::make_unique<TwelvePartition>(), std::make_unique<NPartition>(),
        std::make_unique<FourRooms>(),      std::make_unique<SpiralWay>(0),    std::make_unique<SpiralWay>(1),
        std::make_unique<QuadrangleMap>(),  std::make_unique<WarpMap>(),
    };
    return true;
}

bool CDungeonMap::GenerateFloor()
{
    // The border is sealed before the description is checked, so even a failed call leaves hard
    // walls around the grid.
    SealBorder(0, 0, width_ - 1, height_ - 1);
    if (!description_)
        return false;
    const FloorDesc& floor = description_->Floor;
    Generator = description_->ChooseGenerator(random_);
    // The chosen number comes from the description, so both its range and the table entry are
    // checked before it is used as an index.
    if (Generator < 0 || Generator >= static_cast<std::int32_t>(kGeneratorCount) ||
        !MapGenerators[static_cast<std::size_t>(Generator)])
        return false;
    IMapGenerator& generator = *MapGenerators[static_cast<std::size_t>(Generator)];

    // The three rolls are always made, in this order, whatever the generator does with them.
    if (description_->RollMonsterHouse(random_)) {
        // The flag and the size only state a wish; they must be set before FillAndGenerate reads
        // them.
        generator.Features |= IMapGenerator::WantsMonsterHouse;
        generator.MonsterHouseSize = kMonsterHouseSize;
    }
    if (description_->RollShop(random_)) {
        generator.Features |= IMapGenerator::WantsShop;
        generator.ShopSize = kShopSize;
    }
    if (description_->RollTreasure(random_)) {
        generator.Features |= IMapGenerator::WantsTreasure;
        generator.TreasureSize = kTreasureSize;
    }
    if (!generator.FillAndGenerate(*this, static_cast<eCellType>(floor.WallType), floor.EnableWaterway)) {
        generator.Reset();
        return false;
    }
    // Rooms are copied while the generator still holds its result, before Reset. MarkDoors needs
    // the copies, because it works on Rooms alone.
    BuildRoomsFromGenerator(generator);
    MarkDoors();
    generator.Reset();

    // A description without layers fails only here, when cells, rooms and doors are already in
    // place.
    if (floor.Layers.empty())
        return false;
    // A generated floor takes its settings from the first layer description only; further ones are
    // not read.
    const LayerDesc& layerDesc = floor.Layers.front();
    auto layer = std::make_unique<CLayer>(*this);
    layer->BuildAutotiled(layerDesc.Priority, layerDesc.Visible, layerDesc.TextureId);
    Layers.push_back(std::move(layer));
    return true;
}

// Both corners are inclusive and the inside is left alone: 0,0 to 4,3 seals 14 of 20 cells. Places
// outside the grid are skipped.
void CDungeonMap::SealBorder(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1)
{
    for (std::int32_t y = y0; y <= y1; ++y)
        for (std::int32_t x = x0; x <= x1; ++x)
            if (x == x0 || x == x1 || y == y0 || y == y1)
                if (CCell* cell = GetCell(x, y))
                    cell->Type = eCellType::HardWall;
}

void CDungeonMap::BuildRoomsFromGenerator(const IMapGenerator& generator)
{
    for (const GeneratorRoom& source : generator.Rooms) {
        auto room = std::make_unique<CRoom>();
        // A generator may give its corners in either order. X0 = 9 with X1 = 4 is stored as 4 and
        // 9, since MarkDoors and the random cell search both rely on ordered bounds.
        room->X0 = static_cast<std::int16_t>(std::min(source.X0, source.X1));
        room->X1 = static_cast<std::int16_t>(std::max(source.X0, source.X1));
        room->Y0 = static_cast<std::int16_t>(std::min(source.Y0, source.Y1));
        room->Y1 = static_cast<std::int16_t>(std::max(source.Y0, source.Y1));
        room->Kind = static_cast<eRoomType>(source.Kind);
        room->Entrances = source.Entrances;
        Rooms.push_back(std::move(room));
    }
}

// An entrance lies just outside its room, and the door is the neighbouring cell one step towards
// the room. With X0 = 5, an entrance at 4,7 gives a door at 5,7. The door is written to the cell's
// type and to the room's Doors; two entrances leading to one corner cell list it twice.
void CDungeonMap::MarkDoors()
{
    for (const auto& room : Rooms) {
        for (const GridPoint& entrance : room->Entrances) {
            GridPoint door = entrance;
            if (entrance.x < room->X0) ++door.x;
            else if (entrance.x > room->X1) --door.x;
            else if (entrance.y < room->Y0) ++door.y;
            else if (entrance.y > room->Y1) --door.y;
            else continue; // an entrance inside the bounds has no door
            if (CCell* cell = GetCell(door.x, door.y)) {
                cell->Type = eCellType::Door;
                room->Doors.push_back(door);
            }
        }
    }
}
