// The menus drawn on the bench: every rectangle they cut from the UI sheet in a frame holds ink
// on the sheet the tool paints, so a piece a menu starts to use cannot stay invisible; and a
// partner's panel lays its counts out so that the ink of no piece touches another's.

#include "support/TurnRig.h"
#include "support/UiRig.h"

#include "dungeoncommon/UiSheet.h"
#include "game/actions/CActionManager.h"
#include "ui/DungeonMenuController.h"
#include "ui/HeadupDisplay.h"
#include "ui/HeadupDisplayParts.h"
#include "ui/Menu.h"
#include "ui/MenuDrawing.h"
#include "ui/menus/NameEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kRight = 1, kDown = 2;

class SheetDraws : public ::testing::Test {
protected:
    SheetDraws() { dungeoncommon::PaintUiSheet(sheet); }

    /// Draws once and checks every cut from the sheet: at least a tenth of it inked. The window
    /// frame's middle is left clear on purpose, for the window back under it.
    void ExpectEveryCutInked(const std::string& what, const std::function<void()>& draw)
    {
        rig.drawer.ClearRecords();
        draw();
        const auto draws = rig.SheetDraws();
        EXPECT_FALSE(draws.empty()) << what;
        for (const auto& d : draws) {
            const Kavra::Graphics::KaRectF& r = d.source;
            const KaRectF& clear = MenuSheet::WindowFrame[4];
            if (r.left == clear.left && r.top == clear.top && r.right == clear.right && r.bottom == clear.bottom)
                continue;
            const int x0 = int(std::min(r.left, r.right)), x1 = int(std::max(r.left, r.right));
            const int y0 = int(std::min(r.top, r.bottom)), y1 = int(std::max(r.top, r.bottom));
            int inked = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    inked += sheet.At(x, y).a != 0;
            EXPECT_GE(10 * inked, (x1 - x0) * (y1 - y0))
                << what << ": (" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
        }
    }

    advpictures::Canvas sheet{dungeoncommon::kUiSheetSize, dungeoncommon::kUiSheetSize};
    UiRig rig;
};

TEST_F(SheetDraws, TheNameKeyboardWithItsCursorAndCaret)
{
    NameEntry entry{rig.ui};
    entry.Open(nullptr, 1, nullptr);
    for (const std::int32_t button : {kRight, kDown, kRight})
        rig.Press(button, [&](float) { entry.Update(); });
    ExpectEveryCutInked("name entry", [&] { entry.Draw(); });
}

TEST_F(SheetDraws, TheStairAndSuspendQuestions)
{
    CActionManager actions;
    std::uint32_t exitFlags = 0;
    DungeonMenuController controller{rig.ui};
    controller.Bind(nullptr, &exitFlags, nullptr);
    controller.CreateMenus(actions);
    for (const auto& [index, argument] : {std::pair{MenuStair, 0}, std::pair{MenuStair, 1}, std::pair{MenuSuspend, 0}}) {
        controller.OpenMenu(index, argument);
        for (int i = 0; i < 8; ++i)
            rig.Frame([&](float dt) { controller.Update(dt); });
        ExpectEveryCutInked("menu " + std::to_string(index) + "/" + std::to_string(argument),
                            [&] { controller.Draw(); });
        controller.EndMenus();
    }
}

// A partner panel's friendship row (label, friendship, slash, maximum) and the tactic icon
// after it: each piece's ink, as the sheet holds it and the drawer places it, keeps clear of
// every other piece's, in both partners' panels.
TEST_F(SheetDraws, APartnersFriendshipRowAndTacticIconKeepApart)
{
    TurnRig floor;
    ASSERT_TRUE(floor.BuildFloor({"#######", "#@pp..#", "#######"}));
    HeadupDisplay hud{rig.ui};
    hud.SetFloor(&floor.map, static_cast<CActor*>(floor.map.Leader));
    ASSERT_NE(hud.Partner(1), nullptr);
    for (std::int32_t i = 0; i < 2; ++i) {
        CActor& partner = *hud.Partner(i);
        partner.status.maxSatiety = 200; // a partner's friendship and its maximum
        partner.status.satiety = static_cast<std::uint16_t>(i == 0 ? 100 : 188);
    }
    rig.drawer.ClearRecords();
    hud.Draw();

    struct Ink {
        int left, top, right, bottom; // inclusive screen pixels
        int digits; // which set of digits it is one of (-1: none), so that one number's digits
        float destinationTop; // are told from other pieces
    };
    const DigitSet* const digitSets[] = {&MenuSheet::SmallDigits, &MenuSheet::MediumDigits, &MenuSheet::LargeDigits};
    const auto digitsOf = [&](const KaRectF& s) {
        for (int i = 0; i < 3; ++i) {
            const DigitSet& set = *digitSets[i];
            if (s.top == set.top && s.left >= set.left && s.left < set.left + 10 * set.width)
                return i;
        }
        return -1;
    };
    // The inked texels of a draw's source, placed on the screen by its destination.
    const auto inkOf = [&](const Kavra::Testing::RecordedDraw& d) -> std::optional<Ink> {
        const auto& s = d.source;
        const float sx = (d.destination.right - d.destination.left) / (s.right - s.left);
        const float sy = (d.destination.bottom - d.destination.top) / (s.bottom - s.top);
        std::optional<Ink> ink;
        for (int y = int(s.top); y < int(s.bottom); ++y)
            for (int x = int(s.left); x < int(s.right); ++x) {
                if (sheet.At(x, y).a == 0)
                    continue;
                const int px = int(d.destination.left + (float(x) - s.left) * sx);
                const int py = int(d.destination.top + (float(y) - s.top) * sy);
                if (!ink)
                    ink = Ink{px, py, px, py, digitsOf(s), d.destination.top};
                ink->left = std::min(ink->left, px), ink->right = std::max(ink->right, px);
                ink->top = std::min(ink->top, py), ink->bottom = std::max(ink->bottom, py);
            }
        return ink;
    };
    for (const float offset : {398.0f, 734.0f}) {
        SCOPED_TRACE("panel at " + std::to_string(int(offset)));
        // The pieces across the row; the bars and the panel the row is written over are its ground.
        std::vector<Ink> pieces;
        for (const auto& d : rig.SheetDraws()) {
            const auto& s = d.source;
            bool ground = false;
            for (const PlacedSprite* back : {&HudParts::PanelBack, &HudParts::HitPointBar, &HudParts::SatietyBar})
                ground = ground || (s.left == back->source.left && s.top == back->source.top);
            const auto ink = inkOf(d);
            if (ground || !ink || ink->bottom < 105 || ink->top > 119 || ink->left < offset + 140 ||
                ink->left > offset + 340)
                continue;
            pieces.push_back(*ink);
        }
        ASSERT_GE(pieces.size(), 9u) << "label, two numbers, the slash and the icon";
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const Ink &a = pieces[i], &b = pieces[j];
                // Digits of one number stand a blank column apart; other pieces a clear space.
                const bool oneNumber = a.digits >= 0 && a.digits == b.digits && a.destinationTop == b.destinationTop;
                const int gap = oneNumber ? 1 : 3;
                const bool apart = a.right + gap < b.left || b.right + gap < a.left || a.bottom + gap < b.top ||
                                   b.bottom + gap < a.top;
                EXPECT_TRUE(apart) << "(" << a.left << ", " << a.top << ")-(" << a.right << ", " << a.bottom
                                   << ") and (" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom
                                   << ")";
            }
    }
}

} // namespace
