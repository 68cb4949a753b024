/*
 * Plays the leader's controller frame by frame with scripted buttons and checks walking, striking,
 * dashing, menus, rooms, swaps, talk and upkeep. Held buttons go from the scripted keyboard
 * through the bound virtual keys into HandleInput, whose true answer means the turn is spent. What
 * the controller asks for is read back from recording makers, a recording screen and run state,
 * the queue and the leader's cell. After an answer, BeginAction has to run before the next turn's
 * input. PlayerDashing is global and outlives a test, so it is cleared on teardown, and tables
 * call Reset between cases that put down actors.
 */
#include "ActorFloorFixture.h"

#include "characters/plain/Guard.h"

#include "app/GameSetting.h"
#include "engine/input_system/KaGameKeyBinds.h"
#include "engine/input_system/KaVirtualKey.h"
#include "dungeon/map/DarknessOverlay.h"
#include "dungeon/map/Minimap.h"
#include "game/actions/ActionMakers.h"
#include "game/actions/PlayerDashing.h"
#include "game/actors/CPlayerController.h"
#include "game/actors/DamageResult.h"
#include "game/attacks/CStrikeAttack.h"
#include "game/objects/GameObjMessage.h"
#include "support/FakeFloorObject.h"
#include "support/RecordingDungeonScreen.h"
#include "support/RecordingFloorRunState.h"
#include "support/ScriptedKeys.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Kavra::InputSystem::kDefaultKeyBinds;
using Buttons = std::vector<std::int32_t>;

class CPlayerControllerTest : public ActorFloorFixture {
protected:
    void SetUp() override
    {
        ActorFloorFixture::SetUp();
        keys.AddDevice(&keyboard);
        // The binds are the same table that Frame looks buttons up in, so a button index held
        // there arrives at the controller as that button.
        Kavra::InputSystem::ApplyGameButtonBinds(keys, kDefaultKeyBinds, Kavra::InputSystem::kDefaultPadBinds);
        // The run context keeps plain pointers to fixture members, so a test can change settings,
        // floorRun or a maker at any time and the controller sees it on its next call.
        ActorRunContext& run = manager.ActorKind().run;
        run.actions = &makers;
        run.screen = &screen;
        run.settings = &settings;
        run.floorRun = &floorRun;
        settings.IDashMode = false;
        // Both target and method are kept, because a barrage strikes with no target and is told
        // apart only by its method.
        makers.attack.Set([this](IGameObj*, IGameObj* target, CAttackMethod* method, bool) {
            strikes.push_back({target, method});
            return true;
        });
    }
    void TearDown() override
    {
        // A test that ends in the middle of a dash would otherwise leave the flag set for the next
        // one.
        PlayerDashing = false;
        ActorFloorFixture::TearDown();
    }

    // Directions are numbered with 0 up, 1 up and right, 2 right, 4 down and 6 left; y grows
    // downward. The leader pointer is replaced on each call, so the helpers follow the actor put
    // down last.
    CPlayerController& PutLeader(std::int32_t x, std::int32_t y, std::int32_t facing = 2)
    {
        leader = &Put(kActorPlayer, x, y);
        leader->SetFacing(facing);
        return dynamic_cast<CPlayerController&>(*leader->GetController());
    }
    /// One frame with these buttons held; the controller's answer.
    bool Frame(CPlayerController& controller, const Buttons& held, float seconds = 1.0f / 60.0f)
    {
        // The frame number keeps rising through the whole test, across Reset as well. The keyboard
        // is emptied and filled again before keys.Update, so a button named in two frames running
        // reads as held, not as pressed twice.
        keyboard.StartFrame(frame_++);
        keyboard.ClearAll();
        for (std::int32_t button : held)
            keyboard.Hold(kDefaultKeyBinds[static_cast<std::size_t>(button)]);
        keys.Update();
        return controller.HandleInput(keys, seconds);
    }
    /// Frames of held buttons; the frame the controller first answered true, or -1.
    std::int32_t Play(CPlayerController& controller, const std::vector<Buttons>& frames)
    {
        // The index counts from 0, so an answer on the fifth frame is 4. Frames after the answer
        // are not played, and the queue is left as it is so that a test can count what was posted.
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (Frame(controller, frames[i]))
                return static_cast<std::int32_t>(i);
        return -1;
    }
    /// Plays turns holding the buttons: each answer ends the turn (the queue is emptied, the
    /// next action begins); stops after `idle` frames without an answer. The cells walked.
    std::vector<GridPoint> Turns(CPlayerController& controller, const Buttons& held, std::int32_t idle = 8)
    {
        std::vector<GridPoint> walked;
        // The quiet count starts over with each answer, so only unanswered frames in a row end the
        // loop; guard caps the whole run at 200 frames if the controller never settles.
        for (std::int32_t quiet = 0, guard = 0; quiet < idle && guard < 200; ++guard) {
            if (!Frame(controller, held)) {
                ++quiet;
                continue;
            }
            quiet = 0;
            // The cell already holds the step's destination when the controller answers, although
            // the posted action has not been played, so it can be noted before the queue is
            // emptied.
            walked.push_back(leader->cell);
            queue.ClearAll();
            controller.BeginAction(leader->GetBehaviour());
        }
        return walked;
    }
    // The settings, the screen, floorRun and the host's progress are left alone, so a table that
    // checks or changes those has to put them back itself. The leader pointer is stale from here
    // until the next PutLeader.
    void Reset()
    {
        queue.ClearAll();
        map.Clear();
        manager.ClearAll(false);
        keys.ClearAll();
        strikes.clear();
        log.lines.clear();
    }

