// The event objects over a started run: the old well's challenge and its refusal while the
// shop's bill is open, a cell's event fired by stepping on it or by examining it.

#include "dungeon/run/DungeonEvents.h"

#include "app/CSceneFactory.h"
#include "app/GameProgressData.h"
#include "app/GameSetting.h"
#include "app/KaSceneBase.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapTypes.h"
#include "game/actions/CActionManager.h"
#include "game/actors/CActor.h"
#include "game/objects/EventRecord.h"
#include "ui/DialogWindow.h"
#include "ui/DungeonMenuController.h"
#include "support/FramePump.h"
#include "support/TestDataArchive.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr std::int32_t kOldWellType = 21;
// An index into GameSetting::kDefaultKeyboardKeys, not a key code; Confirm looks the key up
// through it.
constexpr std::size_t kConfirmButton = 5;

// Runs a real CDungeon on a frame pump, with its scripts served from an in-memory archive. A test
// calls StartFloor first, then either builds an event by hand and steps it itself, or presses keys
// and lets the run fire the event.
class DungeonEventsTest : public testing::Test {
protected:
    DungeonEventsTest()
        : archive_({{"dungeon11.spk",
                     TestDataArchive::ScriptPack(
                         {"DungeonDesc = { floor_count = 1 }",
                          "FloorDesc = { map_size = {48, 36}, player_point = {-1, -1}, wall_type = eCellType.Wall, "
                          "generator = { {eGenerateType.Standard, 1} }, layers = { {priority = 12, visibility = true} } }\n"
                          "function init() end\nprologue = nil\nepilogue = nil\nisAchievedGoal = nil\n"})},
                    {"adv_common.spk", TestDataArchive::ScriptPack({})},
                    {"actor.spk", TestDataArchive::ScriptPack({"Status = { player = { \"Hero\", 7, 1.0 } }"})}})
    {
        // Both scene kinds yield a bare KaSceneBase, so a requested scene change has something to
        // create without building the real scenes.
        for (auto scene : {CSceneFactory::kTitle, CSceneFactory::kDungeon})
            game_.Factory().Register(scene, [](IGameServices&) { return std::make_shared<Kavra::SceneController::KaSceneBase>(); });
        game_.SetWatchdog(200000);
        // Set before StartFloor initializes the run; the refusal test later checks that this id is
        // unchanged.
        game_.GetProgressData()->RunState.DungeonId = CDungeon::kHomeDungeon;
        // The part is registered before the run is initialized, so running_ holds Update back
        // until StartFloor has succeeded.
        game_.Frame().AddPart("run", [this](float dt) {
            if (running_)
                run_.Update(dt);
        });
    }
    // Released here, in the destructor's body, because game_, which the run was given a pointer
    // to, is still alive at this point.
    ~DungeonEventsTest() override { run_.Release(); }

    // False means either that Initialize failed or that the floor did not reach its play state
    // while frames were pumped. The frames advance the run through the "run" part.
    bool StartFloor()
    {
        if (!run_.Initialize(&game_))
            return false;
        running_ = true;
        return game_.RunUntil([this] { return run_.GetState() == CDungeon::kFloorPlay; });
    }
    /// Begins and starts the old well's event for the leader.
    std::unique_ptr<IEventImpl> OldWell()
    {
        // Everything but the type stays zero. The event is not queued with the run's actions: the
        // caller owns it and has to step it, as Confirm does.
        EventRecord record{};
        record.type = kOldWellType;
        std::unique_ptr<IEventImpl> event = CreateEventImpl(run_, record, run_.GetLeader());
        EXPECT_NE(event, nullptr);
        EXPECT_TRUE(event->Begin());
        event->Start();
        return event;
    }
    /// Presses confirm for a frame and steps the event until it ends (false after 120 frames).
    bool Confirm(IEventImpl& event)
    {
        const std::int32_t key = GameSetting::kDefaultKeyboardKeys[kConfirmButton];
        // Frames 0 and 1 pass with the key up, it goes down ahead of frame 2 and up ahead of frame
        // 3, so the press lasts exactly one frame. At 1/60 second a step, 120 frames give the
        // event two seconds to end.
        for (int frame = 0; frame < 120; ++frame) {
            if (frame == 2)
                game_.Keys().Hold(key);
            if (frame == 3)
                game_.Keys().Let(key);
            if (!game_.Run(1))
                return false;
            // Stepped after the game's own frame, so the event sees the input and dialog state
            // which that frame left; true means it is over.
            if (event.Update(1.0f / 60))
                return true;
        }
        return false;
    }

