// spritebank: packs pictures into a sprite bank.
//
//   spritebank -o OUT [--compress stored|each|solid] [--scramble] [--nested] INPUT...
//
// Plain: every INPUT is a picture file, or a folder whose files are taken sorted by name; each
// picture is one entry. --nested: every INPUT is a folder, one entry each, holding the folder's
// pictures (sorted by name) as a stored inner archive.

#include "kfapack/FileBytes.h"
#include "spritebank/SpriteBank.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<spritebank::Picture> PicturesOf(const std::filesystem::path& input)
{
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(input)) {
        for (const auto& item : std::filesystem::directory_iterator(input))
            if (item.is_regular_file())
                files.push_back(item.path());
        std::sort(files.begin(), files.end());
    } else {
        files.push_back(input);
    }
    std::vector<spritebank::Picture> pictures;
    for (const auto& file : files)
        pictures.push_back({file.filename().string(), kfapack::ReadFileBytes(file.string())});
    return pictures;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        std::string output;
        bool nested = false;
        kfapack::PackOptions options;
        std::vector<std::string> inputs;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            const bool hasValue = i + 1 < argc;
            if (arg == "-o" && hasValue)
                output = argv[++i];
            else if (arg == "--compress" && hasValue)
                options.compression = kfapack::ParseCompression(argv[++i]);
            else if (arg == "--scramble")
                options.scrambled = true;
            else if (arg == "--nested")
                nested = true;
            else
                inputs.push_back(arg);
        }
        if (output.empty() || inputs.empty())
            throw std::runtime_error("usage: spritebank -o OUT [--compress MODE] [--scramble] [--nested] INPUT...");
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
