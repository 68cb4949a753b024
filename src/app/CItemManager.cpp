#include "app/CItemManager.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::size_t kKeptEntryBytes = 8; // serial, key

} // namespace

void CItemManager::Save(Serializer& out) const
{
    out.WriteDword(0); // byte length of the item records
    out.WriteDword(0); // kept-aside items
    out.WriteDword(0); // byte length of the identification block
}

void CItemManager::Load(Deserializer& in)
{
    Clear();
    // Both byte lengths are cut to what remains, as the item library reads them.
    const std::uint32_t recordBytes = in.ReadDword();
    in.Skip(std::min<std::size_t>(recordBytes, in.Remaining()));
    in.Skip(in.ReadCount(kKeptEntryBytes) * kKeptEntryBytes);
    const std::uint32_t identificationBytes = in.ReadDword();
    in.Skip(std::min<std::size_t>(identificationBytes, in.Remaining()));
}
