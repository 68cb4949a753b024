// dungeoncommon: draws the dungeon's common sprite bank.
//
//   dungeoncommon -o OUT [--compress stored|each|solid] [--pictures DIR]
//
// Entry 0 of the bank is the interface texture set; its condition icons follow the game's own
// icon rows, compiled in, so the pictures always lie where the drawing code cuts them.

#include "dungeoncommon/DungeonCommon.h"
#include "game/actors/Condition.h"
#include "game/actors/ConditionKindFlags.h"
#include "kfapack/FileBytes.h"
#include "options/OptionParser.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    std::string output;
    std::string pictures;
    kfapack::PackOptions options;
    tooloptions::OptionParser parser("dungeoncommon", "Draws the dungeon's common sprite bank.");
    parser.Value("-o", "OUT", "the bank to write", [&](const std::string& value) { output = value; })
        .Value("--compress", "stored|each|solid", "how the bank's entries are packed (default stored)",
               [&](const std::string& value) { options.compression = kfapack::ParseCompression(value); })
        .Value("--pictures", "DIR", "also write each texture of entry 0 there as NN.png",
               [&](const std::string& value) { pictures = value; });
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (output.empty())
        return parser.Fail("no output bank (-o)");
    try {
        if (!pictures.empty())
            kfapack::MakeOutputFolder(pictures);
        std::vector<dungeoncommon::IconStrip> icons;
        for (const ConditionIconRow& row : ConditionIconRows)
            icons.push_back({row.u, row.v, row.w, row.h, row.frames, row.texture});
        kfapack::WriteFileBytes(output, dungeoncommon::BuildCommonBank(icons, options));
        for (std::int32_t slot = 0; !pictures.empty() && slot < dungeoncommon::kInterfaceTextureCount; ++slot) {
            char name[24]; // room for any int the format can print
            std::snprintf(name, sizeof name, "/%02d.png", static_cast<int>(slot));
            kfapack::WriteFileBytes(pictures + name, dungeoncommon::DrawInterfaceTexture(slot, icons).EncodePng());
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "dungeoncommon: %s\n", error.what());
        return 1;
    }
}
