#pragma once
// The dungeon run in progress, kept inside the progress record and saved after it.

#include <cstddef>
#include <cstdint>

class Serializer;
class Deserializer;

class DungeonRunState
{
public:
    static constexpr std::size_t kStreamSize = 1056;
    static constexpr std::int16_t kRunShortStart = 250;

    DungeonRunState() { Reset(); }

    /// The values of no run: all zero, RunWord -1, both RunShorts 250.
    void Reset();
    /// Appends the 1,056-byte record.
    void Serialize(Serializer& out) const;
    /// Reads the 1,056-byte record; a short stream leaves the reader failed.
    void Deserialize(Deserializer& in);

    std::int32_t DungeonId;       ///< 0 to 12; 11 is the home dungeon
    std::int32_t FloorIndex;      ///< 0-based
    double Time;                  ///< seconds spent in this run
    std::int32_t Turns;
    std::int32_t EnemiesDefeated;
    /// The barred enemy kind (an actor kind, -1 none): no spawn or summon makes it.
    std::int32_t RunWord;
    std::int16_t RunShorts[2];
    /// Byte 0 is the dungeon-state flag byte (kThiefFlag: the party is a thief); byte 1 holds
    /// the exit flags of a run whose end is decided but not yet settled (0 while it goes on).
    std::uint8_t RunBytes[1024];

    static constexpr std::uint8_t kThiefFlag = 0x02;
    std::uint8_t& StateFlags() { return RunBytes[0]; }
    std::uint8_t StateFlags() const { return RunBytes[0]; }
    /// The run's exit flags once it has ended and its result shows: saved with it, so that a
    /// program closed on the result screen settles the run when it is continued.
    std::uint8_t& EndedRunFlags() { return RunBytes[1]; }
    std::uint8_t EndedRunFlags() const { return RunBytes[1]; }
};