    // Declaration order matters: the archive is built before the game and the run, and destroyed
    // after them.
    TestDataArchive archive_;
    Kavra::Testing::FramePump game_;
    CDungeon run_;
    bool running_ = false;
};

TEST_F(DungeonEventsTest, TheOldWellTakesThePartyToItsDungeonWhenNothingIsOwed)
{
    ASSERT_TRUE(StartFloor());
    std::unique_ptr<IEventImpl> event = OldWell();
    ASSERT_TRUE(run_.GetMenus()->IsDialogShown());
    EXPECT_EQ(run_.GetMenus()->Dialog().GetMode(), DialogWindow::YesNo);
    ASSERT_TRUE(Confirm(*event));
    EXPECT_EQ(game_.GetProgressData()->RunState.DungeonId, 12);
    // Tested as a bit, so other flags raised meanwhile do not matter.
    EXPECT_NE(run_.GetGameFlags() & kNextDungeon, 0u);
    EXPECT_EQ(game_.GetProgressData()->OldWellCount(), 1) << "the accepted challenge is counted";
}

TEST_F(DungeonEventsTest, AnOpenShopBillKeepsThePartyAtTheShrine)
{
    ASSERT_TRUE(StartFloor());
    // Owed before OldWell starts the event, since the dialog is already chosen when that helper
    // returns.
    game_.GetProgressData()->CurrentFloor.ShopDebt = 300;
    std::unique_ptr<IEventImpl> event = OldWell();
    const DialogWindow& dialog = run_.GetMenus()->Dialog();
    ASSERT_TRUE(dialog.IsShown());
    EXPECT_EQ(dialog.GetMode(), DialogWindow::Notice);
    ASSERT_EQ(dialog.GetLineCount(), 2);
    // The notice is one text split at its line break, so the two lines are joined again to compare
    // it.
    EXPECT_EQ(std::string(dialog.GetLine(0)) + "\n" + dialog.GetLine(1), kUnpaidBillText);
    ASSERT_TRUE(Confirm(*event));
    EXPECT_EQ(game_.GetProgressData()->RunState.DungeonId, CDungeon::kHomeDungeon);
    EXPECT_EQ(run_.GetGameFlags() & kNextDungeon, 0u);
    EXPECT_EQ(game_.GetProgressData()->OldWellCount(), 0);
    EXPECT_FALSE(run_.GetMenus()->IsDialogShown());
}

