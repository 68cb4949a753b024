// titleart: draws the title screen's sprite bank.
//
//   titleart -o OUT [--font FILE] [--pictures DIR]
//
// --pictures also writes the two pictures into DIR, to look at.

#include "bmfont/BmFontBuilder.h"
#include "kfapack/FileBytes.h"
#include "options/OptionParser.h"
#include "titleart/TitleAtlas.h"

#include <cstdio>
#include <exception>
#include <string>

// Parses the options, then writes the bank and, on request, the pictures. Exceptions from drawing,
// packing or writing end up as one line on stderr and exit code 1.
int main(int argc, char** argv)
{
    std::string out, pictures, font = bmfont::kDefaultFontPath;
    tooloptions::OptionParser parser("titleart", "Draws the title screen's sprite bank.");
    parser.Value("-o", "OUT", "the bank to write", [&](const std::string& value) { out = value; })
        .Value("--font", "FILE", "the font to draw texts with", [&](const std::string& value) { font = value; })
        .Value("--pictures", "DIR", "also write the pictures there, to look at", [&](const std::string& value) { pictures = value; });
    // A returned value ends the run with that exit code; only an empty one goes on to the work.
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (out.empty())
        return parser.Fail("no output file (-o)");
    try {
        // The folder comes before the bank, so an exception from making it leaves the bank
        // unwritten.
        if (!pictures.empty())
            kfapack::MakeOutputFolder(pictures);
        kfapack::WriteFileBytes(out, titleart::BuildTitleBank(font));
        // The pictures are drawn anew from the same font, not taken out of the bank. The bank is
        // already on disk by then, so a failure here returns 1 with the bank in place.
        if (!pictures.empty()) {
            kfapack::WriteFileBytes(pictures + "/title_atlas.pictures", titleart::DrawTitleAtlas(font).Png());
            kfapack::WriteFileBytes(pictures + "/title_emblem.pictures", titleart::DrawTitleEmblem(font).Png());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "titleart: %s\n", error.what());
        return 1;
    }
    return 0;
}
