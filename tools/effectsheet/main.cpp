// effectsheet: draws the effect bank from the game's built-in effect records.
//
//   effectsheet -o OUT [--compress stored|each|solid]
//
// Entry n of the bank is the sprite sheet of effect n, cut as record n describes.

#include "effectsheet/EffectSheet.h"
#include "game/objects/EffectRecord.h"
#include "kfapack/FileBytes.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

effectsheet::SheetLayout LayoutOf(std::int32_t id, const EffectRecord& record)
{
    effectsheet::SheetLayout layout;
    layout.id = id;
    layout.sheetWidth = record.sheetWidth;
    layout.sheetHeight = record.sheetHeight;
    layout.frameWidth = record.frameWidth;
    layout.frameHeight = record.frameHeight;
    layout.columns = record.columns;
    layout.rows = record.rows;
    layout.cells.assign(record.cells, record.cells + std::max(0, record.FrameCount()));
    layout.endless = record.loops < 0;
    return layout;
}

} // namespace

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
            layouts.push_back(LayoutOf(id, *EffectRecord::Find(id)));
        kfapack::WriteFileBytes(output, effectsheet::BuildEffectBank(layouts, options));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "effectsheet: %s\n", error.what());
        return 1;
    }
}
