#pragma once
// Shared doubles for the save tests: a floor map that writes marker bytes, a game host with a
// scripted key sequence, and a scratch folder for slot files.

#include "app/Deserializer.h"
#include "app/GameProgressData.h"
#include "app/SaveGame.h"
#include "app/SerializeObject.h"
#include "app/Serializer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace save_test {

/// The floor map record: a length and that many marker bytes, so tests can find it.
class MarkerFloorMap : public SerializeObject
{
public:
    void Save(Serializer& out) const override
    {
        out.WriteDword(static_cast<std::uint32_t>(marker.size()));
        out.WriteByteArray(marker.data(), marker.size());
    }
    void Load(Deserializer& in) override
    {
        marker.assign(in.ReadCount(1), 0);
        in.ReadByteArray(marker.data(), marker.size());
    }

    std::vector<std::uint8_t> marker = {'F', 'L', 'O', 'O', 'R'};
};

/// A running game as the save sees it. Keys count up from 1, so two saves differ in key.
class FakeHost : public ISaveGameHost
{
public:
    GameProgressData& Progress() override { return progress; }
    std::uint32_t NextRandom() override { return ++draws; }
    std::uint32_t PeekRandom() const override { return draws + 1; }
    const SerializeObject* FloorMap() const override { return hasFloor ? &floor : nullptr; }
    std::vector<SavedPartner> FloorPartners() const override { return partners; }

    GameProgressData progress;
    MarkerFloorMap floor;
    bool hasFloor = true;
    std::vector<SavedPartner> partners;
    std::uint32_t draws = 0;
};

/// Fills every progress field with a value that differs from the new-game one.
inline void FillDistinctProgress(GameProgressData& p)
{
    p.Flags = GameProgressData::kFlagResumeFloor;
    p.TotalTurns = 1234;
    p.PlayTime = 3600.25;
    p.EnemiesDefeated = 77;
    p.RunsStarted = 5;
    p.LeaderFalls = 2;
    p.Purse = 999'999'999;
    p.Bank = 12345;
    p.CarriedDebt = 678;
    for (int i = 0; i < 4; ++i)
        p.Friendship[i] = static_cast<std::int16_t>(150 + i);
    p.PartySlots[0] = 2;
    p.PartySlots[1] = 0;
    for (int i = 0; i < 128; ++i)
        p.Values[i] = i * 7 - 100;
    for (int i = 0; i < 64; ++i)
        p.GameFlags[i] = static_cast<std::uint8_t>(i * 3 + 1);
    for (int d = 0; d < 13; ++d) {
        for (int r = 0; r < 5; ++r) {
            p.RunRecords[d][r].DungeonId = static_cast<std::int16_t>(d);
            p.RunRecords[d][r].Score = static_cast<std::uint32_t>(1000 * d + r);
        }
        p.BestFloors[d] = d + 10;
    }
    for (int i = 0; i < 256; ++i)
        p.HelpSeen[i] = i % 2;
    p.Reserved[0] = 0x2B;
    p.Reserved[767] = 0x4D;
    p.RunState.DungeonId = 4;
    p.RunState.FloorIndex = 9;
    p.RunState.Time = 123.5;
    p.RunState.Turns = 456;
    p.RunState.EnemiesDefeated = 12;
    p.RunState.RunWord = 60;
    p.RunState.RunShorts[0] = 3;
    p.RunState.RunBytes[1023] = 0x5A;
    p.CurrentFloor.NextObjectId = 0x80000123u;
    p.CurrentFloor.BgmId = 17;
    p.CurrentFloor.FloorTurn = 33;
    p.CurrentFloor.FloorFlags = 0x8011;
    p.CurrentFloor.BgmOverride = 5;
    p.CurrentFloor.ShopDebt = 5000;
    p.CurrentFloor.Counters[0] = 1;
    p.CurrentFloor.Counters[1] = 2;
    p.CurrentFloor.FloorBytes[0] = 0x11;
    p.CurrentFloor.FloorBytes[1021] = 0x22;
}

/// The progress record's stream bytes, the one way tests compare whole records.
inline std::vector<std::uint8_t> RecordBytes(const GameProgressData& p)
{
    Serializer out;
    p.Serialize(out);
    p.RunState.Serialize(out);
    p.CurrentFloor.Serialize(out);
    return out.Bytes;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace save_test