    struct Strike {
        IGameObj* target;
        CAttackMethod* method;
    };
    Kavra::Testing::ScriptedKeys keyboard;
    Kavra::InputSystem::KaVirtualKey keys;
    ActionMakers makers;
    RecordingDungeonScreen screen;
    RecordingFloorRunState floorRun;
    GameSetting settings{"unused-settings.ini"};
    CActor* leader = nullptr;
    std::vector<Strike> strikes;

private:
    std::uint64_t frame_ = 0;
};

TEST_F(CPlayerControllerTest, TwoDirectionsWithinFourFramesWalkDiagonallyAndOneCountsOnItsFifthFrame)
{
    struct Case {
        const char* name;
        std::vector<Buttons> frames;
        bool diagonalLock;
        std::int32_t answeredAt;
        GridPoint cell;
    };
    const Buttons up{kButtonUp}, upRight{kButtonUp, kButtonRight};
    const Buttons lockUp{kButtonRoomDash, kButtonUp}, lockUpRight{kButtonRoomDash, kButtonUp, kButtonRight};
    // In the first row up is held on frames 0 to 3 and right joins on frame 4, just in time to
    // make the step diagonal, to (3, 1). In the second row frame 4 is still up alone, so the
    // leader steps to (2, 1) and the later upRight is never played. With the lock held, six frames
    // of up give no answer, and the first frame with two directions does.
    const Case cases[] = {
        {"right 4 frames after up", {up, up, up, up, upRight}, false, 4, {3, 1}},
        {"right 5 frames after up", {up, up, up, up, up, upRight}, false, 4, {2, 1}},
        {"up alone, 4 frames", {up, up, up, up}, false, -1, {2, 2}},
        {"diagonal lock keeps single directions out", {lockUp, lockUp, lockUp, lockUp, lockUp, lockUp, lockUpRight},
         true, 6, {3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        BuildRoom();
        CPlayerController& controller = PutLeader(2, 2);
        EXPECT_EQ(Play(controller, c.frames), c.answeredAt);
        EXPECT_EQ(leader->cell, c.cell);
        EXPECT_EQ(controller.DiagonalLock(), c.diagonalLock);
        // An answered step posts exactly one action, and waiting for a second direction posts
        // none.
        EXPECT_EQ(queue.QueuedCount() + queue.BatchCount(), c.answeredAt >= 0 ? 1u : 0u);
    }
}

TEST_F(CPlayerControllerTest, HoldingAttackStrikesEveryTurnAndWithDashPassesTheTurn)
{
    BuildRoom();
    CPlayerController& controller = PutLeader(2, 2, 2);
    CActor& imp = Put(kActorEnemy, 3, 2);
    // The attack button is never let go between turns; BeginAction alone makes the next frame
    // strike again.
    for (std::int32_t turn = 0; turn < 3; ++turn) {
        EXPECT_TRUE(Frame(controller, {kButtonAttack})); // held, not pressed anew
        controller.BeginAction(leader->GetBehaviour());
    }
    ASSERT_EQ(strikes.size(), 3u);
    for (const Strike& strike : strikes) {
        EXPECT_EQ(strike.target, &imp);
        EXPECT_EQ(strike.method, leader->GetBehaviour()->GetAttack(0));
    }

    strikes.clear();
    controller.BeginAction(leader->GetBehaviour());
    // A true answer with no strike, no queued action and the same cell is how a passed turn looks
    // from outside.
    EXPECT_TRUE(Frame(controller, {kButtonAttack, kButtonDash}));
    EXPECT_TRUE(strikes.empty());
    EXPECT_EQ(queue.QueuedCount() + queue.BatchCount(), 0u);
    EXPECT_EQ(leader->cell, (GridPoint{2, 2}));
}

TEST_F(CPlayerControllerTest, ADoubleTapOfTheDashModeButtonTogglesOnlyBetweenItsTimes)
{
    struct Case {
        std::int32_t gapFrames;
        bool startsOn;
        bool toggles;
    };
    // At 60 frames a second the gap divided by 60 is the time between the taps: 12 / 60 = 0.2 s
    // lies inside the window, while 3 / 60 and 21 / 60 fall on either side of it.
    const Case cases[] = {
        {3, false, false},  // 0.05 s: too soon
        {12, false, true},  // 0.2 s
        {12, true, true},   // and back off
        {21, false, false}, // 0.35 s: the first tap expired
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gapFrames);
        Reset();
        BuildRoom();
        CPlayerController& controller = PutLeader(2, 2);
        settings.IDashMode = c.startsOn;
        // Reset does not empty the screen's record, so lines from an earlier case would still be
        // here.
        screen.GuideLines.clear();
        // Two frames more than the gap make room for the second tap and a released frame after it:
        // a gap of 12 gives 14 frames, with taps at 0 and 12 and nothing held at 13.
        std::vector<Buttons> frames(static_cast<std::size_t>(c.gapFrames + 2));
        frames[0] = {kButtonRoomDash};
        frames[static_cast<std::size_t>(c.gapFrames)] = {kButtonRoomDash};
        EXPECT_EQ(Play(controller, frames), -1);
        // The inequality works as an exclusive or: starting on and toggling gives off, starting
        // off and toggling gives on, and without a toggle the mode stays as it was.
        EXPECT_EQ(settings.IDashMode, c.toggles != c.startsOn);
        if (c.toggles)
            EXPECT_EQ(screen.GuideLines, (std::vector<std::int32_t>{c.startsOn ? 11 : 12}));
        else
            EXPECT_TRUE(screen.GuideLines.empty());
    }
}

TEST_F(CPlayerControllerTest, ABarrageNeedsItsPowerAndNoMisfireAndFiresTheNextEntry)
{
    // Indexed by barrage type. Power equal to the cost is enough, so the third case with 5 fires
    // and ends at 0; the fourth type with 9 falls one short of 10 and is refused.
    const std::int32_t costs[] = {1, 3, 5, 10};
    struct Case {
        const char* name;
        std::int32_t type;
        std::int32_t power;
        bool misfire;
        const char* refusal; // null: fired
    };
    // The misfire case has 7 power against a cost of 3, so its refusal can only come from the
    // weapon, and the text tells the two refusals apart.
    const Case cases[] = {
        {"first, enough", 0, 1, false, nullptr},
        {"second, enough", 1, 7, false, nullptr},
        {"third, enough", 2, 5, false, nullptr},
        {"fourth, enough", 3, 300, false, nullptr},
        {"fourth, short", 3, 9, false, "弾幕パワーがたりなくて、弾幕を撃つことができない！"},
        {"first, none left", 0, 0, false, "弾幕パワーがたりなくて、弾幕を撃つことができない！"},
        {"misfire", 1, 7, true, "不発印の影響で、弾幕を撃つことができない！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        BuildRoom();
        CPlayerController& controller = PutLeader(2, 2);
        IActorImpl& behaviour = *leader->GetBehaviour();
        // Entry 0 is the normal attack and the four barrages follow it, so five entries are needed
        // for type 3 to find its method at index 4.
        while (behaviour.attacks.size() < 5)
            behaviour.attacks.push_back(std::make_unique<CStrikeAttack>(&map));
        leader->status.barrageType = static_cast<std::uint16_t>(c.type);
        leader->status.barragePower[c.type] = static_cast<std::uint16_t>(c.power);
        // Ability 71 on the held weapon is what brings the misfire refusal.
        if (c.misfire)
            leader->EquipWeapon(items.Held(*leader, kItemWeapon, {{71, 1}}));
        const bool answered = Frame(controller, {kButtonBarrage});
        EXPECT_EQ(answered, c.refusal == nullptr);
        if (c.refusal) {
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0].text, c.refusal);
            EXPECT_TRUE(strikes.empty());
            // A refused barrage costs nothing; the power is taken only when it fires.
            EXPECT_EQ(leader->status.barragePower[c.type], c.power);
            EXPECT_FALSE(keys.IsDown(kButtonBarrage)); // the buttons are held off until let go
        } else {
            ASSERT_EQ(strikes.size(), 1u);
            EXPECT_EQ(strikes[0].target, nullptr);
            EXPECT_EQ(strikes[0].method, behaviour.GetAttack(c.type + 1));
            EXPECT_EQ(leader->status.barragePower[c.type], c.power - costs[c.type]);
        }
    }
}

