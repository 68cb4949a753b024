/*
 * Resets, saves and loads the progress record. Clear is the full reset, run by the constructor:
 * Reset handles the record's own fields, then the run, the floor and both item managers are
 * emptied. Serialize writes only the record's own fields, in a fixed order that Deserialize
 * follows, with branches for older file versions. Two numbers live inside the Reserved bytes and
 * so are saved without stream fields of their own.
 */
#include "app/GameProgressData.h"

#include "app/CItemManager.h"
#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "app/ItemStorageBase.h"
#include "app/RunRecordTable.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::int16_t kEmptyPartySlot = -1;

} // namespace

GameProgressData::GameProgressData()
{
    Clear();
}

void GameProgressData::Reset()
{
    Flags = 0;
    TotalTurns = 0;
    PlayTime = 0.0;
    EnemiesDefeated = RunsStarted = LeaderFalls = 0;
    Purse = Bank = CarriedDebt = 0;
    for (auto& friendship : Friendship)
        friendship = kStartFriendship;
    for (auto& slot : PartySlots)
        slot = kEmptyPartySlot;
    std::memset(Values, 0, sizeof Values);
    std::memset(GameFlags, 0, sizeof GameFlags);
    ResetRunRecords();
    std::memset(HelpSeen, 0, sizeof HelpSeen);
    std::memset(Reserved, 0, sizeof Reserved);
}

void GameProgressData::ResetRunRecords()
{
    RunRecordTable::Reset(*this);
}

void GameProgressData::Clear()
{
    Reset();
    RunState.Reset();
    CurrentFloor.Reset();
    // Either manager may be absent, in which case its step is passed over.
    if (auto* registry = GetDungeonItemManager())
        registry->Clear();
    if (auto* storage = GetStorageItemManager())
        storage->Clear();
}

void GameProgressData::Serialize(Serializer& out) const
{
    out.WriteDword(Flags);
    out.WriteDword(TotalTurns);
    out.WritePoint(PlayTime);
    for (std::int32_t counter : {EnemiesDefeated, RunsStarted, LeaderFalls, Purse, Bank, CarriedDebt})
        out.WriteDword(counter);
    out.WriteShortArray(Friendship, kFriendTypes);
    out.WriteShortArray(PartySlots, kPartySlots);
    out.WriteIntArray(Values, kValueCount);
    out.WriteByteArray(GameFlags, kFlagBytes);
    out.WriteByteArray(RunRecords, sizeof RunRecords);
    out.WriteIntArray(BestFloors, kDungeonCount);
    out.WriteByteArray(HelpSeen, kHelpTopics);
    out.WriteByteArray(Reserved, kReservedBytes);
}

void GameProgressData::Deserialize(Deserializer& in)
{
    Flags = in.ReadDword();
    TotalTurns = in.ReadInt();
    PlayTime = in.ReadPoint();
    for (std::int32_t* counter : {&EnemiesDefeated, &RunsStarted, &LeaderFalls, &Purse, &Bank, &CarriedDebt})
        *counter = in.ReadInt();
    in.ReadShortArray(Friendship, kFriendTypes);
    in.ReadShortArray(PartySlots, kPartySlots);
    in.ReadIntArray(Values, kValueCount);
    in.ReadByteArray(GameFlags, kFlagBytes);

    // Older files know one dungeon less; the last dungeon's tables keep their values.
    const std::size_t dungeons =
        in.Version > kLastVersionWithTwelveDungeons ? kDungeonCount : kLegacyDungeonCount;
    // Rows are stored by dungeon, so a shorter read fills the first ones. Both tables must use the
    // same count, or what follows is read from the wrong place.
    in.ReadByteArray(RunRecords, dungeons * sizeof RunRecords[0]);
    in.ReadIntArray(BestFloors, dungeons);
    // The old records are still read, to keep the stream in step, then replaced. Doing so before
    // the check below means it sees the reset records, not those from the file.
    if (in.Version < kFirstVersionKeepingRecords)
        ResetRunRecords();
    // The records are kept as they lie in memory: one whose texts are not terminated or whose
    // dungeon is unknown would be read past its end later, so the whole file is refused.
    for (const auto& dungeon : RunRecords)
        for (const RunRecord& record : dungeon)
            if (!record.IsSound())
                in.MarkFailed();

    in.ReadByteArray(HelpSeen, kHelpTopics);
    in.ReadByteArray(Reserved, kReservedBytes);
    // Comes last because its data follows the reserved bytes; a reader that has already failed has
    // nothing usable for it.
    if (in.Version <= kLastVersionWithLegacyStorage && !in.Failed())
        LoadLegacyStorage(in);
}

bool GameProgressData::TestFlag(int flag) const
{
    // Eight flags to a byte; a number outside the array reads as not set instead of touching other
    // memory.
    if (flag < 0 || static_cast<std::size_t>(flag) >= kFlagBytes * 8)
        return false;
    // Flag 10 is bit 2 of byte 1.
    return (GameFlags[flag / 8] >> (flag % 8)) & 1;
}

namespace {

// Byte offsets into Reserved. Each number takes four bytes, 0 to 3 and 4 to 7, so a further one
// must start at 8 or later.
constexpr std::size_t kStrongholdHoldAt = 0;
constexpr std::size_t kOldWellCountAt = 4;

// Lowest byte first, whatever the machine's byte order: 0x2C, 0x01, 0, 0 gives 300. Built unsigned
// so that the top byte can reach the sign bit.
std::int32_t ReadReserved(const std::uint8_t* bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    return static_cast<std::int32_t>(value);
}

void WriteReserved(std::uint8_t* bytes, std::size_t at, std::int32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

} // namespace

std::int32_t GameProgressData::StrongholdHold() const { return ReadReserved(Reserved, kStrongholdHoldAt); }

std::int32_t GameProgressData::OldWellCount() const { return ReadReserved(Reserved, kOldWellCountAt); }

// Stops at INT32_MAX, since one more would overflow. Reset zeroes the bytes, so counting starts
// from 0.
void GameProgressData::CountOldWell()
{
    const std::int32_t count = OldWellCount();
    if (count < INT32_MAX)
        WriteReserved(Reserved, kOldWellCountAt, count + 1);
}
