// Saves and loads a full game record in memory and compares the time with zlib's own
// compress and uncompress of the same payload bytes; also times the slot file round trip.

#include "app/CItemManager.h"
#include "app/GameProgressData.h"
#include "app/SaveFileCodec.h"
#include "app/SaveFileWriter.h"
#include "app/SaveGame.h"
#include "app/SaveSlot.h"
#include "app/SerializeObject.h"
#include "app/Serializer.h"
#include "app/ItemStorageBase.h"
#include "support/BenchReport.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include <time.h>

namespace {

// Builds one game record around a synthetic floor, then times the same work several ways:
// serialising and encoding in memory, decoding from memory, plain zlib on the raw payload, and a
// save and load through a slot folder. The stages feed one another, so their order matters: the
// encoded bytes left by the save rounds are what the load rounds read, and the slot has to be
// written before it can be loaded. Each figure is a median, and the last step turns the in-memory
// ones into ratios against zlib.
constexpr int kRounds = 200;
constexpr int kFileRounds = 20;
constexpr std::size_t kFloorBytes = 160 * 1024; // a large floor: cells, layers, rooms, objects

/// A floor map record with the mix of repeated and varied bytes a real floor has.
class SampleFloor : public SerializeObject
{
public:
    SampleFloor()
    {
        // The fixed seed gives the same bytes on each run, so sizes and times stay comparable. Of
        // every 32 bytes, the first 20 repeat one value and the other 12 are random: bytes 256 to
        // 275 are all 8 % 7 = 1.
        std::mt19937 random(7);
        bytes.resize(kFloorBytes);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = (i % 32 < 20) ? static_cast<std::uint8_t>(i / 32 % 7) : static_cast<std::uint8_t>(random());
    }
    void Save(Serializer& out) const override { out.WriteByteArray(bytes.data(), bytes.size()); }
    // Empty because the loads here fill only a GameProgressData and are never handed this object.
    void Load(Deserializer&) override {}

    std::vector<std::uint8_t> bytes;
};

class BenchHost : public ISaveGameHost
{
public:
    GameProgressData& Progress() override { return progress; }
    std::uint32_t NextRandom() override { return ++draws; }
    // Must match what the next NextRandom returns without advancing: with draws at 0 both give 1,
    // and after that draw a peek gives 2.
    std::uint32_t PeekRandom() const override { return draws + 1; }
    const SerializeObject* FloorMap() const override { return &floor; }
    std::vector<SavedPartner> FloorPartners() const override { return {{58, 120}}; }

    GameProgressData progress;
    SampleFloor floor;
    std::uint32_t draws = 0;
};

// <chrono> does not build with the Shift-JIS execution character set, so the monotonic
// clock is read directly.
double NowMicroseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

template <class Work> double MedianMicroseconds(int rounds, Work work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const double start = NowMicroseconds();
        work();
        times.push_back(NowMicroseconds() - start);
    }
    // Only the middle element needs its sorted place. For 200 rounds that is index 100, the upper
    // of the two middle values; rounds must be at least 1.
    std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
    return times[rounds / 2];
}

} // namespace

int main()
{
    CreateStorageItemManager();
    CreateDungeonItemManager();
    BenchHost host;
    for (int i = 0; i < 128; ++i)
        host.progress.Values[i] = i * 13;

    Serializer record;
    WriteGameRecord(host.progress, host.floor, record);
    // The uncompressed record, kept so that zlib works on the same bytes the game's codec gets.
    const std::vector<std::uint8_t> payload = record.Bytes;
    std::vector<std::uint8_t> file;

    const double save = MedianMicroseconds(kRounds, [&] {
        // Serialising is timed along with encoding, so the save figure covers more than the
        // compress2 figure it is divided by.
        Serializer out;
        WriteGameRecord(host.progress, host.floor, out);
        SaveFileCodec::Encode(out.Bytes, 0x5A, SaveFileCodec::kCurrentVersion, file);
    });
    GameProgressData loaded;
    const double load = MedianMicroseconds(kRounds, [&] { LoadGameFromBytes(loaded, file); });

    std::vector<std::uint8_t> compressed(compressBound(payload.size()));
    uLongf compressedSize = 0;
    const double zlibCompress = MedianMicroseconds(kRounds, [&] {
        // compress2 reads this as the buffer's capacity and overwrites it with the compressed
        // length, so it is reset each round. The last length is the input size for uncompress
        // below.
        compressedSize = compressed.size();
        compress2(compressed.data(), &compressedSize, payload.data(), payload.size(), Z_DEFAULT_COMPRESSION);
    });
    std::vector<std::uint8_t> restored(payload.size());
    const double zlibUncompress = MedianMicroseconds(kRounds, [&] {
        uLongf restoredSize = restored.size();
        uncompress(restored.data(), &restoredSize, compressed.data(), compressedSize);
    });

    const auto folder = std::filesystem::temp_directory_path() / "kavra-save-bench";
    std::filesystem::create_directories(folder);
    const SaveSlot slot(folder.string(), 0);
    SaveFileWriter writer;
    const double saveFile = MedianMicroseconds(kFileRounds, [&] { SaveGame(host, slot, writer); });
    const double loadFile = MedianMicroseconds(kFileRounds, [&] { LoadGame(loaded, slot); });
    std::filesystem::remove_all(folder);

    bench::Report("save_load payload", static_cast<double>(payload.size()), "bytes");
    bench::Report("save_load file", static_cast<double>(file.size()), "bytes");
    bench::Report("save_load save in memory", save, "us");
    bench::Report("save_load load in memory", load, "us");
    bench::Report("save_load zlib compress", zlibCompress, "us");
    bench::Report("save_load zlib uncompress", zlibUncompress, "us");
    // Above 1 means slower than zlib: 300 us against 200 us reports 1.5.
    bench::ReportRatio("save_load save vs zlib compress", save / zlibCompress);
    bench::ReportRatio("save_load load vs zlib uncompress", load / zlibUncompress);
    bench::Report("save_load SaveGame to disk (with fsync)", saveFile, "us");
    bench::Report("save_load LoadGame from disk", loadFile, "us");
    return 0;
}
