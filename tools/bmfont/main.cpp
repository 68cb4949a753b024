// bmfont: renders a TrueType/OpenType font into the engine's font archive.
//
//   bmfont -o OUT --size PIXELS [--font FILE] [--page SIDE] [--format dds|png] [--chars GROUPS]
//          [--text UTF8]
//
// GROUPS is a comma-separated list of ascii, kana, fullwidth, kanji1, kanji2 or all (the
// default when no --text is given); --text adds the characters of a text. The archive holds
// the binary BMFont description as entry 0 and the pages as entries 1..n: alpha-only DDS files
// (the default, quick to read) or PNG files.

#include "bmfont/BmFontBuilder.h"
#include "bmfont/Cp932CharacterSet.h"
#include "kfapack/FileBytes.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

struct Arguments {
    std::string output;
    bmfont::BmFontOptions options;
    std::uint32_t groups = 0;
    std::string text;
};

bmfont::PageFormat ParseFormat(const std::string& text)
{
    if (text == "dds")
        return bmfont::PageFormat::Dds;
    if (text == "png")
        return bmfont::PageFormat::Png;
    throw std::runtime_error("unknown page format " + text);
}

Arguments Parse(int argc, char** argv)
{
    Arguments args;
    args.options.pixelSize = 0;
    auto next = [&](int& i) -> std::string {
        if (i + 1 >= argc)
            throw std::runtime_error(std::string(argv[i]) + " needs a value");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-o")
            args.output = next(i);
        else if (arg == "--size")
            args.options.pixelSize = std::uint32_t(std::stoul(next(i)));
        else if (arg == "--font")
            args.options.fontPath = next(i);
        else if (arg == "--page")
            args.options.pageSide = std::uint32_t(std::stoul(next(i)));
        else if (arg == "--format")
            args.options.pageFormat = ParseFormat(next(i));
        else if (arg == "--chars")
            args.groups |= bmfont::ParseCharacterGroups(next(i));
        else if (arg == "--text")
            args.text += next(i);
        else
            throw std::runtime_error("unknown argument " + arg);
    }
    if (args.output.empty() || args.options.pixelSize == 0 || args.options.pixelSize > 255)
        throw std::runtime_error("usage: bmfont -o OUT --size 1..255 [--font FILE] [--page SIDE] "
                                 "[--format dds|png] [--chars GROUPS] [--text UTF8]");
    if (args.groups == 0 && args.text.empty())
        args.groups = bmfont::kAllGroups;
    return args;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        Arguments args = Parse(argc, argv);
        std::vector<std::uint32_t>& ids = args.options.ids;
        if (args.groups)
            ids = bmfont::Cp932Characters(args.groups);
        for (std::uint32_t id : bmfont::CharactersOfText(args.text))
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        kfapack::WriteFileBytes(args.output, bmfont::BuildFontArchive(args.options));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bmfont: %s\n", error.what());
        return 1;
    }
}
