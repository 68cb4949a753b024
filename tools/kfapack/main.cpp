// kfapack: packs files into a "KFA0" archive.
//
//   kfapack -o OUT [--compress stored|each|solid] [--no-names] [--scramble] [--key N]
//           [--level N] [--dir DIR]... [-e NAME FILE]... [FILE]...
//
// Entries keep the order of the arguments; --dir adds the regular files of a folder sorted by
// name. An entry is named after its file unless -e gives the name. Names are converted from UTF-8
// to Shift-JIS. --scramble uses the game's key byte unless --key gives another. To nest archives,
// pack the inner one first and give its file as an entry of the outer one.

#include "kfapack/FileBytes.h"
#include "kfapack/KfaWriter.h"
#include "kfapack/ShiftJis.h"
#include "options/OptionParser.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Input {
    std::string name; // UTF-8
    std::string path;
};

struct Arguments {
    std::string output;
    kfapack::PackOptions options;
    std::vector<Input> inputs;
};

void AddFolder(const std::string& folder, std::vector<Input>& inputs)
{
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        if (item.is_regular_file())
            files.push_back(item.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        inputs.push_back({file.filename().string(), file.string()});
}

tooloptions::OptionParser Parser(Arguments& args)
{
    tooloptions::OptionParser parser("kfapack", "Packs files into a KFA0 archive; entries keep the order of the arguments.");
    parser.Value("-o", "OUT", "the archive to write", [&](const std::string& value) { args.output = value; })
        .Value("--compress", "stored|each|solid", "how the entries are stored (default stored)",
               [&](const std::string& value) { args.options.compression = kfapack::ParseCompression(value); })
        .Flag("--no-names", "leave the entry names out", [&] { args.options.names = false; })
        .Flag("--scramble", "scramble the archive with the key byte", [&] { args.options.scrambled = true; })
        .Value("--key", "N", "the key byte (default the game's)",
               [&](const std::string& value) {
                   args.options.key = static_cast<std::uint8_t>(tooloptions::ReadInteger(value, 0, 255));
               })
        .Value("--level", "N", "the zlib level, -1..9",
               [&](const std::string& value) { args.options.level = int(tooloptions::ReadInteger(value, -1, 9)); })
        .Value("--dir", "DIR", "add the regular files of a folder, sorted by name",
               [&](const std::string& value) { AddFolder(value, args.inputs); })
        .Values("-e", {"NAME", "FILE"}, "add FILE as the entry NAME",
                [&](const std::vector<std::string>& values) { args.inputs.push_back({values[0], values[1]}); })
        .Operands("[FILE]...", [&](const std::string& file) {
            args.inputs.push_back({std::filesystem::path(file).filename().string(), file});
        });
    return parser;
}

} // namespace

int main(int argc, char** argv)
{
    Arguments args;
    const tooloptions::OptionParser parser = Parser(args);
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (args.output.empty())
        return parser.Fail("no output file (-o)");
    try {
        std::vector<kfapack::PackEntry> entries;
        for (const Input& input : args.inputs)
            entries.push_back({kfapack::Utf8ToShiftJis(input.name), kfapack::ReadFileBytes(input.path)});
        kfapack::WriteFileBytes(args.output, kfapack::PackArchive(entries, args.options));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kfapack: %s\n", error.what());
        return 1;
    }
}
