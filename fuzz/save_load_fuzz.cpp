// Loads arbitrary bytes as a save slot. Half of the inputs are taken as a whole save file;
// the other half as a format version and a payload that is first put into a valid container,
// so the record readers behind the container's checks are reached as well.

#include "app/CItemManager.h"
#include "app/GameProgressData.h"
#include "app/SaveFileCodec.h"
#include "app/SaveGame.h"
#include "app/ItemStorageBase.h"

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
        CreateStorageItemManager();
        CreateDungeonItemManager();
        return new GameProgressData;
    }();

    const bool wrapPayload = data[0] & 1;
    ++data;
    --size;
    if (wrapPayload)
        LoadGameFromBytes(*progress, ContainerAround(data, size));
    else
        LoadGameFromBytes(*progress, std::span<const std::uint8_t>(data, size));
    return 0;
}
