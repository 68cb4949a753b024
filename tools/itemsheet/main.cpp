// itemsheet: draws the item bank "dungeon_items.cat".
//
//   itemsheet -o OUT
//
// Entry 0 is the sheet of item pictograms, entries 1 and 2 the stair sheets.

#include "itemsheet/ItemSheet.h"
#include "kfapack/FileBytes.h"
#include "options/OptionParser.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    std::string output;
    tooloptions::OptionParser parser("itemsheet", "Draws the item bank: the item pictograms and the two stair sheets.");
    parser.Value("-o", "OUT", "the bank to write", [&](const std::string& value) { output = value; });
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (output.empty())
        return parser.Fail("no output file (-o)");
    try {
        kfapack::WriteFileBytes(output, itemsheet::BuildItemBank({}));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "itemsheet: %s\n", error.what());
        return 1;
    }
}
