// advwindow: draws the atlas of the story windows and packs it as the sprite bank
// "adv_window.cat" (entry 0). Each part is painted at the rectangle the windows draw it from.
//   advwindow -o <adv_window.cat> [--pictures DIR]

#include "advpictures/Canvas.h"
#include "advpictures/StoryWindowParts.h"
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

constexpr Colour kPale{228, 236, 248, 255};
constexpr Colour kPlate{36, 52, 92, 235};

/// A key icon: a framed square with a letter, so each key of the guides reads at a glance.
void Icon(Canvas& c, int x0, int y0, int x1, int y1, const char* letter)
{
    c.FillRect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, kPlate);
    c.FrameRect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 2, kPale);
    c.LabelCentred((x0 + x1) / 2, (y0 + y1) / 2, 2, letter, kPale);
}

Canvas DrawAtlas()
{
    Canvas c(1024, 640);
    advpictures::PaintStoryWindowParts(c);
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
