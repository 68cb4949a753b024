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
#include "options/OptionParser.h"

#include <algorithm>
#include <cstdio>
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
    throw tooloptions::UsageError("unknown page format " + text);
}

tooloptions::OptionParser Parser(Arguments& args)
{
    tooloptions::OptionParser parser("bmfont", "Renders a TrueType/OpenType font into the engine's font archive.");
    parser.Value("-o", "OUT", "the font archive to write", [&](const std::string& value) { args.output = value; })
        .Integer("--size", "PIXELS", "the glyph size", 1, 255,
                 [&](long long value) { args.options.pixelSize = std::uint32_t(value); })
        .Value("--font", "FILE", "the font file (default IPA Gothic)",
               [&](const std::string& value) { args.options.fontPath = value; })
        .Integer("--page", "SIDE", "the side of a page in pixels", 1, 16384,
                 [&](long long value) { args.options.pageSide = std::uint32_t(value); })
        .Value("--format", "dds|png", "the page format (default dds)",
               [&](const std::string& value) { args.options.pageFormat = ParseFormat(value); })
        .Value("--chars", "GROUPS", "comma-separated ascii, kana, fullwidth, kanji1, kanji2 or all",
               [&](const std::string& value) { args.groups |= bmfont::ParseCharacterGroups(value); })
        .Value("--text", "UTF8", "add the characters of a text", [&](const std::string& value) { args.text += value; });
    return parser;
}

} // namespace

int main(int argc, char** argv)
{
    Arguments args;
    args.options.pixelSize = 0;
    const tooloptions::OptionParser parser = Parser(args);
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (args.output.empty())
        return parser.Fail("no output file (-o)");
    if (args.options.pixelSize == 0)
        return parser.Fail("no glyph size (--size)");
    if (args.groups == 0 && args.text.empty())
        args.groups = bmfont::kAllGroups;
    try {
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
