// Reads any bytes as the identification block of a save: nothing may crash or read out of
// bounds, every appearance stays inside its list, every name stays within 32 bytes, and what
// was read saves and reads back to the same block.

#include "engine/random/KaXorshiftRandomGenerator.h"
#include "items/AppearanceNames.h"
#include "items/ItemTypes.h"
#include "items/UnidentifiedInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Kavra::Random::KaXorshiftRandomGenerator random;
    UnidentifiedInfo info(&random);
    info.Load(data, size);
    constexpr std::int32_t kCategories[] = {Amulet, Drug, Card, Tag, Sukima, Orb};
    for (std::int32_t table = 0; table < 6; ++table)
        for (std::int32_t kind = 0; kind < 99; ++kind)
            if (const UnidentifiedInfo::Entry* entry = info.Find(kCategories[table], kind))
                if (entry->appearance >= AppearanceNames(table).size() ||
                    entry->name.size() > UnidentifiedInfo::kMaxNameBytes || entry->flags > 7)
                    std::abort();
    std::vector<std::uint8_t> first;
    info.Save(first);
    if (first.size() != info.GetSaveSize())
        std::abort();
    UnidentifiedInfo again(&random);
    again.Load(first.data(), first.size());
    std::vector<std::uint8_t> second;
    again.Save(second);
    if (second != first)
        std::abort();
    return 0;
}
