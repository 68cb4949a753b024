// landform: draws the landform bank "landform.cat".
//
//   landform -o OUT
//
// Entries 0 to 28 are the landform textures, each a sheet of animation frames.

#include "kfapack/FileBytes.h"
#include "landform/LandformSheet.h"
#include "options/OptionParser.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    std::string output;
    tooloptions::OptionParser parser("landform", "Draws the landform bank: one sheet of frames per landform texture.");
    parser.Value("-o", "OUT", "the bank to write", [&](const std::string& value) { output = value; });
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (output.empty())
        return parser.Fail("no output file (-o)");
    try {
        kfapack::WriteFileBytes(output, landformsheet::BuildLandformBank({}));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "landform: %s\n", error.what());
        return 1;
    }
}
