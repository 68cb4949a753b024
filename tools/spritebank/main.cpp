// spritebank: packs pictures into a sprite bank.
//
//   spritebank -o OUT [--compress stored|each|solid] [--scramble] [--nested] INPUT...
//
// Plain: every INPUT is a picture file, or a folder whose files are taken sorted by name; each
// picture is one entry. --nested: every INPUT is a folder, one entry each, holding the folder's
// pictures (sorted by name) as a stored inner archive.

#include "kfapack/FileBytes.h"
#include "options/OptionParser.h"
#include "spritebank/SpriteBank.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<spritebank::Picture> PicturesOf(const std::filesystem::path& input)
{
    const std::vector<std::string> files =
        std::filesystem::is_directory(input) ? kfapack::FolderFiles(input.string()) : std::vector<std::string>{input.string()};
    std::vector<spritebank::Picture> pictures;
    for (const std::string& file : files)
        pictures.push_back({std::filesystem::path(file).filename().string(), kfapack::ReadFileBytes(file)});
    return pictures;
}

} // namespace

int main(int argc, char** argv)
{
    std::string output;
    bool nested = false;
    kfapack::PackOptions options;
    std::vector<std::string> inputs;
    tooloptions::OptionParser parser("spritebank",
                                     "Packs pictures into a sprite bank. Plain: each INPUT is a picture or a folder of "
                                     "them, one entry per picture.\n--nested: each INPUT is a folder, one entry each, "
                                     "holding its pictures as a stored inner archive.");
    parser.Value("-o", "OUT", "the bank to write", [&](const std::string& value) { output = value; })
        .Value("--compress", "stored|each|solid", "how the entries are stored (default stored)",
               [&](const std::string& value) { options.compression = kfapack::ParseCompression(value); })
        .Flag("--scramble", "scramble the bank with the game's key byte", [&] { options.scrambled = true; })
        .Flag("--nested", "one inner archive per folder", [&] { nested = true; })
        .Operands("INPUT...", [&](const std::string& input) { inputs.push_back(input); });
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (output.empty())
        return parser.Fail("no output file (-o)");
    if (inputs.empty())
        return parser.Fail("no input");
    try {
        std::vector<std::vector<spritebank::Picture>> objects;
        for (const std::string& input : inputs)
            objects.push_back(PicturesOf(input));
        spritebank::Bytes bank;
        if (nested) {
            bank = spritebank::BuildNestedBank(objects, options);
        } else {
            std::vector<spritebank::Picture> pictures;
            for (auto& object : objects)
                pictures.insert(pictures.end(), object.begin(), object.end());
            bank = spritebank::BuildBank(pictures, options);
        }
        kfapack::WriteFileBytes(output, bank);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "spritebank: %s\n", error.what());
        return 1;
    }
}
