/*
 * Checks how a finished run is condensed into a RunRecord and filed among the best runs of its
 * dungeon. Fill reads the progress data, the map with its leader and partners, and their
 * equipment, and packs them into small fields with fixed filler values. ResultScreen::Record does
 * the same from the progress data held by the pump and writes the result back there. The fixture
 * picks numbers that make each packing step visible, such as a satiety too large for a byte.
 */
#include "ItemTestTables.h"

#include "app/GameProgressData.h"
#include "app/RunRecord.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/ResultScreen.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "items/CInventory.h"
#include "support/RecordingMapHost.h"

#include <cstring>

namespace {

// The record does not store this actor type as it is: it becomes friend type 0, while a partner of
// another kind gets 255.
constexpr std::int32_t kSuwako = 58;

// A run on floor 6 of dungeon 3: a leader with a cursed, blessed weapon and a container, a
// partner who is Suwako and one of another kind.
class RunRecordFill : public ItemActorTest {
protected:
    void SetUp() override
    {
        ItemActorTest::SetUp();
        LoadEquipmentTables();
        leader = NewActor(kActorPlayer, 0);
        suwako = NewActor(kActorFriend, kSuwako);
        stranger = actor;
        leader->status.level = 14;
        leader->status.satiety = 300; // only the low byte is kept
        leader->status.maxSatiety = 200;
        leader->status.SetMaxStrength(12);
        leader->status.SetStrength(7);
        leader->status.experience = 123456;
        suwako->status.satiety = 180;

        weapon = Make(Weapon, 0, {3, 9}, 5);
        weapon->SetStatus(kItemCursed | kItemBlessed);
        InventoryOf(*leader).Add(weapon);
        leader->EquipWeapon(weapon);
        container = Make(Sukima, 0);
        InventoryOf(*leader).Add(container);
        // The items are pushed straight into the contents, so their holder has to be set by hand
        // to match.
        for (std::int32_t kind : {0, 1}) {
            IItemImpl* inside = Make(Other, kind);
            container->Contents()->push_back(inside);
            inside->SetHolder(eItemHolder::Sukima, container);
        }
        partnerAmulet = Make(Amulet, 0, {40});
        InventoryOf(*suwako).Add(partnerAmulet);
        suwako->EquipAmulet(partnerAmulet);

        map.Leader = leader;
        map.Partners = {suwako, stranger};
        map.PartnerCount = 2;
        description.Floor.FloorName = "Moor";
        map.SetDescription(&description);

        progress.RunState.DungeonId = 3;
        // Counted from 0, so the record and the end text show floor 6.
        progress.RunState.FloorIndex = 5;
        // The record holds one more than this, 2400, which also makes the turn ratio in the score
        // exactly 1.0.
        progress.RunState.Turns = 2399;
        progress.RunState.Time = 360.0;
        progress.Purse = 150'000;
    }

    CActor* NewActor(std::int32_t category, std::int32_t type)
    {
        CActor* made = manager.CreateActor(1, 0, category, type, 0, false);
        made->run = &run;
        return made;
    }
    // The share of the score that depends on item prices. Each contained item is divided by 4
    // before adding, so the remainders are lost one by one: two items at 30 give 7 + 7 = 14, not
    // 60 / 4 = 15. The partner's amulet and the container's own price do not count.
    std::uint32_t Belongings() const
    {
        std::uint32_t value = static_cast<std::uint32_t>(weapon->GetBuyPrice());
        for (const IItemImpl* inside : *container->Contents())
            value += static_cast<std::uint32_t>(inside->GetBuyPrice() / 4);
        return value;
    }

