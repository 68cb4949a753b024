// Reads every entry of a generated 200 MB archive, compressed one entry at a time and solid, and
// sets the speed beside zlib's own uncompress of the same compressed bytes.

#include "support/BenchReport.h"

#include "engine/file_archiver/KaArchiveManager.h"
#include "kfapack/FileBytes.h"
#include "kfapack/KfaWriter.h"

#include <zlib.h>

#include <algorithm>
#include <malloc.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <utility>
#include <string>
#include <string_view>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

using Kavra::FileArchiver::KaArchiveManager;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kEntryCount = 200;
constexpr std::size_t kEntrySize = 1 << 20; // 200 entries of 1 MiB
constexpr int kRuns = 3; // each side; the sides take turns so both meet the same machine
constexpr double kMegabyte = 1024.0 * 1024.0;

/// Text-like bytes: words drawn from a small vocabulary, which deflate shrinks about threefold.
Bytes MakeEntry(std::uint32_t seed)
{
    static const char* const kWords[] = {"dungeon ", "floor ", "party ", "item ", "spell ", "card ",
                                         "勝利 ", "敵 ", "0x5C ", "return ", "local ", "end\n"};
    Bytes bytes;
    bytes.reserve(kEntrySize);
    std::uint32_t state = seed * 747796405u + 2891336453u;
    while (bytes.size() < kEntrySize) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const std::string_view word = kWords[state % 12];
        bytes.insert(bytes.end(), word.begin(), word.end());
        if (state % 7 == 0)
            bytes.push_back(static_cast<std::uint8_t>(state >> 24)); // a little noise
    }
    bytes.resize(kEntrySize);
    return bytes;
}

// <chrono> cannot be compiled with Shift-JIS narrow literals (it holds a micro sign).
double NowSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

/// The best times of the two runs, measured in turns.
std::pair<double, double> BestSecondsInTurns(const std::function<void()>& first,
                                             const std::function<void()>& second)
{
    double best[2] = {1e9, 1e9};
    for (int i = 0; i < kRuns; ++i) {
        int side = 0;
        for (const auto* run : {&first, &second}) {
            const double start = NowSeconds();
            (*run)();
            best[side] = std::min(best[side], NowSeconds() - start);
            ++side;
        }
    }
    return {best[0], best[1]};
}

/// The compressed pieces as they lie in the archive, for the zlib baseline.
std::vector<Bytes> CompressedPieces(const Bytes& archive, bool solid)
{
    const std::size_t tableEnd = 12 + kEntryCount * 140;
    if (solid)
        return {Bytes(archive.begin() + tableEnd, archive.end())};
    std::vector<Bytes> pieces;
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        auto offsetAt = [&](std::size_t index) -> std::size_t {
            if (index == kEntryCount)
                return archive.size();
            const std::uint8_t* field = archive.data() + 12 + index * 140 + 4;
            return field[0] | field[1] << 8 | field[2] << 16 | std::size_t(field[3]) << 24;
        };
        pieces.emplace_back(archive.begin() + offsetAt(i), archive.begin() + offsetAt(i + 1));
    }
    return pieces;
}

void Measure(const std::string& label, const std::vector<kfapack::PackEntry>& entries,
             kfapack::Compression compression, const std::string& path)
{
    kfapack::PackOptions options;
    options.compression = compression;
    options.level = 1; // quick to write; inflating is about as fast at any level
    const Bytes archive = kfapack::PackArchive(entries, options);
    kfapack::WriteFileBytes(path, archive);
    const bool solid = compression == kfapack::Compression::Solid;
    const std::vector<Bytes> pieces = CompressedPieces(archive, solid);
    const double total = double(kEntryCount * kEntrySize);

    volatile std::uint32_t sink = 0;
    const auto [reader, zlib] = BestSecondsInTurns([&] {
        KaArchiveManager reading;
        const std::uint8_t key = 0;
        if (!reading.OpenFromFile(path, &key))
            std::abort();
        for (std::uint32_t i = 0; i < kEntryCount; ++i) {
            const auto data = ReadArchiveData(&reading, i);
            if (!data || data.Size() != kEntrySize)
                std::abort();
            sink = sink + data.Data()[data.Size() - 1];
        }
    }, [&] {
        for (const Bytes& piece : pieces) {
            uLongf size = solid ? uLongf(total) : uLongf(kEntrySize);
            auto* out = static_cast<Bytef*>(std::malloc(size));
            if (::uncompress(out, &size, piece.data(), piece.size()) != Z_OK)
                std::abort();
            sink = sink + out[size - 1];
            std::free(out);
        }
    });
    bench::Report("archive_read_" + label, total / kMegabyte / reader, "MB/s");
    bench::Report("zlib_uncompress_" + label, total / kMegabyte / zlib, "MB/s");
    bench::ReportRatio("archive_read_" + label + "_vs_zlib", zlib / reader);
}

} // namespace

int main()
{
    // A fresh page can cost more to fault in than to inflate into on a virtual machine. Freed
    // memory stays in the process, so both sides measure reading and inflating, not the kernel.
    ::mallopt(M_MMAP_MAX, 0);
    ::mallopt(M_TRIM_THRESHOLD, -1);
    std::vector<kfapack::PackEntry> entries;
    for (std::uint32_t i = 0; i < kEntryCount; ++i)
        entries.push_back({"entry" + std::to_string(i), MakeEntry(i)});
    const auto path = std::filesystem::temp_directory_path() /
                      ("kavra_bench_archive_" + std::to_string(::getpid()) + ".kfa");
    Measure("each", entries, kfapack::Compression::CompressedEach, path.string());
    Measure("solid", entries, kfapack::Compression::Solid, path.string());
    std::filesystem::remove(path);
    return 0;
}
