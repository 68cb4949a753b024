// pocketbookart: draws the pocketbook's sprite bank.
//
//   pocketbookart -o OUT [--font FILE] [--png FOLDER]
//
// --png also writes the seven sheets into FOLDER, to look at.

#include "bmfont/BmFontBuilder.h"
#include "pocketbookart/PocketbookArt.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: pocketbookart -o OUT [--font FILE] [--png FOLDER]\n");
    return 2;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    std::string out, png, font = bmfont::kDefaultFontPath;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return Usage();
        const std::string value = argv[++i];
        if (option == "-o")
            out = value;
        else if (option == "--font")
            font = value;
        else if (option == "--png")
            png = value;
        else
            return Usage();
    }
    if (out.empty())
        return Usage();
    try {
        if (!WriteFile(out, pocketbookart::BuildPocketbookBank(font))) {
            std::fprintf(stderr, "pocketbookart: cannot write %s\n", out.c_str());
            return 1;
        }
        for (int sheet = 0; !png.empty() && sheet < 7; ++sheet)
            if (!WriteFile(png + "/pocketbook_" + std::to_string(sheet) + ".png",
                           pocketbookart::DrawSheet(sheet, font).Png())) {
                std::fprintf(stderr, "pocketbookart: cannot write into %s\n", png.c_str());
                return 1;
            }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pocketbookart: %s\n", error.what());
        return 1;
    }
    return 0;
}
