// kfapack: packs files into a "KFA0" archive, and lists or extracts one.
//
//   kfapack -o OUT [--compress stored|each|solid] [--no-names] [--scramble] [--key N]
//           [--level N] [--dir DIR]... [-e NAME FILE]... [FILE]...
//   kfapack --list ARCHIVE [--key N]
//   kfapack --extract ARCHIVE DIR [--key N]
//
// Entries keep the order of the arguments; --dir adds the regular files of a folder sorted by
// name. An entry is named after its file unless -e gives the name. Names are converted from UTF-8
// to Shift-JIS. --scramble uses the game's key byte unless --key gives another; --key also reads
// an archive scrambled with another. To nest archives, pack the inner one first and give its
// file as an entry of the outer one; --list and --extract show one level.

#include "kfapack/FileBytes.h"
#include "kfapack/KfaReader.h"
#include "kfapack/KfaWriter.h"
#include "kfapack/ShiftJis.h"
#include "options/OptionParser.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Input {
    std::string name; // UTF-8
    std::string path;
    bool folder = false; // the folder's files, read once the command line is whole
};

struct Arguments {
    std::string output;
    kfapack::PackOptions options;
    std::vector<Input> inputs;
    std::string listed;
    std::string extracted, extractFolder;
};

tooloptions::OptionParser Parser(Arguments& args)
{
    tooloptions::OptionParser parser("kfapack", "Packs files into a KFA0 archive; entries keep the order of the arguments.\n"
                                                "--list and --extract read an archive back.");
    parser.Value("-o", "OUT", "the archive to write", [&](const std::string& value) { args.output = value; })
        .Value("--compress", "stored|each|solid", "how the entries are stored (default stored)",
               [&](const std::string& value) { args.options.compression = kfapack::ParseCompression(value); })
        .Flag("--no-names", "leave the entry names out", [&] { args.options.names = false; })
        .Flag("--scramble", "scramble the archive with the key byte", [&] { args.options.scrambled = true; })
        .Integer("--key", "N", "the key byte to scramble or read with, the game's by default", 0, 255,
                 [&](long long value) { args.options.key = static_cast<std::uint8_t>(value); })
        .Integer("--level", "N", "the zlib level, -1 for zlib's default", -1, 9,
                 [&](long long value) { args.options.level = int(value); })
        .Value("--dir", "DIR", "add the regular files of a folder, sorted by name",
               [&](const std::string& value) { args.inputs.push_back({{}, value, true}); })
        .Values("-e", {"NAME", "FILE"}, "add FILE as the entry NAME",
                [&](const std::vector<std::string>& values) { args.inputs.push_back({values[0], values[1], false}); })
        .Value("--list", "ARCHIVE", "print the archive's layout and its entries: index, size, name",
               [&](const std::string& value) { args.listed = value; })
        .Values("--extract", {"ARCHIVE", "DIR"},
                "write each entry into DIR, named after the entry (its index when it has no plain file name)",
                [&](const std::vector<std::string>& values) {
                    args.extracted = values[0];
                    args.extractFolder = values[1];
                })
        .Operands("[FILE]...", [&](const std::string& file) {
            args.inputs.push_back({std::filesystem::path(file).filename().string(), file, false});
        });
    return parser;
}

void List(const std::string& path, std::uint8_t key)
{
    kfapack::KfaReader reader(path, key);
    std::printf("%s: %u entries, %s\n", path.c_str(), static_cast<unsigned>(reader.Count()), reader.Layout().c_str());
    for (std::uint32_t i = 0; i < reader.Count(); ++i)
        std::printf("%6u %10u  %s\n", static_cast<unsigned>(i), static_cast<unsigned>(reader.Size(i)), reader.Name(i).c_str());
}

void Extract(const std::string& path, const std::string& folder, std::uint8_t key)
{
    kfapack::KfaReader reader(path, key);
    kfapack::MakeOutputFolder(folder);
    const std::vector<std::string> names = reader.FileNames();
    for (std::uint32_t i = 0; i < reader.Count(); ++i)
        kfapack::WriteFileBytes(folder + "/" + names[i], reader.Read(i));
}

void Pack(const Arguments& args)
{
    std::vector<kfapack::PackEntry> entries;
    const auto add = [&](const std::string& name, const std::string& path) {
        entries.push_back({kfapack::Utf8ToShiftJis(name), kfapack::ReadFileBytes(path)});
    };
    for (const Input& input : args.inputs) {
        if (!input.folder) {
            add(input.name, input.path);
            continue;
        }
        for (const std::string& file : kfapack::FolderFiles(input.path))
            add(std::filesystem::path(file).filename().string(), file);
    }
    kfapack::WriteFileBytes(args.output, kfapack::PackArchive(entries, args.options));
}

} // namespace

int main(int argc, char** argv)
{
    Arguments args;
    const tooloptions::OptionParser parser = Parser(args);
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    const int modes = !args.output.empty() + !args.listed.empty() + !args.extracted.empty();
    if (modes == 0)
        return parser.Fail("no output file (-o), --list or --extract");
    if (modes > 1)
        return parser.Fail("-o, --list and --extract go one at a time");
    try {
        if (!args.listed.empty())
            List(args.listed, args.options.key);
        else if (!args.extracted.empty())
            Extract(args.extracted, args.extractFolder, args.options.key);
        else
            Pack(args);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kfapack: %s\n", error.what());
        return 1;
    }
}
