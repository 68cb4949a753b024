// poisoneffect: draws the screen-effect bank "poison_effect.cat".
//
//   poisoneffect -o OUT [--compress stored|each|solid] [--pictures DIR]
//
// Entry n of the bank is the frame sheet of animation n.

#include "kfapack/FileBytes.h"
#include "options/OptionParser.h"
#include "poisoneffect/PoisonEffect.h"

#include "dungeon/run/DungeonEffectLayout.h"

#include <cstdio>
#include <exception>
#include <string>

// Gathers the options, writes the bank, then the separate sheets if asked. It answers 0 on success
// or after "--help", 2 for a usage error and 1 for an exception during the work, whose message
// goes to stderr.
int main(int argc, char** argv)
{
    std::string output;
    std::string pictures;
    kfapack::PackOptions options;
    tooloptions::OptionParser parser("poisoneffect", "Draws the screen-effect bank.");
    // The handlers fill the locals above during Parse. ParseCompression therefore runs inside
    // Parse, and a UsageError thrown there is reported with the usage text, not by the catch
    // below.
    parser.Value("-o", "OUT", "the bank to write", [&](const std::string& value) { output = value; })
        .Value("--compress", "stored|each|solid", "how the bank's entries are packed (default stored)",
               [&](const std::string& value) { options.compression = kfapack::ParseCompression(value); })
        .Value("--pictures", "DIR", "also write every sheet there as NN.png",
               [&](const std::string& value) { pictures = value; });
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    // Checked after Parse because the parser has no notion of a required option; an empty value
    // for "-o" ends here too.
    if (output.empty())
        return parser.Fail("no output bank (-o)");
    try {
        // Made before the bank is drawn, so an exception here leaves no bank written by this run.
        if (!pictures.empty())
            kfapack::MakeOutputFolder(pictures);
        kfapack::WriteFileBytes(output, poisoneffect::BuildPoisonEffectBank(options));
        // Without "--pictures" the loop ends before its first pass. Otherwise each sheet is drawn
        // again, as the builder returns nothing but the packed bank; "--compress" has no effect on
        // these files.
        for (std::int32_t animation = 0; !pictures.empty() && animation < DungeonEffectLayout::kAnimationsPerBank;
             ++animation) {
            char name[24]; // room for any int the format can print
            // The format supplies the slash, so the name can be appended straight to the folder:
            // "/00.png", then "/01.png".
            std::snprintf(name, sizeof name, "/%02d.png", static_cast<int>(animation));
            kfapack::WriteFileBytes(pictures + name, poisoneffect::DrawSheet(animation).EncodePng());
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "poisoneffect: %s\n", error.what());
        return 1;
    }
}