TEST_F(CPlayerControllerTest, JunctionsAreTheCellsWithMoreWaysThanABendOrAWall)
{
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        bool junction;
    };
    // The cell judged is the centre of each picture. Counting straight ways is not enough: the T
    // and the room wall both have three, but below the room wall the diagonals are open too. The
    // doorway differs from the room wall only by the single opening above, and that makes it a
    // junction.
    const Case cases[] = {
        {"straight corridor", {"HHH", "+++", "HHH"}, false},
        {"bend", {"HHH", "++H", "H+H"}, false},
        {"T", {"HHH", "+++", "H+H"}, true},
        {"crossing", {"H+H", "+++", "H+H"}, true},
        {"room wall", {"HHH", "...", "..."}, false},
        {"room wall the other sides", {"..H", "..H", "..H"}, false},
        {"room inside", {"...", "...", "..."}, false},
        {"doorway in a wall", {"H+H", "...", "..."}, true},
        {"room corner", {"HHH", "H..", "H.."}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map.Clear();
        ASSERT_TRUE(floor.Build(c.picture));
        EXPECT_EQ(IsJunctionCell(*Cell(1, 1)), c.junction);
    }
}

TEST_F(CPlayerControllerTest, ADashStopsWhereSomethingHappensButNotOnLeavingARoom)
{
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        std::vector<std::string> objects;
        GridPoint start;
        std::int32_t direction;
        Buttons held;
        GridPoint stop;
    };
    const Buttons east{kButtonDash, kButtonRight}, west{kButtonDash, kButtonLeft};
    // The corridor of the first case opens downward at x 4, so the dash ends there. The item and
    // the bystander stand at x 5 and the dash ends at x 4, one cell short of them. Leaving a room,
    // the leader runs over the exit at x 4 without a stop and on to the corridor's end at x 8.
    const Case cases[] = {
        {"a junction", {"HHHHHHHHH", "H+++++++H", "HHHH+HHHH", "HHHHHHHHH"}, {}, {1, 1}, 2, east, {4, 1}},
        {"entering a room", {"HHHHHHHHH", "H...E+++H", "H...HHHHH", "HHHHHHHHH"}, {}, {7, 1}, 6, west, {4, 1}},
        {"leaving a room", {"HHHHHHHHHH", "H...E++++H", "H...HHHHHH", "HHHHHHHHHH"}, {}, {3, 1}, 2, east, {8, 1}},
        {"an item ahead",
         {"HHHHHHHHH", "H+++++++H", "HHHHHHHHH"},
         {"         ", "     i   ", "         "},
         {1, 1},
         2,
         east,
         {4, 1}},
        {"a bystander ahead",
         {"HHHHHHHHH", "H+++++++H", "HHHHHHHHH"},
         {"         ", "     n   ", "         "},
         {1, 1},
         2,
         east,
         {4, 1}},
    };
    // The item is made with new and not through the manager, so the loop at the end of the case
    // has to delete it.
    floor.SetMaker('i', [this](CDungeonMap& m, GridPoint at) {
        (void)m, (void)at;
        return new FakeFloorObject(counter, 2, "item");
    });
    floor.SetMaker('n', [this](CDungeonMap&, GridPoint) { return manager.CreateActor(1, 0, kActorNonPlayer, 0, 0); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        ASSERT_TRUE(floor.Build(c.picture, {}, c.objects));
        CPlayerController& controller = PutLeader(c.start.x, c.start.y, c.direction);
        const std::vector<GridPoint> walked = Turns(controller, c.held);
        ASSERT_FALSE(walked.empty());
        EXPECT_EQ(walked.back(), c.stop);
        // The buttons are held to the very end, so the dash has to be over by the controller's own
        // doing and not because a key was let go.
        EXPECT_FALSE(controller.IsDashing());
        EXPECT_FALSE(PlayerDashing);
        for (IGameObj* object : floor.Objects('i'))
            delete object;
    }
}

