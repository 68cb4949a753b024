#include "advpictures/StoryWindowParts.h"

namespace advpictures {
namespace {

constexpr Colour kInk{24, 32, 56, 255};
constexpr Colour kBar{20, 26, 44, 220};
constexpr Colour kGold{236, 200, 96, 255};
constexpr Colour kPale{228, 236, 248, 255};
constexpr Colour kPlate{36, 52, 92, 235};
constexpr Colour kLit{255, 250, 210, 255};

/// A 3 x 3 grid of square pieces of side k: a frame with a border and a filled centre.
void Grid(Canvas& c, int x, int y, int k, Colour fill, Colour edge, int thickness)
{
    c.FillRect(x, y, x + 3 * k, y + 3 * k, fill);
    c.FrameRect(x, y, x + 3 * k, y + 3 * k, thickness, edge);
}

} // namespace

void PaintStoryWindowParts(Canvas& c)
{
    // Message band (249, 0)-(255, 136): dark, clearer below, a gold rule on top.
    c.FillVerticalGradient(244, 0, 256, 136, Colour{16, 24, 48, 210}, Colour{16, 24, 48, 170});
    c.FillRect(244, 0, 256, 3, kGold);
    // The guide strip and the speed panel: a bar with a gold left edge, (416, 386)-(494, 426);
    // the dungeon's guide cuts its cap and body from the same bar, a row higher.
    c.FillRect(416, 383, 500, 426, kBar);
    c.FillRect(416, 383, 420, 426, kGold);
    // Speed pips, lit and unlit.
    c.FillEllipse(140, 176, 10, 10, kLit);
    c.FillEllipse(172, 176, 10, 10, Colour{90, 100, 120, 255});
    // Name plate (322, 426)-(512, 512): left end, stretchable middle, right end.
    c.FillRect(322, 446, 512, 500, kPlate);
    c.FillRect(322, 446, 326, 500, kGold);
    c.FillRect(322, 496, 512, 500, kGold);
    // Next-page indicator (two arrows, (412, 326)-(509, 375)) and the auto indicator (364, 326)-(412, 374).
    c.FillTrapezoid(340, 364, 470, 500, 480, 490, kPale);
    c.FillTrapezoid(338, 362, 421, 451, 431, 441, kGold);
    c.FillEllipse(388, 350, 16, 16, kGold);
    c.LabelCentred(388, 350, 2, "A", kInk);
    // Choice plates: end (148, 0)-(196, 95), middle (196, 0)-(236, 95) and the lit plate
    // (462, 182)-(504, 230). The middles run on past their right edge: the plate's far end is
    // the mirrored end piece, and filtering there must not meet a transparent column.
    c.FillRect(148, 0, 242, 95, kPlate);
    c.FrameRect(148, 0, 242, 95, 3, kPale);
    c.FillRect(196, 3, 242, 92, kPlate);
    c.FillRect(462, 182, 510, 230, kLit);
    c.FillRect(462, 182, 465, 230, kGold);
    // Frames: nine pieces of 24 (panel, then its border) and of 7 (label boxes).
    Grid(c, 256, 72, 24, Colour{22, 30, 58, 235}, Colour{22, 30, 58, 235}, 1);
    Grid(c, 256, 0, 24, Colour{0, 0, 0, 0}, kGold, 3);
    Grid(c, 96, 75, 7, kPlate, kPale, 1);
    // Volume pip.
    c.FillEllipse(983, 593, 20, 20, kPale);
    // Backlog arrow, scroll track and thumb.
    c.FillTrapezoid(162, 190, 218, 218, 192, 244, kPale);
    c.FillRect(8, 54, 24, 123, Colour{60, 70, 100, 255});
    c.FillRect(36, 67, 60, 80, kGold);
    c.FillRect(36, 91, 60, 123, kGold);
    // Voice icon of speaker lines (96, 96)-(128, 128).
    c.FillEllipse(112, 112, 12, 12, kGold);
    c.FillEllipse(112, 112, 6, 6, kInk);
}

} // namespace advpictures
