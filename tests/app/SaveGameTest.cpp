/*
 * Exercises saving and loading of one slot through real files in a scratch folder. The fixture
 * installs logging item managers and a scripted host. Tests then either save that host's state or
 * build a plain payload, cut or damage it, and encode it under a chosen format version. Results
 * are judged by comparing serialized records, by the log of manager calls, and by whether a
 * refused slot was moved to a ".broken-N" name. The log is global, so the fixture resets it before
 * it creates the managers that number themselves from it.
 */
#include "app/SaveGame.h"

#include "app/CItemManager.h"
#include "app/SaveFileCodec.h"
#include "app/SaveFileWriter.h"
#include "app/SaveSlot.h"
#include "app/ItemStorageBase.h"
#include "engine/io/IKavraStreamIO.h"

#include "app/SaveTestFixtures.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace fs = std::filesystem;
using save_test::FakeHost;
using save_test::FillDistinctProgress;
using save_test::MarkerFloorMap;
using save_test::ReadBytes;
using save_test::RecordBytes;
using save_test::WriteBytes;

// Offsets count bytes of the plain payload, before the 20-byte file header and the encoding. They
// depend on each other: 628 + 13 dungeons * 3840 bytes = 50548, where the best floors start. A
// change to the record layout must move them together.
constexpr std::size_t kRunRecordsOffset = 628;
constexpr std::size_t kDungeonRecordBytes = 5 * 768;
constexpr std::size_t kBestFloorsOffset = 50548;
constexpr std::size_t kFixedRecordsEnd = 53724;
constexpr std::size_t kItemBlocksBytes = 24; // two empty blocks of three zero words

/// Item managers that log what the load does to them, so tests can tell replaced managers
/// from kept ones and see the order of the reads.
struct ManagerLog
{
    std::vector<std::string> calls;
    int nextSerial = 0;
};
// Global because the managers are built by factories inside the code under test, where a test has
// no way to hand them a log of its own.
ManagerLog g_log;

class LoggingStorage : public ItemStorageBase
{
public:
    void Load(Deserializer& in) override
    {
        // Logged before the base class reads, so a load that fails part way still leaves its
        // entry.
        g_log.calls.push_back("storage " + std::to_string(serial) + " load");
        ItemStorageBase::Load(in);
    }
    void LoadLegacy(Deserializer& in) override
    {
        g_log.calls.push_back("storage " + std::to_string(serial) + " legacy");
        ItemStorageBase::LoadLegacy(in);
    }
    // Taken at construction, so a replaced manager has a new number even if it lands at the old
    // one's address.
    const int serial = ++g_log.nextSerial;
};

class LoggingRegistry : public CItemManager
{
public:
    void Load(Deserializer& in) override
    {
        g_log.calls.push_back("registry " + std::to_string(serial) + " load");
        CItemManager::Load(in);
    }
    const int serial = ++g_log.nextSerial;
};

class SaveGameTest : public ::testing::Test
{
protected:
    // Factories go in before the managers are created, otherwise the first pair would not be the
    // logging kind. After the reset, storage gets serial 1 and the registry serial 2; clearing the
    // calls keeps those numbers.
    SaveGameTest() : slot(folder.Path().string(), 0)
    {
        g_log = {};
        StorageItemManagers::SetFactory([] { return std::make_unique<LoggingStorage>(); });
        DungeonItemManagers::SetFactory([] { return std::make_unique<LoggingRegistry>(); });
        CreateStorageItemManager();
        CreateDungeonItemManager();
        g_log.calls.clear();
    }
    ~SaveGameTest() override
    {
        // Managers and factories outlive a test object, so both are undone here to keep the next
        // test from inheriting them.
        DeleteStorageItemManager();
        DeleteDungeonItemManager();
        StorageItemManagers::SetFactory({});
        DungeonItemManagers::SetFactory({});
    }

    bool Save(SaveKey key = SaveKey::Drawn)
    {
        SaveFileWriter writer;
        return SaveGame(host, slot, writer, key);
    }

    /// Writes a payload as a slot file of the given format version.
    void WriteSlotFile(std::vector<std::uint8_t> payload, std::uint32_t version)
    {
        // A constant key is enough here, since these tests look at what the load makes of the
        // payload and not at how two files differ.
        Serializer out([] { return 0x5Eu; });
        out.Bytes = std::move(payload);
        out.OverrideVersionForTesting(version);
        // A failed assertion returns from this helper alone; the calling test carries on.
        ASSERT_TRUE(out.WriteFile(slot.FileName()));
    }

