// scriptpack: turns UTF-8 Lua sources into a script pack of Shift-JIS chunks.
//
//   scriptpack -o OUT.spk [--compress stored|each|solid] [--no-names] [--scramble] [--key N]
//              [--dir DIR]... [FILE.lua]...
//
// Chunks keep the order of the arguments (a chunk's index is its place); --dir adds the ".lua"
// files of a folder sorted by name. --scramble uses the game's key byte unless --key gives another.

#include "kfapack/FileBytes.h"
#include "scriptpack/ScriptPack.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void AddFolder(const std::string& folder, std::vector<std::filesystem::path>& files)
{
    std::vector<std::filesystem::path> found;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        if (item.is_regular_file() && item.path().extension() == ".lua")
            found.push_back(item.path());
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
}

} // namespace

int main(int argc, char** argv)
{
    try {
        std::string output;
        kfapack::PackOptions options;
        std::vector<std::filesystem::path> files;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            const bool hasValue = i + 1 < argc;
            if (arg == "-o" && hasValue)
                output = argv[++i];
            else if (arg == "--compress" && hasValue)
                options.compression = kfapack::ParseCompression(argv[++i]);
            else if (arg == "--no-names")
                options.names = false;
            else if (arg == "--scramble")
                options.scrambled = true;
            else if (arg == "--key" && hasValue)
                options.key = static_cast<std::uint8_t>(std::stoi(argv[++i], nullptr, 0));
            else if (arg == "--dir" && hasValue)
                AddFolder(argv[++i], files);
            else if (!arg.empty() && arg[0] == '-')
                throw std::runtime_error("unknown option or missing value: " + arg);
            else
                files.emplace_back(arg);
        }
        if (output.empty())
            throw std::runtime_error("no output file (-o)");
        std::vector<scriptpack::ScriptSource> sources;
        for (const auto& file : files) {
            const std::vector<std::uint8_t> bytes = kfapack::ReadFileBytes(file.string());
            sources.push_back({file.filename().string(), std::string(bytes.begin(), bytes.end())});
        }
        kfapack::WriteFileBytes(output, scriptpack::BuildScriptPack(sources, options));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "scriptpack: %s\n", error.what());
        return 1;
    }
}
