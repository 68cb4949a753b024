// pocketbookart: draws the pocketbook's sprite bank.
//
//   pocketbookart -o OUT [--font FILE] [--pictures DIR]
//
// --pictures also writes the seven sheets into DIR, to look at.

#include "bmfont/BmFontBuilder.h"
#include "kfapack/FileBytes.h"
#include "options/OptionParser.h"
#include "pocketbookart/PocketbookArt.h"

#include <cstdio>
#include <exception>
#include <string>

// Collects the options, builds and writes the bank, then writes the loose sheets if a folder was
// given. The exit code is 0 on success or after "--help", 2 for a usage error and 1 when the work
// itself throws.
int main(int argc, char** argv)
{
    std::string out, pictures, font = bmfont::kDefaultFontPath;
    tooloptions::OptionParser parser("pocketbookart", "Draws the pocketbook's sprite bank.");
    // The handlers write into the locals above while Parse runs, so an option given twice keeps
    // its last value, and the font keeps its default when "--font" is absent.
    parser.Value("-o", "OUT", "the bank to write", [&](const std::string& value) { out = value; })
        .Value("--font", "FILE", "the font to draw texts with", [&](const std::string& value) { font = value; })
        .Value("--pictures", "DIR", "also write the sheets there, to look at", [&](const std::string& value) { pictures = value; });
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    // The parser does not know which options are required, so a missing "-o" is caught here and
    // reported with the usage text.
    if (out.empty())
        return parser.Fail("no output file (-o)");
    try {
        // The folder comes first, so an exception while making it ends the run before the bank is
        // written.
        if (!pictures.empty())
            kfapack::MakeOutputFolder(pictures);
        kfapack::WriteFileBytes(out, pocketbookart::BuildPocketbookBank(font));
        for (int sheet = 0; !pictures.empty() && sheet < 7; ++sheet)
            kfapack::WriteFileBytes(pictures + "/pocketbook_" + std::to_string(sheet) + ".pictures",
                                    pocketbookart::DrawSheet(sheet, font).Png());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pocketbookart: %s\n", error.what());
        return 1;
    }
    return 0;
}
