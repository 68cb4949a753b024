/*
 * Checks the head-up display on small floors written as text maps: the turn guide's enemy marks,
 * the quick tactic select, the hit point bar, the number panels and the strength pips. A floor is
 * built first, then Begin hands its map and leader to the display, and after that the flags,
 * sounds or recorded draws are read. Drawn parts are recognised by the corner of their source
 * rectangle on the sheet or by their place on the screen. Leader status and progress data are
 * changed directly between draws, without playing turns.
 */
#include "support/TurnRig.h"
#include "support/UiRig.h"

#include "app/GameProgressData.h"
#include "app/GameSetting.h"
#include "engine/input_system/KaVirtualKey.h"
#include "ui/HeadupDisplay.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The two flags that ShowTurnGuide sets whether or not an enemy is in sight; enemy bits come on
// top.
constexpr std::uint32_t kShown = HeadupDisplay::kTurnGuide | HeadupDisplay::kBarrageSelector;
// Directions run clockwise in eighths of a turn, as the maps below show: 2 is to the leader's
// right, 4 straight below.
constexpr std::int32_t kEast = 2, kSouth = 4;

// The interface rig first: the floor's data archive must be the one open while actors are made.
struct HudBench {
    // Call after BuildFloor, since the leader is read from the map at this moment.
    void Begin() { hud.SetFloor(&floor.map, static_cast<CActor*>(floor.map.Leader)); }
    CActor& Leader() { return *static_cast<CActor*>(floor.map.Leader); }
    void Update() { ui.Frame([this](float dt) { hud.Update(dt); }); }
    void Press(std::int32_t button) { ui.Press(button, [this](float dt) { hud.Update(dt); }); }

    UiRig ui;
    TurnRig floor;
    HeadupDisplay hud{ui.ui};
};

// Inheriting the bench lets test bodies use floor, hud and ui as their own members, with a fresh
// set for each test.
class Hud : public ::testing::Test, public HudBench {};

TEST(HudTurnGuide, MarksVisibleEnemies)
{
    struct Case {
        const char* what;
        std::vector<std::string> terrain;
        std::vector<std::string> objects;
        std::function<void(HudBench&)> setup;
        std::uint32_t bits;
    };
    const std::vector<std::string> room = {"#########", "#@.p.e..#", "#.......#", "#.......#", "#########"};
    const auto enemy = [](HudBench& t) -> CActor& { return t.floor.Actor('e'); };
    // In a room the line of sight passes over a partner but stops at a wall. In a corridor the
    // enemy is marked in the next cell but not two cells away.
    const Case cases[] = {
        {"behind a partner in a room", room, {}, nullptr, HeadupDisplay::EnemyBit(kEast)},
        {"a wall ends the line", {"#########", "#@.#.e..#", "#.......#", "#.......#", "#########"}, {}, nullptr, 0},
        {"below in the room", {"#######", "#@....#", "#.....#", "#e....#", "#######"}, {}, nullptr,
         HeadupDisplay::EnemyBit(kSouth)},
        {"blind", room, {}, [](HudBench& t) { t.Leader().AddCondition(Blind, 10); }, 0},
        {"enemies of the floor unseen", room, {},
         [](HudBench& t) { t.ui.pump.GetProgressData()->CurrentFloor.FloorFlags = HeadupDisplay::kFloorEnemiesUnseen; }, 0},
        {"stealth", room, {}, [&](HudBench& t) { enemy(t).AddCondition(Stealth, 10); }, 0},
        {"stealth seen through", room, {},
         [&](HudBench& t) {
             enemy(t).AddCondition(Stealth, 10);
             t.Leader().AddCondition(Clairvoyance, 10);
         },
         HeadupDisplay::EnemyBit(kEast)},
        {"corridor, next cell", {"#####", "+++++", "#####"}, {"     ", " @e  ", "     "}, nullptr,
         HeadupDisplay::EnemyBit(kEast)},
        {"corridor, two cells away", {"######", "++++++", "######"}, {"      ", " @+e  ", "      "}, nullptr, 0},
    };
    for (const Case& c : cases) {
        HudBench t;
        std::vector<std::string> objects = c.objects;
        // A '+' in an object row merely keeps the columns readable, as in " @+e  "; it is blanked
        // before building. Cases without object rows place their actors in the terrain itself.
        if (!objects.empty())
            for (auto& row : objects)
                for (char& ch : row)
                    if (ch == '+')
                        ch = ' ';
        ASSERT_TRUE(t.floor.BuildFloor(c.terrain, objects)) << c.what;
        t.Begin();
        // Conditions and floor flags must be in place before ShowTurnGuide, because the enemy bits
        // are checked right after it with no update between.
        if (c.setup)
            c.setup(t);
        t.hud.ShowTurnGuide();
        // Compares the whole flag word, so a mark in a wrong direction fails too.
        EXPECT_EQ(t.hud.GetFlags(), kShown | c.bits) << c.what;
    }
}

