/*
 * Checks the map's save record: that it survives a round trip, that older formats still load, and
 * that damaged data makes the load fail. The fixture fills a source map with rooms, an event,
 * shared cells, a party, handles and a layer; Save turns it into bytes and Load reads them into a
 * separate target map. Several tests patch those bytes at computed offsets, which rest on the
 * order cells, layers, rooms, and at the very end partners, NPC handles and boss handles. A change
 * to the record's layout therefore has to be followed in these sums.
 */
#include "MapFixture.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t kCurrentVersion = 0x10009;
// 28 bytes for a cell without an event. The last four are the event marker, and a cell that has an
// event is followed by its record.
constexpr std::size_t kCellRecordBytes = 4 * 5 + 2 + 1 + 1 + 4;

// Two rooms joined by a corridor; the leader stands with an item and a landform on one cell.
const std::vector<std::string> kPicture = {
    "HHHHHHHHHHH",
    "H...#######",
    "H..DE+++E.H",
    "H...####D.H",
    "HHHHHHHHHHH",
};
const std::vector<std::string> kObjects = {
    "           ",
    " @         ",
    "         p ",
    "         e ",
    "           ",
};

class MapRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(source.floor.Build(kPicture, {eRoomType::Normal, eRoomType::MonsterHouse}, kObjects));
        leader = source.floor.Object('@');
        CCell* shared = source.map.GetCell(1, 1);
        item = &source.host.MakeFloorItem({}, "item");
        landform = &source.host.Make(kGameObjLandform, "landform");
        source.map.MoveObjectToCell(1, 1, item);
        source.map.MoveObjectToCell(1, 1, landform);
        ASSERT_EQ(shared->Occupant(kGameObjActor), leader);

        auto event = std::make_unique<EventRecord>();
        event->type = 0;
        event->mode = kEventModeOnCell;
        std::strcpy(event->function, "on_step");
        source.map.GetCell(6, 2)->Event = std::move(event);
        source.map.NpcHandles = {7, 9};
        source.map.BossHandles = {11};
        source.map.Layers.push_back(std::make_unique<RecordingMapLayer>());
    }

    std::vector<std::uint8_t> Save(const CDungeonMap& map)
    {
        Serializer out([] { return 0u; });
        // Drops whatever the serializer holds after construction, so that the offsets used below
        // count from the map's own first byte.
        out.Bytes.clear();
        map.Save(out);
        return out.Bytes;
    }

    // Loads bytes into the target map's grid of the same size.
    bool Load(const std::vector<std::uint8_t>& bytes, std::uint32_t version = kCurrentVersion)
    {
        // The grid has to exist at the saved size before Load runs, since the size is taken from
        // the source map and not from the bytes. The version is likewise set by hand.
        target.map.SetSize(source.map.GetWidth(), source.map.GetHeight());
        target.map.CreateCellGrid();
        Deserializer in;
        in.Bytes = bytes;
        in.Version = version;
        target.map.Load(in);
        return !in.Failed();
    }

    // Length of the cell section, right only while exactly one cell has an event, as SetUp
    // arranges.
    std::size_t CellBytes() const { return source.map.Cells.size() * kCellRecordBytes + EventRecord::kRecordBytes; }

    MapFixture source;
    MapFixture target;
    IGameObj* leader = nullptr;
    IGameObj* item = nullptr;
    IGameObj* landform = nullptr;
};

TEST_F(MapRecord, SaveLoadSaveIsByteIdentical)
{
    const std::vector<std::uint8_t> first = Save(source.map);
    ASSERT_TRUE(Load(first));
    EXPECT_EQ(Save(target.map), first);
}