    std::vector<std::uint8_t> CurrentPayload(const GameProgressData& p)
    {
        // The bytes are in the current layout whatever version the file will claim. Tests for
        // older formats must cut or extend them before calling WriteSlotFile.
        Serializer out;
        WriteGameRecord(p, host.floor, out);
        return out.Bytes;
    }

    // Number 1 is the name used while no earlier set-aside file exists, so tests that damage the
    // slot repeatedly remove this file after each pass.
    fs::path SetAsideFile() const { return slot.FileName() + ".broken-1"; }

    // Must stay declared before the slot, whose constructor argument comes from this folder.
    TempDirectory folder;
    SaveSlot slot;
    FakeHost host;
};

TEST_F(SaveGameTest, AFullRecordRoundTripsAndLeavesTheFloorUnread)
{
    FillDistinctProgress(host.progress);
    // Seven marker bytes make the payload 53724 + 24 + 4 + 7 = 53759 bytes, three past a multiple
    // of four, so the size check below also covers the padding.
    host.floor.marker = {1, 2, 3, 4, 5, 6, 7};
    ASSERT_TRUE(Save());
    EXPECT_EQ(fs::path(slot.FileName()).filename(), "000.sav");
    EXPECT_FALSE(fs::exists(folder.Path() / "temp.sav"));
    EXPECT_EQ(0u, (fs::file_size(slot.FileName()) - 20) % 4);

    GameProgressData loaded;
    ASSERT_TRUE(LoadGame(loaded, slot));
    EXPECT_EQ(RecordBytes(host.progress), RecordBytes(loaded));
    Deserializer& floorReader = loaded.CurrentFloor.Reader;
    EXPECT_EQ(SaveFileCodec::kCurrentVersion, floorReader.Version);
    // The reader is handed over standing just past the item blocks, at 53748, where the floor map
    // begins. The caller loads the floor from there.
    EXPECT_EQ(static_cast<std::int32_t>(kFixedRecordsEnd + kItemBlocksBytes), floorReader.Position);
    MarkerFloorMap floor;
    floor.Load(floorReader);
    EXPECT_EQ(host.floor.marker, floor.marker);
    EXPECT_FALSE(floorReader.Failed());
}

TEST_F(SaveGameTest, SavingStoresTheFriendshipOfKnownPartners)
{
    host.partners = {{58, 180}, {30, 42}};
    ASSERT_TRUE(Save());
    // The values land in the running game's own progress, not just in the file. Entries 1 and 2,
    // which no partner here maps to, keep their 100.
    EXPECT_EQ(180, host.progress.Friendship[0]);
    EXPECT_EQ(100, host.progress.Friendship[1]);
    EXPECT_EQ(100, host.progress.Friendship[2]);
    EXPECT_EQ(42, host.progress.Friendship[3]);

    host.partners = {{51, 7}, {45, 9}, {18, 11}}; // Sanae has no slot; a third partner is ignored
    ASSERT_TRUE(Save());
    EXPECT_EQ(9, host.progress.Friendship[2]);
    EXPECT_EQ(100, host.progress.Friendship[1]);
}

TEST_F(SaveGameTest, TwoSavesOfOneStateDifferInKeyAndBody)
{
    ASSERT_TRUE(Save());
    const auto first = ReadBytes(slot.FileName());
    ASSERT_TRUE(Save());
    const auto second = ReadBytes(slot.FileName());
    ASSERT_EQ(first.size() > 20, true);
    // The host draws keys 1 and 2. The first eight bytes hold nothing that depends on the key and
    // must match; the body from byte 20 must not.
    EXPECT_NE(first[8], second[8]);
    EXPECT_NE(std::vector(first.begin() + 20, first.end()),
              std::vector(second.begin() + 20, second.end()));
    EXPECT_TRUE(std::equal(first.begin(), first.begin() + 8, second.begin()));
}