TEST_F(Hud, WithoutPartnersTheQuickSelectClosesOnTheNextUpdate)
{
    ASSERT_TRUE(floor.BuildFloor({"#####", "#@..#", "#####"}));
    Begin();
    // A partner who is not there counts as done from the start, so both done bits are set at once,
    // yet the select stays open until an update runs.
    hud.OpenTacticSelect();
    EXPECT_EQ(hud.GetFlags(), HeadupDisplay::kTacticSelect | HeadupDisplay::kFirstPartnerDone |
                                  HeadupDisplay::kSecondPartnerDone);
    // Discards the sounds made so far, leaving just those of the update to compare.
    ui.TakeSounds();
    Update();
    EXPECT_EQ(hud.GetFlags(), 0u);
    EXPECT_EQ(ui.TakeSounds(), std::vector<std::int32_t>{SECancel});
    EXPECT_FALSE(ui.pump.GetVirtualKey()->IsDown(0)) << "input consumed";
    EXPECT_EQ(ui.guide.RequestedLine(), ui.pump.GetSetting().IDashMode ? 12 : 11);
}

TEST_F(Hud, EachPartnerTakesItsTacticFromItsOwnButtons)
{
    ASSERT_TRUE(floor.BuildFloor({"#######", "#@pp..#", "#######"}));
    Begin();
    ASSERT_NE(hud.Partner(1), nullptr);
    hud.OpenTacticSelect();
    ui.TakeSounds();
    // Buttons 3 and 2 both belong to the first partner, whose later choice replaces the earlier
    // one; button 5 belongs to the second.
    Press(3); // left: the first partner fights back
    EXPECT_EQ(hud.Partner(0)->status.tactic, 1);
    EXPECT_TRUE(hud.IsTacticSelectOpen());
    Press(2); // down: the first partner changes its mind and waits
    EXPECT_EQ(hud.Partner(0)->status.tactic, 3) << "a partner may change its tactic until both are done";
    Press(5); // confirm: the second partner flees
    EXPECT_EQ(hud.Partner(1)->status.tactic, 2);
    EXPECT_FALSE(hud.IsTacticSelectOpen());
    // One confirm per choice, then the cancel sound as the second partner's choice completes the
    // pair and closes the select.
    EXPECT_EQ(ui.TakeSounds(), (std::vector<std::int32_t>{SEConfirm, SEConfirm, SEConfirm, SECancel}));

    hud.Partner(0)->status.hp = 0;
    hud.OpenTacticSelect();
    EXPECT_EQ(hud.GetFlags() & HeadupDisplay::kFirstPartnerDone, HeadupDisplay::kFirstPartnerDone)
        << "a fallen partner takes no tactic";
}

class HudDrawing : public Hud {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(floor.BuildFloor({"#####", "#@..#", "#####"}));
        Begin();
    }
    void Draw()
    {
        ui.drawer.ClearRecords();
        hud.Draw();
    }
    std::vector<Kavra::Testing::RecordedDraw> From(float left, float top)
    {
        // Finds a sprite by the top left corner of its source, wherever it was drawn.
        std::vector<Kavra::Testing::RecordedDraw> out;
        for (const auto& d : ui.SheetDraws())
            if (d.source.left == left && d.source.top == top)
                out.push_back(d);
        return out;
    }
};

TEST_F(HudDrawing, HitPointBarTurnsRedAtAQuarterAndIsCropped)
{
    struct Case {
        std::uint16_t hp;
        float colour[3];
    };
    const Case cases[] = {{16, {0.18431373f, 0.9137255f, 0.45490196f}},
                          {5, {0.18431373f, 0.9137255f, 0.45490196f}},
                          {4, {1, 0.27450982f, 0.27058825f}}, // exactly a quarter
                          {1, {1, 0.27450982f, 0.27058825f}}};
    // With a maximum of 16 a quarter is exactly 4, so 5 and 4 lie on either side of the colour
    // change.
    Leader().status.maxHpBase = 16;
    ASSERT_EQ(Leader().status.GetMaxHp(), 16);
    for (const Case& c : cases) {
        Leader().status.hp = c.hp;
        Draw();
        const auto bar = From(802, 26);
        ASSERT_EQ(bar.size(), 1u);
        const float fraction = float(c.hp) / float(Leader().status.GetMaxHp());
        // For 4 of 16 the bar ends at 132 + 40.5 = 172.5. The source is shortened by the same
        // 40.5, so the picture is cut off rather than squeezed.
        EXPECT_NEAR(bar[0].destination.right, 132 + 162 * fraction, 1e-3) << c.hp;
        EXPECT_NEAR(bar[0].source.right, 802 + 162 * fraction, 1e-3) << c.hp;
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(bar[0].color[static_cast<std::size_t>(i)], c.colour[i]) << c.hp;
    }
}

