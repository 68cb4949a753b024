#pragma once
// The one record of everything the player has achieved, with the run in progress and the
// current floor. It is the first three records of the save payload.

#include "app/DungeonRunState.h"
#include "app/FloorState.h"
#include "app/RunRecord.h"

#include <cstddef>
#include <cstdint>
#include <span>

class Serializer;
class Deserializer;

class GameProgressData
{
public:
    static constexpr std::size_t kFriendTypes = 4;     // eFriendType: Suwako, Kanako, Reimu, Riduzi
    static constexpr std::size_t kPartySlots = 2;
    static constexpr std::size_t kValueCount = 128;    // eGV
    static constexpr std::size_t kFlagBytes = 64;      // eGF, 512 bits
    static constexpr std::size_t kDungeonCount = 13;
    static constexpr std::size_t kLegacyDungeonCount = 12;
    static constexpr std::size_t kRecordsPerDungeon = 5;
    static constexpr std::size_t kHelpTopics = 256;
    static constexpr std::size_t kReservedBytes = 768;
    /// Bytes written by Serialize in the current format.
    static constexpr std::size_t kStreamSize = 51624;
    static constexpr std::int32_t kMaxMoney = 999'999'999;
    static constexpr std::int16_t kStartFriendship = 100;
    static constexpr std::uint32_t kFlagResumeFloor = 0x1;

    // Format versions whose layout differs from the current one.
    static constexpr std::uint32_t kLastVersionWithTwelveDungeons = 0x00010004;
    static constexpr std::uint32_t kFirstVersionKeepingRecords = 0x00010002;
    static constexpr std::uint32_t kLastVersionWithLegacyStorage = 0x00010000;

    /// A new game's record; also empties the item managers when they exist.
    GameProgressData();

    /// The new-game values of the progress fields; the run state and the floor state are kept.
    void Reset();
    /// A new game: Reset, the run state and the floor state reset, the item managers emptied.
    void Clear();
    /// Appends the progress fields (51,624 bytes).
    void Serialize(Serializer& out) const;
    /// Reads the progress fields in the layout of the reader's version: 12 dungeons of run
    /// records up to 0x10004, records discarded below 0x10002, the old storage block read
    /// after them up to 0x10000. A short stream, or a run record with an unterminated text or
    /// an unknown dungeon, leaves the reader failed.
    void Deserialize(Deserializer& in);
    /// Bit (flag mod 8) of flag byte flag / 8; false for a flag outside the 512.
    bool TestFlag(int flag) const;
    /// The stronghold hold value: above 0 the stronghold shop offers no new goods.
    std::int32_t StrongholdHold() const;
    /// How often the old-well challenge was accepted.
    std::int32_t OldWellCount() const;
    /// Counts one more accepted old-well challenge (never past the largest count).
    void CountOldWell();

    /// The names of the script-visible global values (eGV) and flags (eGF), by index.
    static std::span<const char* const> ValueNames();
    static std::span<const char* const> FlagNames();

    std::uint32_t Flags;
    std::int32_t TotalTurns;
    double PlayTime;
    std::int32_t EnemiesDefeated;
    std::int32_t RunsStarted;
    std::int32_t LeaderFalls;
    std::int32_t Purse;
    std::int32_t Bank;
    std::int32_t CarriedDebt;
    std::int16_t Friendship[kFriendTypes];
    std::int16_t PartySlots[kPartySlots];
    std::int32_t Values[kValueCount];
    std::uint8_t GameFlags[kFlagBytes];
    RunRecord RunRecords[kDungeonCount][kRecordsPerDungeon];
    std::int32_t BestFloors[kDungeonCount];
    std::uint8_t HelpSeen[kHelpTopics];
    /// Saved and reset with the record. Its first four bytes hold the stronghold hold value and
    /// the next four the old-well counter (little-endian), which the layout has no field for.
    std::uint8_t Reserved[kReservedBytes];
    DungeonRunState RunState;
    FloorState CurrentFloor;

private:
    void ResetRunRecords();
};
