#pragma once
// The event a floor script attaches to a cell (one) or to a floor object (one per object
// mode): which kind of event fires, in which mode, and the script function of a CallScript
// event. Saved as fourteen little-endian 32-bit words (56 bytes).

#include <cstddef>
#include <cstdint>

class Serializer;
class Deserializer;

/// Object modes: the slot an object's record sits in. Cells use OnCell 0 and Talk 1.
enum eEventMode : std::int32_t {
    kEventModeOnCell = 0,
    kEventModeTalk = 1,
    kEventModeActor = 0,
    kEventModeTakeItem = 1,
    kEventModeTakeDamage = 2,
    kEventModeTakeExp = 3,
    kEventModeUseItem = 4,
    kEventModeEquipItem = 5,
};

struct EventRecord {
    static constexpr std::size_t kFunctionBytes = 32;
    static constexpr std::size_t kRecordBytes = 56;

    /// Type -1, mode -1, no function, values -1, -1, 0, 0: the state of a record being read.
    EventRecord() = default;

    /// Appends the 56-byte record.
    void Save(Serializer& out) const;
    /// Reads the 56-byte record; the function name always ends within its 32 bytes. A short
    /// stream leaves the reader failed.
    void Load(Deserializer& in);

    std::int32_t type = -1; // eEventType
    std::int32_t mode = -1; // eEventMode
    char function[kFunctionBytes] = {};
    std::int32_t value1 = -1;
    std::int32_t value2 = -1;
    std::int32_t value3 = 0;
    std::int32_t value4 = 0;
};