TEST_F(SaveGameTest, APeekedKeyIsTheNextDrawLeftUndrawn)
{
    // The save at a run's end draws nothing: the draws after it are those a game without it
    // would make.
    ASSERT_TRUE(Save(SaveKey::Peeked));
    const auto peeked = ReadBytes(slot.FileName());
    EXPECT_EQ(host.draws, 0u);
    ASSERT_TRUE(Save());
    const auto drawn = ReadBytes(slot.FileName());
    EXPECT_EQ(host.draws, 1u);
    EXPECT_EQ(peeked, drawn) << "keyed as the draw it left would have keyed it";
}

TEST_F(SaveGameTest, DamagedFilesLoadFalseLeaveTheRecordAndAreSetAside)
{
    struct Damage
    {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> apply;
    };
    // The truncated body is cut to about half but still to whole four-byte words, for example 800
    // bytes to 400, so it can't pass as stray trailing bytes.
    const Damage damages[] = {
        {"19 bytes", [](auto& f) { f.resize(19); }},
        {"wrong magic", [](auto& f) { f[3] ^= 0x01; }},
        {"one byte of a first word changed", [](auto& f) { f[20 + 4 * 12] ^= 0x10; }},
        {"truncated body", [](auto& f) { f.resize(20 + 4 * ((f.size() - 20) / 8)); }},
        {"empty file", [](auto& f) { f.clear(); }},
    };
    FillDistinctProgress(host.progress);
    ASSERT_TRUE(Save());
    const auto good = ReadBytes(slot.FileName());

    for (const auto& damage : damages) {
        auto file = good;
        damage.apply(file);
        WriteBytes(slot.FileName(), file);
        GameProgressData progress;
        const auto before = RecordBytes(progress);

        // A refused load must leave three things as they were: the caller's record, the file's
        // bytes under their new name, and, checked after the loop, the item managers.
        EXPECT_FALSE(LoadGame(progress, slot)) << damage.name;
        EXPECT_EQ(before, RecordBytes(progress)) << damage.name;
        EXPECT_FALSE(slot.Exists()) << damage.name;
        EXPECT_EQ(file, ReadBytes(SetAsideFile())) << damage.name;
        fs::remove(SetAsideFile());
    }
    EXPECT_TRUE(g_log.calls.empty());
}

TEST_F(SaveGameTest, AMissingFileLoadsFalseAndSetsNothingAside)
{
    GameProgressData progress;
    EXPECT_FALSE(LoadGame(progress, slot));
    EXPECT_FALSE(fs::exists(SetAsideFile()));
}

TEST_F(SaveGameTest, SetAsideFilesNeverOverwriteEachOther)
{
    WriteBytes(slot.FileName(), {1});
    GameProgressData progress;
    EXPECT_FALSE(LoadGame(progress, slot));
    WriteBytes(slot.FileName(), {2});
    EXPECT_FALSE(LoadGame(progress, slot));
    EXPECT_EQ(std::vector<std::uint8_t>{1}, ReadBytes(SetAsideFile()));
    EXPECT_EQ(std::vector<std::uint8_t>{2}, ReadBytes(slot.FileName() + ".broken-2"));
}

TEST_F(SaveGameTest, TrailingBytesShortOfAGroupAreIgnored)
{
    FillDistinctProgress(host.progress);
    ASSERT_TRUE(Save());
    auto file = ReadBytes(slot.FileName());
    // Three bytes can't fill a four-byte group, so the load has to succeed as if they weren't
    // there.
    file.insert(file.end(), {0xDE, 0xAD, 0xBE});
    WriteBytes(slot.FileName(), file);
    GameProgressData loaded;
    ASSERT_TRUE(LoadGame(loaded, slot));
    EXPECT_EQ(RecordBytes(host.progress), RecordBytes(loaded));
}

TEST_F(SaveGameTest, APayloadTooShortForItsRecordsFailsUnchanged)
{
    struct Cut
    {
        const char* name;
        std::size_t keep;
    };
    // The cut is made before encoding, so header and body agree with each other and the failure
    // comes from reading the records, not from the file checks.
    const Cut cuts[] = {
        {"inside the progress record", 30000},
        {"inside the floor state", kFixedRecordsEnd - 1},
        {"inside the item blocks", kFixedRecordsEnd + 6},
    };
    FillDistinctProgress(host.progress);
    for (const auto& cut : cuts) {
        auto payload = CurrentPayload(host.progress);
        payload.resize(cut.keep);
        WriteSlotFile(payload, SaveFileCodec::kCurrentVersion);
        GameProgressData progress;
        const auto before = RecordBytes(progress);
        EXPECT_FALSE(LoadGame(progress, slot)) << cut.name;
        EXPECT_EQ(before, RecordBytes(progress)) << cut.name;
        fs::remove(SetAsideFile());
    }
}

