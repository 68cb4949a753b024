// effectsheet: draws the effect bank from the game's built-in effect records.
//
//   effectsheet -o OUT [--compress stored|each|solid]
//
// Entry n of the bank is the sprite sheet of effect n, cut as record n describes.

#include "effectsheet/EffectSheet.h"
#include "effectsheet/RecordLayout.h"
#include "game/objects/EffectRecord.h"
#include "kfapack/FileBytes.h"
#include "options/OptionParser.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::string output;
    kfapack::PackOptions options;
    tooloptions::OptionParser parser("effectsheet", "Draws the effect bank: one sprite sheet per built-in effect record.");
    parser.Value("-o", "OUT", "the bank to write", [&](const std::string& value) { output = value; })
        .Value("--compress", "stored|each|solid", "how the bank's entries are packed (default stored)",
               [&](const std::string& value) { options.compression = kfapack::ParseCompression(value); });
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (output.empty())
        return parser.Fail("no output file (-o)");
    try {
        std::vector<effectsheet::SheetLayout> layouts;
        for (std::int32_t id = 0; id < EffectRecord::kCount; ++id)
            layouts.push_back(effectsheet::RecordLayout(id, *EffectRecord::Find(id)));
        kfapack::WriteFileBytes(output, effectsheet::BuildEffectBank(layouts, options));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "effectsheet: %s\n", error.what());
        return 1;
    }
}
