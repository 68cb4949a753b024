// advpictures: draws every picture of "adventure.cat" and packs them, in entry order, into
// the sub-archive the story layer streams from.
//   advpictures -o <adventure.cat> [--png-dir <folder>]
// With --png-dir each picture is also written there as a PNG file to look at.

#include "advpictures/AdventurePictures.h"
#include "kfapack/KfaWriter.h"

#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    std::string output, pngDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-o" && i + 1 < argc)
            output = argv[++i];
        else if (arg == "--png-dir" && i + 1 < argc)
            pngDir = argv[++i];
        else {
            std::fprintf(stderr, "usage: advpictures -o <adventure.cat> [--png-dir <folder>]\n");
            return 2;
        }
    }
    if (output.empty()) {
        std::fprintf(stderr, "usage: advpictures -o <adventure.cat> [--png-dir <folder>]\n");
        return 2;
    }

    // Flat pictures compress well at a low level, and the content build stays quick.
    stbi_write_png_compression_level = 3;
    stbi_write_force_png_filter = 2; // each row against the one above: flat areas and vertical ramps vanish
    std::vector<kfapack::PackEntry> entries(advpictures::kAdventureEntries);
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    // Pictures are independent: a few threads draw and encode them.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int entry = next++; entry < advpictures::kAdventureEntries; entry = next++) {
                try {
                    entries[entry] = {advpictures::AdventureEntryName(entry),
                                      advpictures::DrawAdventurePicture(entry).EncodePng()};
                } catch (const std::exception& error) {
                    std::fprintf(stderr, "advpictures: entry %d: %s\n", entry, error.what());
                    failed = true;
                }
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    if (failed)
        return 1;

    try {
        if (!WriteFile(output, kfapack::PackArchive(entries, {}))) {
            std::fprintf(stderr, "advpictures: cannot write %s\n", output.c_str());
            return 1;
        }
        if (!pngDir.empty())
            for (const kfapack::PackEntry& entry : entries)
                if (!WriteFile(pngDir + "/" + entry.name, entry.data)) {
                    std::fprintf(stderr, "advpictures: cannot write into %s\n", pngDir.c_str());
                    return 1;
                }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "advpictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
