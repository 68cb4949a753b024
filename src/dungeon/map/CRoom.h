#pragma once
// One room of the floor: its kind, inclusive bounds, the Entrance cells of its wall and the
// Door cells just inside them.

#include "app/SerializeObject.h"
#include "dungeon/map/MapTypes.h"

#include <cstdint>
#include <vector>

class CRoom : public SerializeObject {
public:
    /// True when (x, y) lies inside the bounds.
    bool Contains(std::int32_t x, std::int32_t y) const { return x >= X0 && x <= X1 && y >= Y0 && y <= Y1; }
    /// True when (x, y) lies inside the bounds grown by one on every side.
    bool ContainsWithBorder(std::int32_t x, std::int32_t y) const
    {
        return x >= X0 - 1 && x <= X1 + 1 && y >= Y0 - 1 && y <= Y1 + 1;
    }

    /// Writes the room record.
    void Save(Serializer& out) const override;
    /// Reads a room record; a count the rest of the stream cannot hold fails the reader.
    void Load(Deserializer& in) override;

    eRoomType Kind = eRoomType::Normal;
    std::int16_t X0 = 0, X1 = 0, Y0 = 0, Y1 = 0;
    std::vector<GridPoint> Entrances;
    std::vector<GridPoint> Doors;
};
