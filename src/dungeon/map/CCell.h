#pragma once
// One cell of the floor grid: its type, room, flag bytes, route-search scratch, neighbours,
// the four objects standing on it (one per object kind) and its optional event.

#include "app/SerializeObject.h"
#include "game/objects/EventRecord.h"
#include "dungeon/map/MapTypes.h"

#include <array>
#include <cstdint>
#include <memory>

class IGameObj;

class CCell : public SerializeObject {
public:
    // Flag byte.
    static constexpr std::uint8_t kNextToWater = 0x01;
    static constexpr std::uint8_t kNextToFire = 0x02;
    static constexpr std::uint8_t kSanctuary = 0x04;
    // Search byte.
    static constexpr std::uint8_t kPathMarks = 0x03;
    static constexpr std::uint8_t kActorReserved = 0x10;

    /// The passability class of the cell from its type and flags (inline: the route search
    /// asks it of every neighbour it looks at).
    TerrainClass GetTerrainClass() const;
    /// True for Floor, Corridor, Entrance and Door.
    bool IsFloor() const;
    /// True for Wall and HardWall.
    bool IsWall() const;
    /// The object of that kind standing here, or null.
    IGameObj* Occupant(std::int32_t kind) const { return Occupants[static_cast<std::size_t>(kind)]; }

    /// Writes the cell record (position, room, type, flags, event marker and record).
    void Save(Serializer& out) const override;
    /// Reads a cell record; an event record is made only for a positive marker.
    void Load(Deserializer& in) override;

    std::int32_t X = 0, Y = 0;
    std::int32_t Room = -1;
    std::int32_t Reserved = -1; ///< kept and saved, read by nothing
    /// Right before the type: a scan of every cell that asks both (is it open floor, does a
    /// landform stand there) reads one cache line of each cell, not two.
    std::array<IGameObj*, kObjectKindCount> Occupants{};
    eCellType Type = eCellType::None;
    std::int16_t TileIndex = -1;
    std::uint8_t Flags = 0;
    std::uint8_t Seen = 0;
    std::uint8_t Search = 0;
    float PathCost = 0;
    float PathEstimate = 0;
    CCell* PathParent = nullptr;
    std::array<CCell*, kDirectionCount> Neighbours{};
    std::unique_ptr<EventRecord> Event;
};

inline bool CCell::IsFloor() const
{
    return Type == eCellType::Floor || Type == eCellType::Corridor || Type == eCellType::Entrance || Type == eCellType::Door;
}

inline TerrainClass CCell::GetTerrainClass() const
{
    const bool sanctuary = (Flags & kSanctuary) != 0;
    switch (Type) {
    case eCellType::Floor:
    case eCellType::Corridor:
    case eCellType::Entrance:
    case eCellType::Door:
        if (sanctuary)
            return TerrainBlocked;
        if (Flags & kNextToWater)
            return TerrainFloorNextToWater;
        if (Flags & kNextToFire)
            return TerrainFloorNextToFire;
        return TerrainFloor;
    case eCellType::Wall:
        return TerrainWall;
    case eCellType::HardWall:
        return TerrainHardWall;
    case eCellType::Impenetrable:
        return TerrainBlocked;
    case eCellType::Water:
        return sanctuary ? TerrainBlocked : TerrainWater;
    case eCellType::Fire:
        return sanctuary ? TerrainBlocked : TerrainFire;
    default:
        return TerrainNone;
    }
}
