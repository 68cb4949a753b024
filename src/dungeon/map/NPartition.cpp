/*
 * Splits the map into a grid of nearly equal areas, tries to place one room in each and joins
 * rooms that are neighbours in the grid. Rooms are kept row by row, with null for an area that got
 * none, so a room's position in the list gives its grid place for the later joins.
 */
#include "dungeon/map/NPartition.h"

#include "engine/random/IKavraRandomGenerator.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::int32_t kMargin = 2;
constexpr std::int32_t kGrowChance = 80;
constexpr std::int32_t kNPartitionMazeChance = 40;

} // namespace

bool NPartition::Generate()
{
    // The roll runs from 0 to 99: 30 values give two columns, 50 give three and 20 give four.
    const std::uint32_t columnRoll = Random().Next() % 100;
    const std::int32_t columns = columnRoll <= 29 ? 2 : columnRoll <= 79 ? 3 : 4;
    const std::int32_t rows = Random().NextIntRange(2, 4);
    const std::int32_t count = columns * rows;
    const SpecialIndices special = DrawSpecialIndices(count);

    std::vector<GeneratorRoom*> rooms;
    for (std::int32_t i = 1; i <= rows; ++i) {
        for (std::int32_t j = 1; j <= columns; ++j) {
            // Multiplying before dividing leaves no gap between areas: a width of 56 in three
            // columns splits at 18 and 37.
            const Area area{Width * (j - 1) / columns, Height * (i - 1) / rows, Width * j / columns, Height * i / rows};
            const Size areaSize{area.X1 - area.X0, area.Y1 - area.Y0};
            const auto number = static_cast<std::int32_t>(rooms.size());
            GeneratorRoom* room = nullptr;
            if (number == special.shop) {
                room = PlaceRoomIfFits(ShopSize, area, areaSize, false, kMargin);
                if (room)
                    room->Kind = static_cast<std::int16_t>(eRoomType::Shop);
            } else {
                const bool grow = Random().Next() % 100 < kGrowChance;
                const bool house = number == special.monsterHouse;
                room = PlaceRoomIfFits(house ? MonsterHouseSize : Size{5, 3}, area, areaSize, grow, kMargin);
                if (room && house)
                    room->Kind = static_cast<std::int16_t>(eRoomType::MonsterHouse);
            }
            // A null is stored too; skipping it would shift the numbers compared with special and
            // the lookup by row and column.
            rooms.push_back(room);
        }
    }
    const auto at = [&](std::int32_t row, std::int32_t column) { return rooms[static_cast<std::size_t>(row * columns + column)]; };
    // An empty place is not bridged: the rooms on either side of it are not joined across it.
    for (std::int32_t row = 0; row < rows; ++row)
        for (std::int32_t column = 0; column + 1 < columns; ++column)
            if (at(row, column) && at(row, column + 1))
                ConnectRooms(*at(row, column), *at(row, column + 1), false);
    for (std::int32_t row = 0; row + 1 < rows; ++row)
        for (std::int32_t column = 0; column < columns; ++column)
            if (at(row, column) && at(row + 1, column))
                ConnectRooms(*at(row, column), *at(row + 1, column), true);
    if (Random().Next() % 100 < kNPartitionMazeChance)
        MazeRoll();
    return true;
}