    RecordingMapHost mapHost;
    CDungeonMap map{mapHost, random};
    DungeonDescription description;
    GameProgressData progress;
    CActor *leader = nullptr, *suwako = nullptr, *stranger = nullptr;
    IItemImpl *weapon = nullptr, *container = nullptr, *partnerAmulet = nullptr;
};

TEST_F(RunRecordFill, TakesTheRunThePartyAndTheirEquipment)
{
    RunRecord record;
    // With 11 as the third argument the end text speaks of hunger, and the name "Imp" does not
    // appear in it.
    RunRecord::Fill(record, RunRecord::kEndFallen, 11, 0, "Imp", progress, map);

    EXPECT_EQ(record.DungeonId, 3);
    EXPECT_EQ(record.Floor, 6);
    EXPECT_EQ(record.Turns, 2400);
    EXPECT_EQ(record.Time, 360.0);
    EXPECT_EQ(record.EndPurse, 150'000);
    EXPECT_EQ(record.Score, 25'000u + 115'000u + Belongings()) << "a container counts a quarter of its contents";
    char expected[256];
    std::snprintf(expected, sizeof expected, "%sは、%s%d階にて、\nハラペコで、たおれた。", leader->GetName(), "Moor", 6);
    EXPECT_STREQ(record.EndText, expected);

    EXPECT_EQ(record.Leader.Level, 14);
    // Two values share the field, the current strength in the low four bits and the maximum above
    // them: 7 + 12 x 16 = 199.
    EXPECT_EQ(record.Leader.Strength, 7 | 12 << 4);
    // 300 does not fit into a byte, so 44 remains.
    EXPECT_EQ(record.Leader.Satiety, 300 & 0xFF);
    EXPECT_EQ(record.Leader.Experience, 123456);
    EXPECT_EQ(record.Leader.MaxHp, leader->status.GetMaxHp());
    const RunItemSnapshot& sword = record.Leader.Weapon;
    EXPECT_STREQ(sword.Name, weapon->GetDisplayName());
    // The top bit marks a slot that holds an item, and 2 and 4 come from the cursed and blessed
    // statuses. Being worn adds no bit: the partner's worn amulet has the top bit alone.
    EXPECT_EQ(sword.Flags, 0x80000000u | 2u | 4u);
    // Two abilities fill the first two of 20 places, and 255 marks each unused one.
    const std::uint8_t abilities[20] = {3, 9, 255, 255, 255, 255, 255, 255, 255, 255,
                                        255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    EXPECT_EQ(std::memcmp(sword.Abilities, abilities, sizeof abilities), 0);
    EXPECT_EQ(record.Leader.Shield.Flags, 0u) << "no shield, no item";
    EXPECT_EQ(record.Leader.Shield.Abilities[0], 255);

    EXPECT_EQ(record.Partners[0].FriendType, 0) << "Suwako";
    EXPECT_EQ(record.Partners[0].Friendship, 180);
    EXPECT_EQ(record.Partners[0].Amulet.Abilities[0], 40);
    EXPECT_EQ(record.Partners[0].Amulet.Flags, 0x80000000u);
    EXPECT_EQ(record.Partners[1].FriendType, 255) << "a partner of another kind";
}

TEST_F(RunRecordFill, TheResultScreenFilesTheRunAmongTheBest)
{
    *pump.GetProgressData() = progress;
    ResultScreen screen(pump);
    // Both flags are passed at once, and clearing the game wins over game over.
    screen.Record(ResultScreen::kFlagGameClear | ResultScreen::kFlagGameOver, map);

    EXPECT_EQ(screen.GetOutcome(), ResultScreen::GameClear);
    // The screen works on the pump's copy, so the result is read from there; the fixture's own
    // progress stays as it was.
    const GameProgressData& filed = *pump.GetProgressData();
    const RunRecord& best = filed.RunRecords[3][0];
    EXPECT_EQ(best.DungeonId, 3);
    EXPECT_EQ(best.Score, screen.GetRecord().Score);
    // Cleared: 1,000,000; t = 360 / 360 and u = 2400 / 2400 are both 1.0 and earn 50,000 each.
    EXPECT_EQ(best.Score, 1'000'000u + 50'000u + 50'000u + 25'000u + 115'000u + Belongings());
    EXPECT_EQ(filed.BestFloors[3], 6);
    EXPECT_STREQ(best.EndText, "ミッションクリア！\n・さあ、宴会の準備をはじめよう。");
}

} // namespace