TEST_F(SaveGameTest, ANewerFormatIsRefused)
{
    // The payload itself is readable as the current format; the version number alone causes the
    // refusal.
    WriteSlotFile(CurrentPayload(host.progress), SaveFileCodec::kCurrentVersion + 1);
    GameProgressData progress;
    EXPECT_FALSE(LoadGame(progress, slot));
    EXPECT_TRUE(fs::exists(SetAsideFile()));
}

/// The payload of an older format: the thirteenth dungeon's tables cut out.
std::vector<std::uint8_t> TwelveDungeonPayload(std::vector<std::uint8_t> payload)
{
    const auto begin = payload.begin();
    // The later table goes first, so the earlier offset still holds for the second erase. Together
    // they remove 4 + 3840 = 3844 bytes.
    payload.erase(begin + kBestFloorsOffset + 12 * 4, begin + kBestFloorsOffset + 13 * 4);
    payload.erase(begin + kRunRecordsOffset + 12 * kDungeonRecordBytes,
                  begin + kRunRecordsOffset + 13 * kDungeonRecordBytes);
    return payload;
}

TEST_F(SaveGameTest, TwelveDungeonFilesKeepTheThirteenthDungeonsTables)
{
    FillDistinctProgress(host.progress);
    for (std::uint32_t version : {0x00010002u, 0x00010003u, 0x00010004u}) {
        WriteSlotFile(TwelveDungeonPayload(CurrentPayload(host.progress)), version);

        GameProgressData loaded;
        // Marks set before the load show that the thirteenth entries are left alone, neither read
        // from the file nor reset. The twelfth dungeon's values, 11 * 1000 + 4 and 11 + 10, show
        // that the reader did not stop early.
        loaded.RunRecords[12][4].Score = 0xBEEF;
        loaded.BestFloors[12] = 99;
        ASSERT_TRUE(LoadGame(loaded, slot)) << std::hex << version;
        EXPECT_EQ(11004u, loaded.RunRecords[11][4].Score) << std::hex << version;
        EXPECT_EQ(21, loaded.BestFloors[11]) << std::hex << version;
        EXPECT_EQ(0xBEEFu, loaded.RunRecords[12][4].Score) << std::hex << version;
        EXPECT_EQ(99, loaded.BestFloors[12]) << std::hex << version;
        // Everything after the tables moved up by one dungeon and still reads right.
        EXPECT_EQ(0x4D, loaded.Reserved[767]) << std::hex << version;
        EXPECT_EQ(0x80000123u, loaded.CurrentFloor.NextObjectId) << std::hex << version;
        EXPECT_EQ(0x22, loaded.CurrentFloor.FloorBytes[1021]) << std::hex << version;
    }
}

TEST_F(SaveGameTest, FilesBefore0x10002DiscardTheirRunRecordsOnly)
{
    FillDistinctProgress(host.progress);
    WriteSlotFile(TwelveDungeonPayload(CurrentPayload(host.progress)), 0x00010001);

    GameProgressData loaded;
    ASSERT_TRUE(LoadGame(loaded, slot));
    // The payload carries ids 0 to 11 and floors 10 to 21, so -1 shows they were passed over. The
    // values checked afterwards lie on both sides of the tables and prove the reader still moved
    // past them.
    for (int d = 0; d < 13; ++d) {
        EXPECT_EQ(-1, loaded.RunRecords[d][0].DungeonId) << d;
        EXPECT_EQ(-1, loaded.BestFloors[d]) << d;
    }
    EXPECT_EQ(127 * 7 - 100, loaded.Values[127]);
    EXPECT_EQ(host.progress.GameFlags[40], loaded.GameFlags[40]);
    EXPECT_EQ(77, loaded.EnemiesDefeated);
    EXPECT_EQ(4, loaded.RunState.DungeonId);
}

