// scriptpack: turns UTF-8 Lua sources into a script pack of Shift-JIS chunks.
//
//   scriptpack -o OUT.spk [--compress stored|each|solid] [--no-names] [--scramble] [--key N]
//              [--dir DIR]... [FILE.lua]...
//
// Chunks keep the order of the arguments (a chunk's index is its place); --dir adds the ".lua"
// files of a folder sorted by name. --scramble uses the game's key byte unless --key gives another.
// Each chunk is compiled first: a chunk Lua refuses stops the tool with its file and line, and
// nothing is written.

#include "kfapack/FileBytes.h"
#include "options/OptionParser.h"
#include "scriptpack/ScriptPack.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::string output;
    kfapack::PackOptions options;
    // A folder stands for its files (empty "file"), read once the command line is whole.
    std::vector<std::pair<std::string, std::string>> inputs; // (file, folder)
    tooloptions::OptionParser parser("scriptpack",
                                     "Turns UTF-8 Lua sources into a script pack of Shift-JIS chunks, in the order given.");
    parser.Value("-o", "OUT.spk", "the script pack to write", [&](const std::string& value) { output = value; })
        .Value("--compress", "stored|each|solid", "how the chunks are stored (default stored)",
               [&](const std::string& value) { options.compression = kfapack::ParseCompression(value); })
        .Flag("--no-names", "leave the chunk names out", [&] { options.names = false; })
        .Flag("--scramble", "scramble the pack with the key byte", [&] { options.scrambled = true; })
        .Integer("--key", "N", "the key byte, the game's by default", 0, 255,
                 [&](long long value) { options.key = static_cast<std::uint8_t>(value); })
        .Value("--dir", "DIR", "add the \".lua\" files of a folder, sorted by name",
               [&](const std::string& value) { inputs.emplace_back(std::string(), value); })
        .Operands("[FILE.lua]...", [&](const std::string& file) { inputs.emplace_back(file, std::string()); });
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (output.empty())
        return parser.Fail("no output file (-o)");
    try {
        std::vector<std::string> files;
        for (const auto& [file, folder] : inputs) {
            const std::vector<std::string> found = folder.empty() ? std::vector<std::string>{file}
                                                                  : kfapack::FolderFiles(folder, ".lua");
            files.insert(files.end(), found.begin(), found.end());
        }
        std::vector<scriptpack::ScriptSource> sources;
        for (const std::string& file : files) {
            const std::vector<std::uint8_t> bytes = kfapack::ReadFileBytes(file);
            sources.push_back({std::filesystem::path(file).filename().string(), std::string(bytes.begin(), bytes.end())});
            scriptpack::CheckScriptCompiles(file, sources.back().utf8);
        }
        kfapack::WriteFileBytes(output, scriptpack::BuildScriptPack(sources, options));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "scriptpack: %s\n", error.what());
        return 1;
    }
}
