// advpictures: draws every picture of "adventure.cat" and packs them, in entry order, into
// the sub-archive the story layer streams from.
//   advpictures -o <adventure.cat> [--pictures DIR]
// With --pictures each picture is also written there as a PNG file to look at.

#include "advpictures/AdventurePictures.h"
#include "kfapack/FileBytes.h"
#include "kfapack/KfaWriter.h"
#include "options/OptionParser.h"

#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    std::string output, pictures;
    tooloptions::OptionParser parser("advpictures", "Draws every picture of the story scenes and packs them, in entry order.");
    parser.Value("-o", "OUT", "the sub-archive to write (adventure.cat)", [&](const std::string& value) { output = value; })
        .Value("--pictures", "DIR", "also write each picture there as a PNG file, to look at",
               [&](const std::string& value) { pictures = value; });
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (output.empty())
        return parser.Fail("no output file (-o)");
    if (!pictures.empty()) {
        try {
            kfapack::MakeOutputFolder(pictures);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "advpictures: %s\n", error.what());
            return 1;
        }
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
        kfapack::WriteFileBytes(output, kfapack::PackArchive(entries, {}));
        if (!pictures.empty())
            for (const kfapack::PackEntry& entry : entries)
                kfapack::WriteFileBytes(pictures + "/" + entry.name, entry.data);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "advpictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
