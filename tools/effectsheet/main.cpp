// effectsheet: draws the effect bank from the game's built-in effect records.
//
//   effectsheet -o OUT [--compress stored|each|solid]
//
// Entry n of the bank is the sprite sheet of effect n, cut as record n describes.

#include "effectsheet/EffectSheet.h"
#include "effectsheet/RecordLayout.h"
#include "game/objects/EffectRecord.h"
#include "kfapack/FileBytes.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    try {
        std::string output;
        kfapack::PackOptions options;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "-o" && i + 1 < argc)
                output = argv[++i];
            else if (arg == "--compress" && i + 1 < argc)
                options.compression = kfapack::ParseCompression(argv[++i]);
            else
                throw std::runtime_error("unknown argument " + arg);
        }
        if (output.empty())
            throw std::runtime_error("usage: effectsheet -o OUT [--compress stored|each|solid]");
        std::vector<effectsheet::SheetLayout> layouts;
        for (std::int32_t id = 0; id < EffectRecord::kCount; ++id)
            layouts.push_back(effectsheet::RecordLayout(id, *EffectRecord::Find(id)));
        kfapack::WriteFileBytes(output, effectsheet::BuildEffectBank(layouts, options));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "effectsheet: %s\n", error.what());
        return 1;
    }
}
