#pragma once
// The current floor, kept inside the progress record and saved after the run state. It also
// owns the reader of the last loaded save, which keeps the unread floor map until the
// dungeon's floor start consumes it.

#include "app/Deserializer.h"

#include <cstddef>
#include <cstdint>

class Serializer;

class FloorState
{
public:
    static constexpr std::size_t kStreamSize = 1044;

    /// Builds the reader (1 MiB reserved) and resets the floor; the object-id counter starts at 0.
    FloorState() { Reset(); }

    /// The values of a fresh floor, and an empty reader. NextObjectId keeps its value, so
    /// object ids stay unique across floors, saves and loads.
    void Reset();
    /// Appends the 1,044-byte record.
    void Serialize(Serializer& out) const;
    /// Reads the 1,044-byte record; a short stream leaves the reader failed.
    void Deserialize(Deserializer& in);

    std::uint32_t NextObjectId = 0;
    std::int32_t BgmId;
    std::int32_t FloorTurn;
    std::uint16_t FloorFlags;
    std::int16_t BgmOverride;
    std::int32_t ShopDebt;
    std::uint8_t Counters[2];
    std::uint8_t FloorBytes[1022];
    Deserializer Reader;
};
