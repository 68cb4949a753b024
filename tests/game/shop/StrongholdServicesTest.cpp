// The stronghold's menu services: the forge's rolls and limit, the snack pick, and which
// services clear their flag.

#include "app/GameProgressData.h"
#include "dungeon/DungeonDescription.h"
#include "items/IForgeable.h"
#include "game/shop/StrongholdServices.h"
#include "items/ItemTypes.h"
#include "support/RecordingMessageWindow.h"
#include "support/RecordingShopDialog.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Blade final : public IForgeable {
public:
    Blade(std::int32_t correction, std::int32_t limit) : correction_(correction), limit_(limit) {}
    bool IsWeapon() const override { return true; }
    std::int32_t GetCorrection() const override { return correction_; }
    std::int32_t GetCorrectionLimit() const override { return limit_; }
    // The comma operator stores the smaller of value and limit, then returns true: with a limit of
    // 99, a request for 101 stores 99 and still reports success.
    bool SetCorrection(long value) override { return correction_ = std::min<std::int32_t>(value, limit_), true; }
    void AddLevel(std::int64_t) override {}
    const char* GetDisplayName() const override { return "blade"; }

private:
    std::int32_t correction_, limit_;
};

class Services : public ::testing::Test {
protected:
    StrongholdServices Make()
    {
        // The context is filled by position, so this list depends on the order of its fields. The
        // trailing pointers stay null; the services run here do without them.
        return StrongholdServices({progress.get(), &random, &description, &log, &dialog, nullptr, nullptr, nullptr,
                                   nullptr});
    }
    void SetFlag(std::int32_t id)
    {
        const std::int32_t flag = StrongholdServices::kFirstFlag + id;
        progress->GameFlags[flag / 8] = static_cast<std::uint8_t>(progress->GameFlags[flag / 8] | (1u << (flag % 8)));
    }

    std::unique_ptr<GameProgressData> progress = std::make_unique<GameProgressData>();
    ScriptedRandom random;
    DungeonDescription description;
    RecordingMessageWindow log;
    RecordingShopDialog dialog;
};

TEST_F(Services, ForgeRollsOneTwoOrThreeAndRefusesAtTheLimit)
{
    // The pairs straddle the band edges: 1 to 4 give three steps, 5 to 19 two, and 20 to 100 one.
    const std::pair<std::int32_t, std::int32_t> rolls[] = {{100, 1}, {20, 1}, {19, 2}, {5, 2}, {4, 3}, {1, 3}};
    for (auto [roll, step] : rolls) {
        SetFlag(StrongholdServices::Forge);
        Blade blade(3, 99);
        random.QueueRange(1, 100, roll);
        EXPECT_TRUE(Make().RunForge(blade, -1));
        EXPECT_EQ(blade.GetCorrection(), 3 + step) << roll;
        EXPECT_FALSE(progress->TestFlag(StrongholdServices::kFirstFlag + StrongholdServices::Forge));
    }
    // The last pair rolled 1, so the final message names a rise of 3.
    EXPECT_EQ(log.lines.back().text, "bladeは攻撃力が、3あがった！");

    // One below the limit still rolls; the item clamps.
    Blade nearly(98, 99);
    // The flag was cleared by the last forging and is not set again: RunForge itself does not ask
    // for it.
    random.QueueRange(1, 100, 1);
    EXPECT_TRUE(Make().RunForge(nearly, -1));
    EXPECT_EQ(nearly.GetCorrection(), 99);

    SetFlag(StrongholdServices::Forge);
    Blade full(99, 99);
    // Nothing is queued, so a draw on the refused path would show up. The refusal also leaves the
    // flag set, so the service is not used up.
    EXPECT_FALSE(Make().RunForge(full, 1200));
    random.ExpectAllDrawn();
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].second, "これ 以上 鍛える こと が できません");
    EXPECT_EQ(dialog.voices, (std::vector<std::int32_t>{1200}));
    EXPECT_TRUE(progress->TestFlag(StrongholdServices::kFirstFlag + StrongholdServices::Forge));
}

TEST_F(Services, SnackPicksAFoodRowOfTheSecondDropTable)
{
    // The drug row must be skipped. The food weights 30 and 70 make up the range of 100, so 1 to
    // 30 picks kind 11 and 31 is the first roll to pick 13. Had the drug counted, the range would
    // run to 200.
    description.DropTables[1] = {DropRow{Drug, 4, 100}, DropRow{Food, 11, 30}, DropRow{Food, 13, 70}};
    SetFlag(StrongholdServices::Snack);
    random.QueueRange(1, 100, 31); // the second food row's band
    ASSERT_TRUE(Make().Run(StrongholdServices::Snack, nullptr, nullptr));
    EXPECT_EQ(progress->Values[2], 13);
    EXPECT_FALSE(progress->TestFlag(StrongholdServices::kFirstFlag + StrongholdServices::Snack));
}

TEST_F(Services, FlagOnlyServicesClearTheirFlagAndTheRecordsKeepIt)
{
    // These ids need neither an item nor a roll; running one just takes its flag away.
    for (std::int32_t id : {2, 7, 8, 13}) {
        SetFlag(id);
        EXPECT_TRUE(Make().IsAvailable(id));
        EXPECT_TRUE(Make().Run(id, nullptr, nullptr));
        EXPECT_FALSE(Make().IsAvailable(id)) << id;
    }
    SetFlag(StrongholdServices::Records);
    EXPECT_TRUE(Make().Run(StrongholdServices::Records, nullptr, nullptr));
    EXPECT_TRUE(Make().IsAvailable(StrongholdServices::Records));
    // The counter: offered for a debt even without its flag.
    EXPECT_FALSE(Make().IsAvailable(StrongholdServices::ShopCounter));
    // The flag is still clear here, so a debt of 1 alone makes the counter available.
    progress->CarriedDebt = 1;
    EXPECT_TRUE(Make().IsAvailable(StrongholdServices::ShopCounter));
}

} // namespace