TEST_F(MapRecord, LoadRestoresRoomsEventOccupantsAndParty)
{
    ASSERT_TRUE(Load(Save(source.map)));
    const CDungeonMap& map = target.map;
    ASSERT_EQ(map.Rooms.size(), 2u);
    EXPECT_EQ(map.Rooms[1]->Kind, eRoomType::MonsterHouse);
    EXPECT_EQ(map.Rooms[0]->Doors, (std::vector<GridPoint>{{3, 2}}));
    EXPECT_EQ(map.Rooms[1]->Entrances, (std::vector<GridPoint>{{8, 2}}));

    const CCell* eventCell = map.GetCell(6, 2);
    ASSERT_NE(eventCell->Event, nullptr);
    EXPECT_STREQ(eventCell->Event->function, "on_step");

    const CCell* shared = map.GetCell(1, 1);
    ASSERT_NE(shared->Occupant(kGameObjActor), nullptr);
    EXPECT_EQ(shared->Occupant(kGameObjActor)->GetId(), leader->GetId());
    EXPECT_EQ(shared->Occupant(kGameObjItem)->GetId(), item->GetId());
    EXPECT_EQ(shared->Occupant(kGameObjLandform)->GetId(), landform->GetId());
    EXPECT_EQ(shared->Occupant(kGameObjEffect), nullptr);

    ASSERT_NE(map.Leader, nullptr);
    EXPECT_EQ(map.Leader, shared->Occupant(kGameObjActor));
    for (IGameObj* actor : target.host.Actors())
        EXPECT_EQ(RecordingMapHost::Fake(actor)->LeaderReference, map.Leader);
    ASSERT_EQ(map.PartnerCount, 1);
    EXPECT_EQ(map.Partners[0]->GetId(), source.floor.Object('p')->GetId());
    EXPECT_EQ(map.NpcHandles, (std::vector<std::int32_t>{7, 9}));
    EXPECT_EQ(map.BossHandles, (std::vector<std::int32_t>{11}));
    EXPECT_EQ(map.Layers.size(), 1u);
}

TEST_F(MapRecord, EventMarkerZeroOrNegativeMeansNoEvent)
{
    source.map.GetCell(6, 2)->Event.reset();
    for (const std::int32_t marker : {0, -1, -56}) {
        std::vector<std::uint8_t> bytes = Save(source.map);
        // Cells are stored row by row, so (6,2) is number 6 + 2 * 11 = 28 and starts at 28 * 28 =
        // 784; its marker is at 784 + 24 = 808. This works because no cell before it has an event.
        const std::size_t markerAt = (6 + 2 * source.map.GetWidth()) * kCellRecordBytes + kCellRecordBytes - 4;
        std::memcpy(&bytes[markerAt], &marker, 4);
        ASSERT_TRUE(Load(bytes)) << marker;
        EXPECT_EQ(target.map.GetCell(6, 2)->Event, nullptr) << marker;
    }
}

TEST_F(MapRecord, UnknownOccupantIdLeavesTheSlotEmpty)
{
    std::vector<std::uint8_t> bytes = Save(source.map);
    // The occupant ids of cell (1, 1): leader, no effect, item, landform.
    const std::int32_t slots[] = {leader->GetId(), -1, item->GetId(), landform->GetId()};
    const auto at = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(CellBytes()), bytes.end(),
                                reinterpret_cast<const std::uint8_t*>(slots),
                                reinterpret_cast<const std::uint8_t*>(slots) + sizeof slots);
    ASSERT_NE(at, bytes.end());
    const std::int32_t unknown = 0x7FFF0000;
    // Eight bytes skip the actor and effect ids and reach the item's. An id that matches no object
    // costs that slot alone: the load succeeds and the landform stays.
    std::memcpy(&*(at + 8), &unknown, 4);
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ(target.map.GetCell(1, 1)->Occupant(kGameObjItem), nullptr);
    EXPECT_NE(target.map.GetCell(1, 1)->Occupant(kGameObjLandform), nullptr);
}

// Drops the partner list from a current save, as formats up to 0x10002 wrote it.
std::vector<std::uint8_t> WithoutPartnerIds(std::vector<std::uint8_t> bytes, std::size_t tailBytes, std::int32_t partners)
{
    // With a tail of 16 bytes and one partner, 4 + 4 = 8 bytes are cut, and the NPC and boss
    // counts move up to follow what came before.
    const std::size_t at = bytes.size() - tailBytes;
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                bytes.begin() + static_cast<std::ptrdiff_t>(at + 4 + 4 * static_cast<std::size_t>(partners)));
    return bytes;
}