// The floor's own word locks the dash (a story floor sets it from its script): the dash key
// then gives one plain step, and the leader stands once the keys are let go.
TEST_F(CPlayerControllerTest, AFloorThatLocksTheDashTurnsTheDashKeyIntoOneStep)
{
    struct Case {
        const char* name;
        std::uint16_t floorFlags;
        GridPoint stop;
    };
    // With the flag clear the dash runs from x 1 to the opening at x 4; with 0x80 set the same
    // keys give one step to x 2.
    const Case cases[] = {{"free floor", 0, {4, 1}}, {"locked floor", 0x80, {2, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        ASSERT_TRUE(floor.Build({"HHHHHHHHH", "H+++++++H", "HHHH+HHHH", "HHHHHHHHH"}));
        host.Progress().CurrentFloor.FloorFlags = c.floorFlags;
        CPlayerController& controller = PutLeader(1, 1, 2);
        // Eight frames are more than a single direction needs to count, so both the dash and the
        // plain step get their answer within them.
        ASSERT_GE(Play(controller, std::vector<Buttons>(8, Buttons{kButtonDash, kButtonRight})), 0);
        EXPECT_EQ(controller.IsDashing(), c.floorFlags == 0);
        queue.ClearAll();
        controller.BeginAction(leader->GetBehaviour());
        // No button is held here: a dash that has begun runs on by itself to its stop, while a
        // plain step has nothing to carry it further.
        Turns(controller, {});
        EXPECT_EQ(leader->cell, c.stop);
        EXPECT_FALSE(PlayerDashing);
    }
    // Reset does not touch the host's progress, so the flag is cleared by hand.
    host.Progress().CurrentFloor.FloorFlags = 0;
}

TEST_F(CPlayerControllerTest, TheRoomDashHeadsForTheBestExitAndStopsOnIt)
{
    ASSERT_TRUE(floor.Build({
        "HHHHHHHHHH",
        "H.....HHHH",
        "H.....E++H",
        "H.....HHHH",
        "HHHHHHHHHH",
    }));
    // Farther ahead scores better, off the line worse; behind or beside never.
    struct Score {
        GridPoint cell;
        std::int32_t score;
    };
    // A lower score is better, and INT32_MAX means the cell is never chosen. From (1, 1) facing
    // right, (4, 1) lies on the line and scores 3, (3, 3) lies off it and scores 8, (1, 2) is
    // beside and (0, 1) behind.
    for (const Score& s : {Score{{4, 1}, 3}, Score{{3, 3}, 8}, Score{{1, 2}, INT32_MAX}, Score{{0, 1}, INT32_MAX}})
        EXPECT_EQ(DashScore(*Cell(s.cell.x, s.cell.y), *Cell(1, 1), 2), s.score) << s.cell.x << "," << s.cell.y;

    // The mode has to be on before the first frame so that the room dash button with a direction
    // starts a room dash.
    settings.IDashMode = true;
    CPlayerController& controller = PutLeader(1, 1, 2);
    const std::vector<GridPoint> walked = Turns(controller, {kButtonRoomDash, kButtonRight});
    // The only exit is at (6, 2), a row below the start, so the first step is diagonal and the
    // rest run straight along that row. The leader ends on the exit and does not go on into the
    // corridor, although the buttons are still held.
    EXPECT_EQ(walked, (std::vector<GridPoint>{{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}));
    EXPECT_FALSE(controller.RoomDashing());
    EXPECT_FALSE(PlayerDashing);
}

TEST_F(CPlayerControllerTest, DirectionModeTurnsInPlaceCyclesBarragesAndFacesANeighbourOnRelease)
{
    struct Case {
        const char* name;
        std::vector<Buttons> frames; // then every button is let go
        std::int32_t facing;
        std::int32_t barrageType;
    };
    const Buttons turn{kButtonTurn}, turnLeft{kButtonTurn, kButtonLeft};
    // The leader starts facing 4, with an enemy up and right, direction 1, and a friend to the
    // left, direction 6. Left held for five frames turns to 6, and release then leaves that alone;
    // held for four it does not count, and release faces the enemy. Cycling barrages also counts
    // as using the mode, so the facing stays 4. Types run 0 to 3 and wrap: previous from 0 gives
    // 3, then next twice gives 0 and 1. The plain turn frames between presses let the other button
    // go.
    const Case cases[] = {
        {"released untouched faces the neighbour", {turn, turn}, 1, 0},
        {"a direction held to its fifth frame turns", {turn, turnLeft, turnLeft, turnLeft, turnLeft, turnLeft}, 6, 0},
        {"three frames do not turn", {turn, turnLeft, turnLeft, turnLeft, turnLeft}, 1, 0},
        {"previous barrage wraps", {turn, {kButtonTurn, kButtonBarrage}}, 4, 3},
        {"previous then next twice", {turn, {kButtonTurn, kButtonBarrage}, turn, {kButtonTurn, kButtonRoomDash}, turn,
                                      {kButtonTurn, kButtonRoomDash}}, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        BuildRoom();
        CPlayerController& controller = PutLeader(2, 2, 4);
        Put(kActorEnemy, 3, 1);
        Put(kActorFriend, 1, 2); // party members are not turned to
        std::vector<Buttons> frames = c.frames;
        // The mode does its last work on release, so each script ends with a frame in which
        // nothing is held.
        frames.push_back({});
        EXPECT_EQ(Play(controller, frames), -1); // nothing posted
        EXPECT_EQ(controller.State(), CPlayerController::kNormal);
        EXPECT_EQ(leader->GetFacing(), c.facing);
        EXPECT_EQ(leader->status.barrageType, c.barrageType);
        // The guide is shown once for the whole stay in the mode, however many frames it lasts.
        // The count is put back by hand since Reset leaves the screen alone.
        EXPECT_EQ(screen.TurnGuides, 1);
        screen.TurnGuides = 0;
    }
}

TEST_F(CPlayerControllerTest, TheNextActionStartsInTheMenusOrFacingTheLastTarget)
{
    BuildRoom();
    CPlayerController& controller = PutLeader(2, 2, 2);
    CActor& imp = Put(kActorEnemy, 3, 2);

    // The minimap checked below exists only after the overlays are made.
    map.CreateOverlays();
    // The request is only remembered; the menu opens when the next action begins.
    controller.RequestMenu();
    controller.BeginAction(leader->GetBehaviour());
    EXPECT_EQ(controller.State(), CPlayerController::kMenus);
    EXPECT_EQ(screen.Menus, (std::vector<std::int32_t>{1})) << "the inventory";
    EXPECT_EQ(screen.MenuArguments, (std::vector<std::int32_t>{1})) << "on the item underfoot";
    EXPECT_EQ(screen.MessageWindowHides, 1) << "the message window hides as it does for every menu";
    ASSERT_NE(map.GetMinimap(), nullptr);
    EXPECT_EQ(map.GetMinimap()->Visible, 0);
    EXPECT_EQ(screen.MenuFlags, 0x2u); // the minimap was shown
    // While the menu is up, frames give no answer. Once it has closed with an action issued, the
    // next frame answers true and takes the flag down, so one menu action spends one turn.
    screen.MenuMode = true;
    EXPECT_FALSE(Frame(controller, {}));
    screen.MenuMode = false;
    screen.IssuedAction = true;
    EXPECT_TRUE(Frame(controller, {}));
    EXPECT_FALSE(screen.IssuedAction);

    // Facing back toward the struck target while it stands where it was struck.
    controller.AttackFront(&imp);
    leader->SetFacing(0);
    controller.BeginAction(leader->GetBehaviour());
    EXPECT_EQ(controller.State(), CPlayerController::kNormal);
    EXPECT_EQ(leader->GetFacing(), 2);
    controller.AttackFront(&imp);
    // The same steps again with the imp moved one cell down: it still touches the leader, but it
    // is not where it was struck, so the facing stays 0.
    map.MoveObjectToCell(3, 3, &imp);
    leader->SetFacing(0);
    controller.BeginAction(leader->GetBehaviour());
    EXPECT_EQ(leader->GetFacing(), 0);
}

TEST_F(CPlayerControllerTest, OnADarkFloorTheSpotSettlesOnTheLeaderWithoutAJump)
{
    ASSERT_TRUE(floor.Build({"HHHHHHHHHHH", "H...E+E...H", "H...H+H...H", "HHHHHHHHHHH"}));
    CPlayerController& controller = PutLeader(1, 1);
    const std::int32_t room = Cell(1, 1)->Room;
    // The floor is made dark before the overlays are created, and the lit room is given a full
    // second to settle, so that the later glide starts from rest.
    map.SetDark(true);
    map.CreateOverlays();
    controller.EnterRoom(leader->GetBehaviour(), room, -1);
    for (int frame = 0; frame < 60; ++frame)
        map.UpdateDarkness(1.0f / 60); // the room is lit
    map.MoveObjectToCell(5, 1, leader);
    // A cell is 100 units wide and high, and the actor's point lies 50 across and 80 down in it,
    // so cell (5, 1) gives (550, 180).
    leader->SetPosition(5 * 100 + 50, 1 * 100 + 80); // where its walk into the corridor ends
    controller.LeaveRoom(leader->GetBehaviour(), room);
    const DarknessOverlay& dark = *map.GetDarkness();
    ASSERT_EQ(dark.GetKind(), DarknessOverlay::SpotKind);
    // Taken once, before the frames run, so the last check fails if an update moves the goal in
    // the meantime.
    const auto target = dark.TargetCentre();
    auto last = dark.Centre();
    float biggestStep = 0;
    for (int frame = 0; frame < 60; ++frame) {
        controller.Update(1.0f / 60); // as every frame of the run does
        map.UpdateDarkness(1.0f / 60);
        const auto now = dark.Centre();
        // The first frame may start the glide from elsewhere, so its step is left out; steps are
        // measured from the second frame on.
        if (frame > 0)
            biggestStep = std::max(biggestStep, std::hypot(now.x - last.x, now.y - last.y));
        last = now;
    }
    EXPECT_FLOAT_EQ(last.x, target.x);
    EXPECT_FLOAT_EQ(last.y, target.y) << "the spot stays where its glide ended";
    EXPECT_LT(biggestStep, 40.0f) << "the lit spot glides, it does not jump once settled";
}

TEST_F(CPlayerControllerTest, AMonsterHouseWakesOnceAndTheShopBringsItsOwnMusic)
{
    // The room types are given in the order of the rooms, the left one being the monster house and
    // the right one the shop.
    ASSERT_TRUE(floor.Build({
                                "HHHHHHHHHHH",
                                "H...E+E...H",
                                "H...H+H...H",
                                "HHHHHHHHHHH",
                            },
                            {eRoomType::MonsterHouse, eRoomType::Shop}));
    CPlayerController& controller = PutLeader(1, 1);
    ActorRunContext& run = manager.ActorKind().run;
    floorRun.MonsterHouse = 0;
    floorRun.MonsterHouseMusic = 21;
    floorRun.Bgm = 3;
    const std::int32_t house = Cell(1, 1)->Room, shop = Cell(7, 1)->Room;

    map.SetDark(true);
    map.CreateOverlays();
    controller.EnterRoom(leader->GetBehaviour(), house, -1);
    // The kind of darkness follows the leader: the room is lit while it is inside, and a spot
    // follows it in the corridor.
    EXPECT_EQ(map.GetDarkness()->GetKind(), DarknessOverlay::RoomKind);
    EXPECT_EQ(floorRun.Bgm, 21);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "monster house");
    EXPECT_EQ(screen.Overlays, (std::vector<std::int32_t>{0}));
    EXPECT_TRUE(host.Progress().CurrentFloor.FloorFlags & 0x1) << "the floor's own word remembers the house woke";
    map.MoveObjectToCell(5, 1, leader);
    controller.LeaveRoom(leader->GetBehaviour(), house);
    EXPECT_EQ(map.GetDarkness()->GetKind(), DarknessOverlay::SpotKind);
    map.MoveObjectToCell(1, 1, leader);
    // Log and overlays are not cleared since the first visit, so counts that stay at 1 show that
    // the second visit added nothing, while the light still changes.
    controller.EnterRoom(leader->GetBehaviour(), house, -1);
    EXPECT_EQ(map.GetDarkness()->GetKind(), DarknessOverlay::RoomKind);
    EXPECT_EQ(log.lines.size(), 1u); // once a floor
    EXPECT_EQ(screen.Overlays.size(), 1u);

    // The room number passed in decides what happens; the leader's cell is not moved to the shop
    // for this.
    controller.EnterRoom(leader->GetBehaviour(), shop, -1);
    EXPECT_EQ(floorRun.VoiceStops, 1);
    controller.LeaveRoom(leader->GetBehaviour(), shop);
    EXPECT_EQ(floorRun.ThiefChecks, 1);

    // Off a normal floor nothing wakes.
    host.Progress().CurrentFloor.FloorFlags = 0;
    run.floorType = 1;
    controller.EnterRoom(leader->GetBehaviour(), house, -1);
    EXPECT_EQ(screen.Overlays.size(), 1u);
    run.floorType = 0;
}

TEST_F(CPlayerControllerTest, SwapsNeedAPartnerOrWithDashABystanderAndNoUnpaidBillForKeepers)
{
    std::vector<IGameObj*> swapped;
    makers.swap.Set([&](IGameObj*, IGameObj* other) {
        swapped.push_back(other);
        return true;
    });
    BuildRoom();
    CPlayerController& controller = PutLeader(2, 2);
    CActor& pal = Put(kActorFriend, 3, 2);
    CActor& villager = Put(kActorNonPlayer, 1, 2);
    // This bystander differs from the villager in its last argument, 10, and its swap also depends
    // on the unpaid amount.
    CActor& guard = Put(kActorNonPlayer, 2, 3, 10);
    Put(kActorEnemy, 2, 1);
    // The second argument says whether dash is held: the partner at direction 2 swaps without it,
    // the villager at direction 6 only with it.
    EXPECT_TRUE(controller.TrySwap(2, false));
    EXPECT_FALSE(controller.TrySwap(6, false));
    EXPECT_TRUE(controller.TrySwap(6, true));
    EXPECT_FALSE(controller.TrySwap(0, true)); // an enemy never
    floorRun.Unpaid = 100;
    EXPECT_FALSE(controller.TrySwap(4, true));
    floorRun.Unpaid = 0;
    EXPECT_TRUE(controller.TrySwap(4, true));
    // Only granted swaps reach the maker, so the list holds three entries for six tries.
    EXPECT_EQ(swapped, (std::vector<IGameObj*>{&pal, &villager, &guard}));
}

TEST_F(CPlayerControllerTest, TalkOpensABoundKeepersShopAndAKeeperAfterTheLeaderIsStruck)
{
    std::vector<IGameObj*> talked, shopped;
    makers.talk.Set([&](IGameObj*, IGameObj* other, const std::string&) {
        talked.push_back(other);
        return true;
    });
    makers.shop.Set([&](IGameObj*, IGameObj* keeper) {
        shopped.push_back(keeper);
        return true;
    });
    BuildRoom();
    CPlayerController& controller = PutLeader(2, 2, 2);
    CActor& villager = Put(kActorNonPlayer, 1, 2);
    CActor& keeper = Put(kActorNonPlayer, 3, 2, 48);
    auto* behaviour = dynamic_cast<Guard*>(keeper.GetBehaviour());
    ASSERT_NE(behaviour, nullptr);
    host.Objects = &manager; // a keeper finds its target on the floor by id

    // Each press is one turn: the next one starts afresh.
    auto press = [&] {
        // The empty frame lets the button go, so the attack frame counts as a new press and the
        // answer comes at index 1.
        const std::int32_t answered = Play(controller, {{}, {kButtonAttack}});
        queue.ClearAll();
        controller.BeginAction(leader->GetBehaviour());
        return answered;
    };
    // Unbound, a keeper is talked to like anyone; bound, it opens its shop.
    EXPECT_EQ(press(), 1);
    // Setting the posts is what binds the keeper; before this the same press only talked to it.
    behaviour->SetPosts({3, 2}, {3, 1}, {3, 3});
    EXPECT_EQ(press(), 1);
    EXPECT_EQ(talked, std::vector<IGameObj*>{&keeper});
    EXPECT_EQ(shopped, std::vector<IGameObj*>{&keeper});

    // Hostile after someone else, it still keeps shop; after the leader, it is struck.
    behaviour->BecomeHostile(&villager);
    EXPECT_EQ(press(), 1);
    EXPECT_EQ(shopped.size(), 2u);
    EXPECT_TRUE(strikes.empty());
    // Hostility toward the leader turns the press into a strike, so the shop count stays at 2, one
    // from before and one from the villager's turn.
    behaviour->BecomeHostile(leader);
    EXPECT_EQ(press(), 1);
    EXPECT_EQ(shopped.size(), 2u);
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_EQ(strikes[0].target, &keeper);
}

TEST_F(CPlayerControllerTest, AConfusedStepIsNeverInPlace)
{
    BuildRoom();
    CPlayerController& controller = PutLeader(2, 2, 4);
    leader->conditions.SetActive(Confusion, true);
    // Each try draws two numbers, across and then down, so the six values make three tries: (0,
    // 0), (0, 0) and (1, -1). From (2, 2) the last leads to (3, 1), whatever direction was asked
    // for.
    for (std::int32_t v : {0, 0, 0, 0, 1, -1}) // (0, 0) twice is drawn again; then north-east
        random.QueueRange(-1, 1, v);
    EXPECT_TRUE(controller.TryMove(4));
    EXPECT_EQ(leader->cell, (GridPoint{3, 1}));
    EXPECT_EQ(leader->GetFacing(), 1);
    // All six values being used shows that the standing steps were really drawn again.
    random.ExpectAllDrawn();
}

TEST_F(CPlayerControllerTest, UpkeepDigestsRegeneratesAndStarves)
{
    BuildRoom();
    CPlayerController& controller = PutLeader(2, 2);
    struct Case {
        const char* name;
        std::int32_t condition; // -1 none
        std::int32_t actionsPerPoint;
    };
    const Case cases[] = {{"plain", -1, 10}, {"slow digestion", SlowDigestion, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The plain case compares -1 with the condition and so switches slow digestion off.
        leader->conditions.SetActive(SlowDigestion, c.condition == SlowDigestion);
        // Starts the digestion count at zero, so that the number of actions up to the next point
        // is exact.
        controller.OnSatietyGained();
        leader->SetMaxSatiety(100);
        leader->SetSatiety(50);
        // One action fewer than a point needs leaves 50; the next takes it to 49, the tenth
        // normally and the twentieth under slow digestion.
        for (std::int32_t i = 0; i < c.actionsPerPoint - 1; ++i)
            controller.Upkeep();
        EXPECT_EQ(leader->status.satiety, 50);
        controller.Upkeep();
        EXPECT_EQ(leader->status.satiety, 49);
    }

    // Regeneration: max HP x 0.01 per action (at most 1.8), doubled under Good.
    leader->conditions.SetActive(SlowDigestion, false);
    leader->status.SetMaxHpBase(100);
    leader->SetHp(10);
    controller.Upkeep();
    EXPECT_EQ(leader->status.hp, 11);
    leader->status.SetMaxHpBase(400);
    leader->SetHp(10);
    for (std::int32_t i = 0; i < 5; ++i)
        controller.Upkeep(); // 1.8 a time: 9 over five actions
    EXPECT_EQ(leader->status.hp, 19);
    leader->conditions.SetActive(Good, true);
    // The rate is a factor and not the points gained: with a maximum of 400 the gain itself would
    // be 1.8 x 2 = 3.6.
    EXPECT_FLOAT_EQ(controller.RegenRate(), 2.0f);

    // Satiety 0 starves.
    leader->SetSatiety(0);
    controller.Upkeep();
    EXPECT_TRUE(leader->conditions.IsActive(Starvation));
}

TEST_F(CPlayerControllerTest, RestoredSatietyStartsTheDigestionCountOver)
{
    BuildRoom();
    CPlayerController& controller = PutLeader(2, 2);
    for (std::int32_t i = 0; i < 5; ++i)
        controller.Upkeep();
    // Makes sure there is a count to lose, or the zero checked at the end would show nothing.
    EXPECT_GT(controller.SatietyAccumulator(), 0.0f);
    DamageResult result;
    result.hit = 1;
    result.target = leader;
    // Stat 4 marks the gain as satiety, so applying the result to the leader reaches the
    // controller and clears its count.
    result.request.stat = 4;
    result.request.target = leader;
    result.gained = 10;
    leader->ApplyHitResult(result);
    EXPECT_EQ(controller.SatietyAccumulator(), 0.0f);
}

TEST_F(CPlayerControllerTest, SetLevelGivesHitPointsAndTheBaseAttackOfTheLevelReached)
{
    struct Case {
        std::int32_t from, to;
        std::int32_t level, attack;
    };
    // Attack follows the level reached, not the number of levels gained, and not every level
    // raises it: 4 and 5 both give 13. Level 150 is held to 99.
    const Case cases[] = {
        {2, 1, 1, 7}, {1, 2, 2, 9}, {1, 4, 4, 13}, {4, 5, 5, 13}, {1, 30, 30, 38}, {1, 150, 99, 107},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        Reset();
        BuildRoom();
        CPlayerController& controller = PutLeader(2, 2);
        leader->status.level = static_cast<std::uint8_t>(c.from);
        leader->status.SetMaxHpBase(20);
        leader->SetHp(20);
        // The change in hit points is drawn from 3 to 8 for each level asked for. Going from 2 to
        // 1 makes the limits -3 and -8, so min and max put them in order. From 1 to 150 they are
        // 447 and 1192, counted over 149 levels although only 99 is reached.
        const std::int32_t a = 3 * (c.to - c.from), b = 8 * (c.to - c.from);
        random.QueueRange(std::min(a, b), std::max(a, b), a);
        controller.SetLevel(c.to);
        random.ExpectAllDrawn();
        EXPECT_EQ(leader->status.level, c.level);
        EXPECT_EQ(leader->status.baseAttack, c.attack);
        EXPECT_GE(leader->status.hp, 1); // a loss never leaves the leader at 0
    }
}

TEST_F(CPlayerControllerTest, MessagesStopADashAndQueueACaution)
{
    BuildRoom();
    CPlayerController& controller = PutLeader(2, 2);
    std::vector<std::int32_t> cautions;
    makers.caution.Set([&](std::int32_t value) {
        cautions.push_back(value);
        return true;
    });
    GameObjMessage stop;
    stop.kind = 0;
    // The same message answers 0 or 1 depending on whether there is a dash to stop.
    EXPECT_EQ(controller.HandleMessage(stop), 0); // not dashing
    controller.StartDash(2);
    EXPECT_TRUE(PlayerDashing);
    EXPECT_EQ(controller.HandleMessage(stop), 1);
    EXPECT_FALSE(controller.IsDashing());
    EXPECT_FALSE(PlayerDashing);
    GameObjMessage caution;
    caution.kind = 1;
    // The value goes to the caution maker unchanged.
    caution.value = 1;
    EXPECT_EQ(controller.HandleMessage(caution), 1);
    EXPECT_EQ(cautions, (std::vector<std::int32_t>{1}));
    // Kind 2, which a partner answers with its revival, is not taken by the leader.
    caution.kind = 2;
    EXPECT_EQ(controller.HandleMessage(caution), 0);
}

} // namespace
