// cutin: draws the cut-in bank from the game's cut-in table.
//
//   cutin -o OUT [--compress stored|each|solid] [--pictures DIR]
//
// Entry i of the bank holds cut-in i's background sheet and row pictures, each drawn at the
// size the table cuts it.

#include "cutin/CutInLayouts.h"
#include "kfapack/FileBytes.h"
#include "options/OptionParser.h"

#include <cstdio>
#include <exception>
#include <string>

// Parsing and the check for -o come first, so a missing output name ends the run before any file
// is written. After that, a failure thrown as a std::exception is reported on stderr and gives
// exit code 1.
int main(int argc, char** argv)
{
    // The option callbacks hold references to these locals, so they must outlive the Parse call
    // that fills them.
    std::string output;
    std::string pictures;
    kfapack::PackOptions options;
    tooloptions::OptionParser parser("cutin", "Draws the cut-in bank.");
    parser.Value("-o", "OUT", "the bank to write", [&](const std::string& value) { output = value; })
        .Value("--compress", "stored|each|solid", "how the bank's entries are packed (default stored)",
               [&](const std::string& value) { options.compression = kfapack::ParseCompression(value); })
        .Value("--pictures", "DIR", "also write every picture there as ID-NN.png",
               [&](const std::string& value) { pictures = value; });
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (output.empty())
        return parser.Fail("no output bank (-o)");
    try {
        // Done ahead of all drawing, so that the folder is there when the loop below writes into
        // it.
        if (!pictures.empty())
            kfapack::MakeOutputFolder(pictures);
        const std::vector<cutin::CutInLayout> layouts = cutin::LayoutsFromTable();
        kfapack::WriteFileBytes(output, cutin::BuildCutInBank(layouts, options));
        // An empty folder name skips the whole loop. The pictures are drawn again from the same
        // layouts by the same functions the bank uses, so they show what it holds.
        for (std::size_t id = 0; !pictures.empty() && id < layouts.size(); ++id) {
            const auto cutIn = static_cast<std::int32_t>(id);
            char name[32];
            std::snprintf(name, sizeof name, "/%d-00.png", cutIn);
            kfapack::WriteFileBytes(pictures + name, cutin::DrawBackground(cutIn, layouts[id]).EncodePng());
            for (std::size_t row = 0; row < layouts[id].rows.size(); ++row) {
                // The second number is the texture index: row 0 of cut-in 2 becomes DIR/2-01.png.
                std::snprintf(name, sizeof name, "/%d-%02d.png", cutIn, static_cast<int>(row + 1));
                kfapack::WriteFileBytes(pictures + name,
                                        cutin::DrawRow(cutIn, static_cast<std::int32_t>(row), layouts[id]).EncodePng());
            }
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cutin: %s\n", error.what());
        return 1;
    }
}
