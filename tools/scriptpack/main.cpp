// scriptpack: turns UTF-8 Lua sources into a script pack of Shift-JIS chunks.
//
//   scriptpack -o OUT.spk [--compress stored|each|solid] [--no-names] [--scramble] [--key N]
//              [--dir DIR]... [FILE.lua]...
//
// Chunks keep the order of the arguments (a chunk's index is its place); --dir adds the ".lua"
// files of a folder sorted by name. --scramble uses the game's key byte unless --key gives another.

#include "kfapack/FileBytes.h"
#include "options/OptionParser.h"
#include "scriptpack/ScriptPack.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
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
    std::string output;
    kfapack::PackOptions options;
    std::vector<std::filesystem::path> files;
    tooloptions::OptionParser parser("scriptpack",
                                     "Turns UTF-8 Lua sources into a script pack of Shift-JIS chunks, in the order given.");
    parser.Value("-o", "OUT.spk", "the script pack to write", [&](const std::string& value) { output = value; })
        .Value("--compress", "stored|each|solid", "how the chunks are stored (default stored)",
               [&](const std::string& value) { options.compression = kfapack::ParseCompression(value); })
        .Flag("--no-names", "leave the chunk names out", [&] { options.names = false; })
        .Flag("--scramble", "scramble the pack with the key byte", [&] { options.scrambled = true; })
        .Value("--key", "N", "the key byte (default the game's)",
               [&](const std::string& value) {
                   options.key = static_cast<std::uint8_t>(tooloptions::ReadInteger(value, 0, 255));
               })
        .Value("--dir", "DIR", "add the \".lua\" files of a folder, sorted by name",
               [&](const std::string& value) { AddFolder(value, files); })
        .Operands("[FILE.lua]...", [&](const std::string& file) { files.emplace_back(file); });
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (output.empty())
        return parser.Fail("no output file (-o)");
    try {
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