TEST_F(SaveGameTest, LaterFormatsReplaceBothItemManagersAndLoadStorageFirst)
{
    FillDistinctProgress(host.progress);
    for (std::uint32_t version : {0x00010001u, 0x00010005u, SaveFileCodec::kCurrentVersion}) {
        auto payload = CurrentPayload(host.progress);
        if (version <= GameProgressData::kLastVersionWithTwelveDungeons)
            payload = TwelveDungeonPayload(payload);
        WriteSlotFile(payload, version);
        // Read before the load, since new managers number themselves from here. In the first pass
        // it is 2, so the log must read storage 3, then registry 4.
        const int lastSerial = g_log.nextSerial;
        g_log.calls.clear();

        GameProgressData loaded;
        ASSERT_TRUE(LoadGame(loaded, slot)) << std::hex << version;
        const std::vector<std::string> expected = {
            "storage " + std::to_string(lastSerial + 1) + " load",
            "registry " + std::to_string(lastSerial + 2) + " load"};
        EXPECT_EQ(expected, g_log.calls) << std::hex << version;
        if (version > GameProgressData::kLastVersionWithTwelveDungeons) {
            EXPECT_EQ(22, loaded.BestFloors[12]) << std::hex << version;
        }
    }
}

/// The old storage block: no stacks, one container holding one item, no partner amulets.
std::vector<std::uint8_t> LegacyStorageBlock()
{
    Serializer out;
    const std::vector<std::uint8_t> record(184, 0x33);
    out.WriteDword(0);
    // Filled with 0xFF, so any signed number read from it is -1, like the pairs of the seven
    // entries at the end.
    out.Bytes.resize(out.Bytes.size() + 2560 * 8, 0xFF);
    out.WriteDword(0);
    out.WriteDword(1);                            // top-level items
    out.WritePoint(7, 0);                         // a container
    out.WriteByteArray(record.data(), record.size());
    out.WriteDword(1);                            // its contents
    out.WritePoint(3, 0);
    out.WriteByteArray(record.data(), record.size());
    out.WriteDword(0);
    // These entries carry a full 184-byte record despite their -1 pair, so a reader that skipped
    // it would misplace the run state that follows.
    for (int i = 0; i < 7; ++i) {
        out.WritePoint(-1, -1);
        out.WriteByteArray(record.data(), record.size());
    }
    return out.Bytes;
}

TEST_F(SaveGameTest, TheOldestFormatReadsItsStorageInsideTheRecordAndKeepsTheManagers)
{
    FillDistinctProgress(host.progress);
    auto payload = TwelveDungeonPayload(CurrentPayload(host.progress));
    const auto legacy = LegacyStorageBlock();
    // The progress record ends at 51624 in the current layout; without the thirteenth dungeon's
    // 3844 bytes it ends at 47780, and the old storage block belongs right there.
    const std::size_t progressEnd = 51624 - 3844;
    payload.insert(payload.begin() + progressEnd, legacy.begin(), legacy.end());
    WriteSlotFile(payload, 0x00010000);
    auto* storageBefore = GetStorageItemManager();
    auto* registryBefore = GetDungeonItemManager();
    // The cast holds because the fixture's factory builds this type.
    const int storageSerial = static_cast<LoggingStorage*>(storageBefore)->serial;

    GameProgressData loaded;
    ASSERT_TRUE(LoadGame(loaded, slot));
    EXPECT_EQ(std::vector<std::string>{"storage " + std::to_string(storageSerial) + " legacy"},
              g_log.calls);
    EXPECT_EQ(storageBefore, GetStorageItemManager());
    EXPECT_EQ(registryBefore, GetDungeonItemManager());
    // The run and floor states after the old storage block read right.
    EXPECT_EQ(456, loaded.RunState.Turns);
    EXPECT_EQ(0x22, loaded.CurrentFloor.FloorBytes[1021]);
    // Run state (1056) and floor state (1044) follow the storage block. The 24 bytes of item
    // blocks still in the payload stay unread, as this format takes no separate blocks.
    EXPECT_EQ(static_cast<std::int32_t>(progressEnd + legacy.size() + 1056 + 1044),
              loaded.CurrentFloor.Reader.Position);
}

/// Writes part of the file, then reports a failure: a full disk, or a process killed
/// before the rename.
class FailingWriter : public SaveFileWriter
{
public:
    explicit FailingWriter(double fraction) : fraction_(fraction) {}

protected:
    bool WriteAll(Kavra::IO::StreamIO::IKavraStreamIO& stream,
                  std::span<const std::uint8_t> bytes) override
    {
        // The fraction must lie between 0 and 1, because taking more bytes than the span holds is
        // undefined. At 1.0 everything is written and the failure is still reported.
        const auto part = static_cast<std::size_t>(bytes.size() * fraction_);
        SaveFileWriter::WriteAll(stream, bytes.first(part));
        return false;
    }

private:
    double fraction_;
};

