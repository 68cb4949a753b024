// advwindow: draws the atlas of the story windows and packs it as the sprite bank
// "adv_window.cat" (entry 0). Each part is painted at the rectangle the windows draw it from.
//   advwindow -o <adv_window.cat> [--pictures DIR]

#include "advpictures/Canvas.h"
#include "kfapack/FileBytes.h"
#include "options/OptionParser.h"
#include "spritebank/SpriteBank.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

using advpictures::Canvas;
using advpictures::Colour;

constexpr Colour kInk{24, 32, 56, 255};
constexpr Colour kBar{20, 26, 44, 220};
constexpr Colour kGold{236, 200, 96, 255};
constexpr Colour kPale{228, 236, 248, 255};
constexpr Colour kPlate{36, 52, 92, 235};
constexpr Colour kLit{255, 250, 210, 255};

/// A key icon: a framed square with a letter, so each key of the guides reads at a glance.
void Icon(Canvas& c, int x0, int y0, int x1, int y1, const char* letter)
{
    c.FillRect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, kPlate);
    c.FrameRect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 2, kPale);
    c.LabelCentred((x0 + x1) / 2, (y0 + y1) / 2, 2, letter, kPale);
}

/// A 3 x 3 grid of square pieces of side k: a frame with a border and a filled centre.
void Grid(Canvas& c, int x, int y, int k, Colour fill, Colour edge, int thickness)
{
    c.FillRect(x, y, x + 3 * k, y + 3 * k, fill);
    c.FrameRect(x, y, x + 3 * k, y + 3 * k, thickness, edge);
}

Canvas DrawAtlas()
{
    Canvas c(1024, 640);
    // Message band: dark at the top edge, clearer below.
    // Message band, painted wider than its 6-pixel source so filtering meets the same colour.
    c.FillVerticalGradient(240, 0, 256, 136, Colour{16, 24, 48, 210}, Colour{16, 24, 48, 170});
    c.FillRect(240, 0, 256, 3, kGold);
    // Guide bar and speed panel parts.
    c.FillRect(416, 386, 466, 426, kBar);
    c.FillRect(416, 386, 420, 426, kGold);
    c.FillRect(466, 386, 494, 426, kBar);
    // Key icons of the guides.
    Icon(c, 0, 128, 32, 160, "X");
    Icon(c, 32, 128, 64, 160, "L");
    Icon(c, 188, 128, 248, 160, "F");
    Icon(c, 128, 202, 160, 234, "S");
    Icon(c, 160, 202, 192, 234, "D");
    Icon(c, 64, 128, 96, 160, "C");
    Icon(c, 128, 96, 188, 128, "A");
    Icon(c, 188, 96, 248, 128, "Q");
    Icon(c, 96, 128, 128, 160, "Z");
    // Voice icon of speaker lines.
    c.FillEllipse(112, 112, 12, 12, kGold);
    c.FillEllipse(112, 112, 6, 6, kInk);
    // Speed pips, lit and unlit.
    c.FillEllipse(140, 176, 10, 10, kLit);
    c.FillEllipse(172, 176, 10, 10, Colour{90, 100, 120, 255});
    // Name plate: rounded left end, stretchable middle, right end.
    c.FillRect(322, 446, 512, 500, kPlate);
    c.FillRect(322, 446, 326, 500, kGold);
    c.FillRect(322, 496, 512, 500, kGold);
    // Next-page indicator (two arrows) and the auto indicator.
    c.FillTrapezoid(340, 364, 470, 500, 480, 490, kPale);
    c.FillTrapezoid(338, 362, 421, 451, 431, 441, kGold);
    c.FillEllipse(388, 350, 16, 16, kGold);
    c.LabelCentred(388, 350, 2, "A", kInk);
    // Choice plates: end and middle, and their highlight.
    c.FillRect(148, 0, 236, 95, kPlate);
    c.FrameRect(148, 0, 236, 95, 3, kPale);
    c.FillRect(196, 3, 236, 92, kPlate);
    c.FillRect(462, 182, 504, 230, kLit);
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
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    std::string out, pictures;
    tooloptions::OptionParser parser("advwindow", "Draws the story windows' atlas and packs it as a sprite bank.");
    parser.Value("-o", "OUT", "the sprite bank to write (adv_window.cat)", [&](const std::string& value) { out = value; })
        .Value("--pictures", "DIR", "also write the atlas there as adv_window.png, to look at",
               [&](const std::string& value) { pictures = value; });
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (out.empty())
        return parser.Fail("no output file (-o)");
    try {
        // Every output is checked before any is written: a bad folder leaves no bank behind.
        if (!pictures.empty())
            kfapack::MakeOutputFolder(pictures);
        const std::vector<std::uint8_t> picture = DrawAtlas().EncodePng();
        kfapack::WriteFileBytes(out, spritebank::BuildBank({{"adv_window.png", picture}}, kfapack::PackOptions{}));
        if (!pictures.empty())
            kfapack::WriteFileBytes(pictures + "/adv_window.png", picture);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "advwindow: %s\n", error.what());
        return 1;
    }
    return 0;
}
