// dungeonpictures: draws the dungeons' zone banks and the result screen's banks.
//
//   dungeonpictures -o DIR [--compress stored|each|solid]
//
// Writes DIR/dungeon00.cat .. DIR/dungeon11.cat, DIR/result.cat and DIR/resultimage.cat. The
// result panel's parts follow the game's own part table, compiled in.

#include "dungeonpictures/ResultPictures.h"
#include "dungeonpictures/ZonePictures.h"
#include "kfapack/FileBytes.h"
#include "options/OptionParser.h"

#include <cstdio>
#include <exception>
#include <string>

// Collects the options into two locals through the parser's callbacks, then builds and writes the
// banks one after another. The first exception ends the run with exit code 1, and main does not
// remove the banks written before it.
int main(int argc, char** argv)
{
    std::string output;
    kfapack::PackOptions options;
    tooloptions::OptionParser parser("dungeonpictures", "Draws the dungeon zone banks and the result banks.");
    // Both callbacks capture by reference, so output and options must outlive the Parse call
    // below.
    parser.Value("-o", "DIR", "the folder to write the banks into", [&](const std::string& value) { output = value; })
        .Value("--compress", "stored|each|solid", "how the banks' entries are packed (default stored)",
               [&](const std::string& value) { options.compression = kfapack::ParseCompression(value); });
    // A returned code ends the run here, before any folder or bank is made.
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (output.empty())
        return parser.Fail("no output folder (-o)");
    try {
        kfapack::MakeOutputFolder(output);
        for (std::int32_t dungeon = 0; dungeon < dungeonpictures::kDungeonBanks; ++dungeon) {
            char name[32];
            // The number is padded to two digits: dungeon 3 gives "/dungeon03.cat", 14 characters
            // plus the terminator.
            std::snprintf(name, sizeof name, "/dungeon%02d.cat", static_cast<int>(dungeon));
            // The bank is built in full before WriteFileBytes is called, so a throw while drawing
            // never reaches the write.
            kfapack::WriteFileBytes(output + name, dungeonpictures::BuildZoneBank(dungeon, options));
        }
        kfapack::WriteFileBytes(output + "/result.cat", dungeonpictures::BuildResultBank(options));
        kfapack::WriteFileBytes(output + "/resultimage.cat", dungeonpictures::BuildEndingBank(options));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "dungeonpictures: %s\n", error.what());
        return 1;
    }
}
