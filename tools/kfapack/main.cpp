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

Arguments Parse(int argc, char** argv)
{
    Arguments args;
    auto next = [&](int& i) -> std::string {
        if (i + 1 >= argc)
            throw std::runtime_error(std::string(argv[i]) + " needs a value");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-o")
            args.output = next(i);
        else if (arg == "--compress")
            args.options.compression = kfapack::ParseCompression(next(i));
        else if (arg == "--no-names")
            args.options.names = false;
        else if (arg == "--scramble")
            args.options.scrambled = true;
        else if (arg == "--key")
            args.options.key = static_cast<std::uint8_t>(std::stoi(next(i), nullptr, 0));
        else if (arg == "--level")
            args.options.level = std::stoi(next(i));
        else if (arg == "--dir")
            AddFolder(next(i), args.inputs);
        else if (arg == "-e") {
            std::string name = next(i);
            args.inputs.push_back({name, next(i)});
        } else if (!arg.empty() && arg[0] == '-')
            throw std::runtime_error("unknown option " + arg);
        else
            args.inputs.push_back({std::filesystem::path(arg).filename().string(), arg});
    }
    if (args.output.empty())
        throw std::runtime_error("no output file (-o)");
    return args;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const Arguments args = Parse(argc, argv);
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