TEST_F(SaveGameTest, AFailedWriteNeverLosesThePreviousSlot)
{
    FillDistinctProgress(host.progress);
    ASSERT_TRUE(Save());
    const auto previous = ReadBytes(slot.FileName());
    const auto previousRecord = RecordBytes(host.progress);

    for (double fraction : {0.0, 0.5, 1.0}) {
        // Changed after the good save, so a failed write that reached the slot would show up in
        // the comparison.
        host.progress.Purse = 1;
        FailingWriter writer(fraction);
        EXPECT_FALSE(SaveGame(host, slot, writer)) << fraction;
        EXPECT_EQ(previous, ReadBytes(slot.FileName())) << fraction;
    }
    GameProgressData loaded;
    ASSERT_TRUE(LoadGame(loaded, slot));
    EXPECT_EQ(previousRecord, RecordBytes(loaded));
}

TEST_F(SaveGameTest, ALeftoverTempFileIsReplaced)
{
    // Stands for what an interrupted save leaves behind; the next save must neither refuse it nor
    // append to it.
    WriteBytes(folder.Path() / "temp.sav", std::vector<std::uint8_t>(100, 0x77));
    FillDistinctProgress(host.progress);
    ASSERT_TRUE(Save());
    EXPECT_FALSE(fs::exists(folder.Path() / "temp.sav"));
    GameProgressData loaded;
    ASSERT_TRUE(LoadGame(loaded, slot));
    EXPECT_EQ(RecordBytes(host.progress), RecordBytes(loaded));
}

TEST_F(SaveGameTest, NothingIsSavedWithoutAFloorOrAFolder)
{
    host.hasFloor = false;
    EXPECT_FALSE(Save());
    EXPECT_FALSE(slot.Exists());

    host.hasFloor = true;
    // The folder does not exist, and saving is expected to fail rather than create it.
    SaveSlot nowhere((folder.Path() / "missing").string(), 0);
    SaveFileWriter writer;
    EXPECT_FALSE(SaveGame(host, nowhere, writer));

    // The forms without arguments work on the registered host, so with none they must return
    // false.
    SetSaveGameHost(nullptr);
    EXPECT_FALSE(SaveGame());
    EXPECT_FALSE(LoadGame());
}


TEST_F(SaveGameTest, ADamagedRunRecordFailsTheLoadAndSetsTheSlotAside)
{
    struct Damage
    {
        const char* name;
        std::size_t offset; // within the third record of dungeon 4
        std::size_t length;
        std::uint8_t value;
    };
    // Each text field is filled to its full length, leaving no terminating zero inside it. The
    // last case turns dungeon id 4 into 20, outside the thirteen known ones.
    const Damage damages[] = {
        {"closing text without its end", 24, 256, 'A'},
        {"weapon name without its end", 280 + 12, 64, 'B'},
        {"second partner's amulet name without its end", 656 + 12, 64, 'C'},
        {"unknown dungeon", 0, 1, 20},
    };
    FillDistinctProgress(host.progress);
    for (const auto& damage : damages) {
        auto payload = CurrentPayload(host.progress);
        // Dungeon 4, third record: 628 + 4 * 3840 + 2 * 768 = 17524.
        const std::size_t record = kRunRecordsOffset + 4 * kDungeonRecordBytes + 2 * 768;
        std::fill_n(payload.begin() + static_cast<std::ptrdiff_t>(record + damage.offset), damage.length, damage.value);
        WriteSlotFile(payload, SaveFileCodec::kCurrentVersion);
        GameProgressData progress;
        const auto before = RecordBytes(progress);
        EXPECT_FALSE(LoadGame(progress, slot)) << damage.name;
        EXPECT_EQ(before, RecordBytes(progress)) << damage.name;
        EXPECT_TRUE(fs::exists(SetAsideFile())) << damage.name;
        EXPECT_FALSE(fs::exists(slot.FileName())) << damage.name;
        fs::remove(SetAsideFile());
    }
}

} // namespace
