// Loads arbitrary bytes as a save slot, then the floor a continued game would play from it.
// The first byte chooses: bit 0 set, the rest is a format version and a payload that is first
// put into a valid container (so the record readers behind the container's checks are reached
// as well), else a whole save file; bit 1 set, the floor is read as a boss floor, else as a
// normal one (whose item list runs on to its stairs). A record that loads has its floor map read
// on real actors, items and landforms (their own records, a boss's included) and written again.

#include "app/CItemManager.h"
#include "app/GameProgressData.h"
#include "app/SaveFileCodec.h"
#include "app/SaveGame.h"
#include "app/ItemStorageBase.h"
#include "items/ItemLibrary.h"
#include "support/SaveFuzzSeeds.h"
#include "support/SavedFloorLoad.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t kVersionBytes = 4;

std::vector<std::uint8_t> ContainerAround(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t version = 0;
    for (std::size_t i = 0; i < kVersionBytes; ++i)
        version |= std::uint32_t{data[i]} << (8 * i);
    std::vector<std::uint8_t> payload(data + kVersionBytes, data + size);
    std::vector<std::uint8_t> file;
    SaveFileCodec::Encode(payload, 0x42, version, file);
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 + kVersionBytes)
        return 0;
    static GameProgressData* progress = [] {
        InstallItemLibrary(); // the registry's own items, as the program's entry installs them
        CreateStorageItemManager();
        CreateDungeonItemManager();
        return new GameProgressData;
    }();
    static SavedFloorLoad* floor = new SavedFloorLoad;

    const bool wrapPayload = data[0] & test::kSaveFuzzPayloadBit;
    const bool bossFloor = data[0] & test::kSaveFuzzBossFloorBit;
    ++data;
    --size;
    const bool loaded = wrapPayload ? LoadGameFromBytes(*progress, ContainerAround(data, size))
                                    : LoadGameFromBytes(*progress, std::span<const std::uint8_t>(data, size));
    if (loaded) {
        floor->Read(*progress, bossFloor);
        floor->Clear(); // before the next load replaces the item managers its items belong to
    }
    return 0;
}