TEST_F(HudDrawing, StatusNumbersBlinkRedAtAQuarterAndTurnGreyAtZero)
{
    Leader().status.maxHpBase = 16;
    // The hit points' units digit in large digits at (234, 61).
    const auto colourOfHp = [this] {
        Draw();
        // Looked up by screen position, because the digit's source changes with the value.
        for (const auto& d : ui.SheetDraws())
            if (d.destination.left == 234 && d.destination.top == 61)
                return d.color;
        ADD_FAILURE() << "no hit point digit";
        return std::array<float, 4>{};
    };
    Leader().status.hp = 4;
    EXPECT_FLOAT_EQ(colourOfHp()[1], 1) << "bit 4 of the frame counter clear: white";
    // Sixteen updates bring the frame counter to 16, which sets bit 0x10 and starts the red phase
    // of the blink.
    for (int i = 0; i < 16; ++i)
        hud.Update(1.0f / 60);
    ASSERT_EQ(hud.GetFrameCounter() & 0x10, 0x10);
    EXPECT_FLOAT_EQ(colourOfHp()[1], 0.27450982f);
    // The blink bit is still set, so the white here comes from the value and not from the phase.
    Leader().status.hp = 5;
    EXPECT_FLOAT_EQ(colourOfHp()[1], 1) << "above a quarter";
    Leader().status.hp = 0;
    EXPECT_FLOAT_EQ(colourOfHp()[0], 0.5019608f);
}

TEST_F(HudDrawing, PurseAndFloorInPanelDigits)
{
    ui.pump.GetProgressData()->Purse = 1234;
    ui.pump.GetProgressData()->RunState.FloorIndex = 8;
    Draw();
    // Digit n of this strip starts at 802 + 15n, so the 4 is at 862.
    const auto four = From(802 + 4 * 15, 114);
    ASSERT_EQ(four.size(), 1u);
    EXPECT_FLOAT_EQ(four[0].destination.left, 1220);
    EXPECT_FLOAT_EQ(four[0].destination.top, 41);
    // The purse is aligned on its units digit with 14 pixels per place: the 1 of 1234 lies three
    // places left, at 1178. Another 1 may be drawn elsewhere, hence the looser count.
    const auto one = From(802 + 1 * 15, 114);
    ASSERT_GE(one.size(), 1u);
    EXPECT_FLOAT_EQ(one[0].destination.left, 1220 - 3 * 14);
    const auto nine = From(802 + 9 * 15, 114);
    ASSERT_EQ(nine.size(), 1u);
    EXPECT_FLOAT_EQ(nine[0].destination.top, 93) << "floor index 8 is the ninth floor";
}

TEST_F(HudDrawing, TurnGuideArrowsAreRedTowardEnemies)
{
    hud.SetFlags(HeadupDisplay::kTurnGuide | HeadupDisplay::EnemyBit(kEast), true);
    Draw();
    const auto arrows = ui.SheetDraws(1);
    ASSERT_EQ(arrows.size(), 8u);
    // The arrows are recorded in direction order, so the index is the direction; the one toward
    // the enemy loses its green.
    for (std::size_t d = 0; d < 8; ++d) {
        EXPECT_EQ(arrows[d].kind, Kavra::Testing::RecordedDraw::Rotated);
        EXPECT_FLOAT_EQ(arrows[d].color[1], d == kEast ? 0 : 1) << d;
    }
    EXPECT_FLOAT_EQ(arrows[kEast].destination.left, 724);
    EXPECT_NEAR(arrows[0].angle, 3.14159265f * 1.5f, 1e-5);

    // Clears every flag first, or the eight arrows of the turn guide would still be on.
    hud.SetFlags(~0u, false);
    hud.SetFlags(HeadupDisplay::kDiagonalGuide, true);
    Draw();
    EXPECT_EQ(ui.SheetDraws(1).size(), 4u) << "the diagonal guide shows the four diagonals";
    hud.SetHidden(true);
    Draw();
    EXPECT_TRUE(ui.drawer.draws.empty());
}

TEST_F(HudDrawing, StrengthPipsAndConditionLabel)
{
    Draw();
    const std::int32_t strength = Leader().GetStrength();
    std::size_t pips = 0;
    // Pips are told apart by their source row and their height on the screen; no more than 15 are
    // drawn, however high the strength.
    for (const auto& d : ui.SheetDraws())
        pips += d.source.top == 84 && d.source.bottom == 114 && d.destination.top == 114 ? 1 : 0;
    EXPECT_EQ(pips, static_cast<std::size_t>(std::min(strength, 15)));
    EXPECT_TRUE(From(968, 260).empty()) << "no condition, no plate";
}

} // namespace
