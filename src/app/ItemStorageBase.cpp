/*
 * Writes the storage block of an empty storage, and reads past blocks that do hold items so that
 * the reader ends up behind them. The current layout gives its record bytes as one length, while
 * the legacy layout has to be walked entry by entry, because containers nest further entries. Both
 * loaders clear the storage first.
 */
#include "app/ItemStorageBase.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::size_t kStackEntryBytes = 8;   // serial, count
constexpr std::size_t kPartnerEntryBytes = 8; // key, amulet serial

constexpr std::size_t kLegacyStackEntries = 2560;
constexpr std::size_t kLegacyStackEntryBytes = 8;
constexpr std::size_t kLegacyItemRecordBytes = 184;
constexpr std::size_t kLegacyEntryHeadBytes = 8; // category, a value
constexpr std::size_t kLegacyPartnerEntries = 7;
constexpr std::size_t kUnusedWordBytes = 4;
constexpr std::int32_t kSukimaCategory = 7;
// Containers inside containers; no item holds more than a few levels.
constexpr int kLegacyMaxNesting = 16;

// The count read is in entries, so 3 stacks of 8 bytes skip 24 bytes.
void SkipCountedEntries(Deserializer& in, std::size_t entryBytes)
{
    in.Skip(in.ReadCount(entryBytes) * entryBytes);
}

void SkipLegacyRecord(Deserializer& in, bool container, int depth);

void SkipLegacyEntry(Deserializer& in, int depth)
{
    // The category decides whether a nested list follows the record, so it is read rather than
    // skipped.
    const std::int32_t category = in.ReadInt();
    in.Skip(kUnusedWordBytes);
    SkipLegacyRecord(in, category == kSukimaCategory, depth);
}

void SkipLegacyRecord(Deserializer& in, bool container, int depth)
{
    in.Skip(kLegacyItemRecordBytes);
    if (!container)
        return;
    // An entry takes at least 8 + 184 = 192 bytes.
    const std::uint32_t count = in.ReadCount(kLegacyEntryHeadBytes + kLegacyItemRecordBytes);
    // Top-level entries have depth 0, so a container at depth 16 fails the reader; this bounds the
    // recursion on damaged data.
    if (depth >= kLegacyMaxNesting) {
        in.MarkFailed();
        return;
    }
    for (std::uint32_t i = 0; i < count && !in.Failed(); ++i)
        SkipLegacyEntry(in, depth + 1);
}

} // namespace

// Load reads these 12 bytes back as no records, no stacks and no partners.
void ItemStorageBase::Save(Serializer& out) const
{
    out.WriteDword(0); // byte length of the item records
    out.WriteDword(0); // stacks
    out.WriteDword(0); // partner amulets
}

void ItemStorageBase::Load(Deserializer& in)
{
    Clear();
    // The record list's length is cut to what remains, as the item records are read.
    const std::uint32_t recordBytes = in.ReadDword();
    in.Skip(std::min<std::size_t>(recordBytes, in.Remaining()));
    SkipCountedEntries(in, kStackEntryBytes);
    SkipCountedEntries(in, kPartnerEntryBytes);
}

void ItemStorageBase::LoadLegacy(Deserializer& in)
{
    Clear();
    in.Skip(kUnusedWordBytes + kLegacyStackEntries * kLegacyStackEntryBytes);
    in.Skip(kUnusedWordBytes);
    const std::uint32_t items = in.ReadCount(kLegacyEntryHeadBytes + kLegacyItemRecordBytes);
    for (std::uint32_t i = 0; i < items && !in.Failed(); ++i)
        SkipLegacyEntry(in, 0);
    // A fixed tail of 4 + 7 * 192 = 1348 bytes.
    in.Skip(kUnusedWordBytes
            + kLegacyPartnerEntries * (kLegacyEntryHeadBytes + kLegacyItemRecordBytes));
}

void LoadLegacyStorage(Deserializer& in)
{
    CreateStorageItemManager()->LoadLegacy(in);
}
