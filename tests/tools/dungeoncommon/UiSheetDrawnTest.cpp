// The menus drawn on the bench: every rectangle they cut from the UI sheet in a frame holds ink
// on the sheet the tool paints, so a piece a menu starts to use cannot stay invisible.

#include "support/UiRig.h"

#include "dungeoncommon/UiSheet.h"
#include "game/actions/CActionManager.h"
#include "ui/DungeonMenuController.h"
#include "ui/Menu.h"
#include "ui/MenuDrawing.h"
#include "ui/menus/NameEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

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

} // namespace