TEST_F(MapRecord, OldSavesTakePartnersFromFriendActorsInListOrder)
{
    FakeFloorObject& second = source.host.MakeActor(1, "second friend");
    // Placed on the map but not added to the partner list, so the two partners found after loading
    // can only come from the actors themselves.
    source.map.PutObject(2, 3, &second);
    source.map.NpcHandles.clear();
    source.map.BossHandles.clear();
    // Tail: partner count, one partner id, NPC count, boss count.
    const std::vector<std::uint8_t> bytes = WithoutPartnerIds(Save(source.map), 16, 1);
    ASSERT_TRUE(Load(bytes, 0x10002));
    ASSERT_EQ(target.map.PartnerCount, 2);
    EXPECT_EQ(target.map.Partners[0]->GetId(), source.floor.Object('p')->GetId());
    EXPECT_EQ(target.map.Partners[1]->GetId(), second.GetId());
    EXPECT_EQ(target.host.LegacyItemLoads, 0);

    ASSERT_TRUE(Load(bytes, 0x10000));
    EXPECT_EQ(target.host.LegacyItemLoads, 1);
}

TEST_F(MapRecord, PartnerFriendshipIsLimitedByTheKeptValue)
{
    RecordingMapHost::Fake(source.floor.Object('p'))->ActorType = 58; // Suwako, friend type 0
    struct Case {
        std::int16_t kept;
        std::int32_t expected;
    };
    // A kept 40 is used as it is, -5 is raised to 0, and 500 ends at 100.
    for (const Case c : {Case{40, 40}, Case{-5, 0}, Case{500, 100}}) {
        target.host.Progress().Friendship[0] = c.kept;
        ASSERT_TRUE(Load(Save(source.map)));
        ASSERT_EQ(target.map.PartnerCount, 1);
        EXPECT_EQ(RecordingMapHost::Fake(target.map.Partners[0])->Friendship, c.expected) << c.kept;
    }
}

TEST_F(MapRecord, EveryTruncationFailsCleanly)
{
    const std::vector<std::uint8_t> bytes = Save(source.map);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        // One byte short is enough to fail, so the record has no optional end. The target map is
        // reused, which also has each load start over what the failed one before it left.
        EXPECT_FALSE(Load(cut)) << "cut at " << length << " of " << bytes.size();
    }
}

TEST_F(MapRecord, OversizedCountsFailCleanly)
{
    const std::vector<std::uint8_t> bytes = Save(source.map);
    const std::size_t layerCountAt = CellBytes();
    const std::size_t roomCountAt = layerCountAt + 4 + 4; // one layer of one marker word
    const std::size_t firstEntranceCountAt = roomCountAt + 4 + 4 + 8;
    // Tail: partner count, one id, NPC count and two ids, boss count and one id.
    const std::size_t partnerCountAt = bytes.size() - 4 * 7;
    const std::size_t npcCountAt = bytes.size() - 4 * 5;
    const std::size_t bossCountAt = bytes.size() - 4 * 2;
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t count;
    };
    // The huge counts must be refused before they size anything: 0x40000000 four-byte ids come to
    // 2^32 bytes, which is 0 in 32 bits. The small ones sit just past a limit: 3 partners exceed a
    // party of two, and 2 boss handles need one id more than the data holds.
    const Case cases[] = {
        {"layers", layerCountAt, 0x7FFFFFFF},
        {"rooms", roomCountAt, 0x10000000},
        {"entrances", firstEntranceCountAt, 0xFFFFFFFF},
        {"partners", partnerCountAt, 3},
        {"NPC handles", npcCountAt, 0x40000000},
        {"boss handles", bossCountAt, 2},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> patched = bytes;
        std::memcpy(&patched[c.at], &c.count, 4);
        EXPECT_FALSE(Load(patched)) << c.what;
    }
}

TEST_F(MapRecord, CellsOfAnotherPlaceFailTheLoad)
{
    std::vector<std::uint8_t> bytes = Save(source.map);
    const std::int32_t elsewhere = 5;
    // The second record belongs to (1,0), so an x of 5 contradicts its place in the sequence, and
    // the load must compare the two.
    std::memcpy(&bytes[kCellRecordBytes], &elsewhere, 4); // the second cell's x
    EXPECT_FALSE(Load(bytes));
}

} // namespace