TEST_F(DungeonEventsTest, AStairCellFiresAtEachStepOntoItAndOpensTheStairMenuWhileATalkCellWaitsForExamining)
{
    constexpr std::int32_t kStairType = 1;
    constexpr std::int32_t kStairMenu = 4;
    ASSERT_TRUE(StartFloor());
    CActor* leader = run_.GetLeader();
    ASSERT_NE(leader, nullptr);
    // The leader's own cell is used, so TriggerCellEvent can be called directly without walking.
    CCell* cell = run_.GetMap()->GetCell(leader->cell.x, leader->cell.y);
    ASSERT_NE(cell, nullptr);
    auto record = std::make_unique<EventRecord>();
    record->type = kStairType;
    record->mode = kEventModeOnCell;
    cell->Event = std::move(record);
    CActionManager& actions = *run_.GetActions();
    // Counted relative to what is already queued: the first step must give before + 1 and the
    // second before + 2, which shows that firing does not use the event up.
    const std::size_t before = actions.QueuedCount();
    for (std::size_t step = 1; step <= 2; ++step) {
        EXPECT_TRUE(run_.GetMap()->TriggerCellEvent(leader)) << "step " << step;
        EXPECT_EQ(actions.QueuedCount(), before + step);
    }
    // Drops the two queued events, so the stair event built below is the only one at work and the
    // last count can be compared with zero.
    actions.Clear();

    std::unique_ptr<IEventImpl> stairs = CreateEventImpl(run_, *cell->Event, leader);
    ASSERT_NE(stairs, nullptr);
    ASSERT_TRUE(stairs->Begin());
    stairs->Start();
    DungeonMenuController& menus = *run_.GetMenus();
    EXPECT_TRUE(menus.IsMenuMode());
    EXPECT_EQ(menus.GetCurrentMenu(), menus.GetMenu(kStairMenu));
    EXPECT_FALSE(stairs->Update(1.0f / 60)) << "the event lasts while the menu is open";

    // Only the mode changes on the same record, so the different outcome comes from the mode and
    // not the event's type.
    cell->Event->mode = kEventModeTalk;
    EXPECT_FALSE(run_.GetMap()->TriggerCellEvent(leader)) << "stepping on a talk cell fires nothing";
    EXPECT_EQ(actions.QueuedCount(), 0u);
}

TEST_F(DungeonEventsTest, ATalkCellInFrontOfTheLeaderFiresWhenThePlayerExaminesIt)
{
    constexpr std::int32_t kStairType = 1;
    constexpr std::size_t kAttackButton = 5;
    ASSERT_TRUE(StartFloor());
    CActor* leader = run_.GetLeader();
    ASSERT_NE(leader, nullptr);
    // The mask keeps the index within 0 to 7, one for each direction.
    const GridPoint ahead = kDirectionOffsets[static_cast<std::size_t>(leader->GetFacing() & 7)];
    CCell* front = run_.GetMap()->GetCell(leader->cell.x + ahead.x, leader->cell.y + ahead.y);
    ASSERT_NE(front, nullptr);
    auto record = std::make_unique<EventRecord>();
    record->type = kStairType;
    record->mode = kEventModeTalk;
    front->Event = std::move(record);
    // Thirty frames without a key show that the event needs the press.
    ASSERT_TRUE(game_.Run(30));
    EXPECT_FALSE(run_.GetMenus()->IsMenuMode()) << "facing the cell fires nothing";
    EXPECT_EQ(run_.GetGameFlags() & kNextFloor, 0u);

    // The examining button is also the menus' confirm button: the stair menu the event opens
    // must not take that same press as its answer; a fresh press answers.
    const std::int32_t key = GameSetting::kDefaultKeyboardKeys[kAttackButton];
    // Kept from before the press, to compare once the menu has been answered.
    const std::int32_t x = leader->cell.x, y = leader->cell.y;
    game_.Keys().Hold(key);
    ASSERT_TRUE(game_.Run(1));
    ASSERT_TRUE(game_.RunUntil([&] { return run_.GetMenus()->IsMenuMode(); })) << "the cell's stair event opened";
    // The key stays down for 20 frames with the menu open, then up for 20 more, so neither the
    // held key nor its release may count as an answer.
    ASSERT_TRUE(game_.Run(20));
    game_.Keys().Let(key);
    ASSERT_TRUE(game_.Run(20));
    EXPECT_TRUE(run_.GetMenus()->IsMenuMode()) << "the examining press is not the menu's answer";
    EXPECT_EQ(run_.GetGameFlags() & kNextFloor, 0u);
    game_.Keys().Hold(key);
    ASSERT_TRUE(game_.Run(2));
    game_.Keys().Let(key);
    // The flag was still clear just before this second press, so its rising can be put down to the
    // fresh confirm.
    ASSERT_TRUE(game_.RunUntil([&] { return (run_.GetGameFlags() & kNextFloor) != 0; }))
        << "a fresh confirm answers the stair menu";
    EXPECT_EQ(leader->cell.x, x) << "the leader examined the cell without moving onto it";
    EXPECT_EQ(leader->cell.y, y);
}

} // namespace
