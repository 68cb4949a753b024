/*
 * Tracks what is known of item kinds: whether a kind is hidden and which name it goes by
 * meanwhile. Tables, one per category in kTableCategory, hold an entry per kind with an appearance
 * number, flags and a given name. Build deals out the appearances, the identify, forget and naming
 * calls change flags and names, and GetAlias picks the text from them. Until the tables are built,
 * Lookup finds nothing and Save writes nothing; Save and Load share one block layout.
 */
#include "items/UnidentifiedInfo.h"

#include "engine/random/IKavraRandomGenerator.h"
#include "items/AppearanceNames.h"
#include "items/ItemTypes.h"
#include "platform/ByteReader.h"
#include "platform/TextEncoding.h"

#include <numeric>
#include <utility>

namespace {

constexpr std::int32_t kTableCount = 6;
// Per table index: the category and how many of its kinds have an entry.
constexpr std::int32_t kTableCategory[kTableCount] = {Amulet, Drug, Card, Tag, Sukima, Orb};
constexpr std::int32_t kTableKinds[kTableCount] = {28, 24, 41, 22, 15, 99};
// Leads back from category to table, -1 for none, and has to agree with kTableCategory: Save
// writes the category from one, Load finds the table with the other.
constexpr std::int8_t kTableIndexOfCategory[MaxItem] = {-1, -1, 0, -1, 1, 2, 3, 4, 5, -1, -1, -1, -1, -1};

constexpr std::uint32_t kBlockHead = 8;
constexpr std::uint32_t kRecordHead = 12;

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    PutU16(out, value & 0xffff);
    PutU16(out, value >> 16);
}

} // namespace

void ShuffleShorts(std::uint16_t* values, std::size_t n, Kavra::Random::IKavraRandomGenerator& random)
{
    // Swaps a slot with itself or a later one. With n 4 and i 1, the remainder by 3 is 0 to 2 and
    // picks slot 1 to 3; testing i + 1 keeps n 0 from wrapping.
    for (std::size_t i = 0; i + 1 < n; ++i)
        std::swap(values[i], values[i + random.Next() % (n - i)]);
}

std::string CutShiftJis(const std::string& text, std::size_t maxBytes)
{
    // Moves on by whole characters, so the cut never splits a two-byte one: three of them with
    // maxBytes 5 give 4 bytes. A lead byte at the very end of the text is dropped.
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t step = platform::IsCp932LeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
        if (end + step > maxBytes || end + step > text.size())
            break;
        end += step;
    }
    return text.substr(0, end);
}

std::int32_t UnidentifiedInfo::TableIndex(std::int32_t category)
{
    return category >= 0 && category < MaxItem ? kTableIndexOfCategory[category] : -1;
}

void UnidentifiedInfo::Build()
{
    tables_ = std::make_unique<std::vector<Entry>[]>(kTableCount);
    for (std::int32_t t = 0; t < kTableCount; ++t) {
        // The list of appearance numbers is permuted, so two kinds of a table do not share one. It
        // has to be at least kTableKinds[t] long, as order[k] is read unchecked below.
        std::vector<std::uint16_t> order(AppearanceNames(t).size());
        std::iota(order.begin(), order.end(), std::uint16_t{0});
        if (random_)
            ShuffleShorts(order.data(), order.size(), *random_);
        auto& entries = tables_[static_cast<std::size_t>(t)];
        entries.assign(static_cast<std::size_t>(kTableKinds[t]), Entry{});
        for (std::size_t k = 0; k < entries.size(); ++k)
            entries[k].appearance = order[k];
    }
}

void UnidentifiedInfo::Reset()
{
    if (!tables_) {
        Build();
        return;
    }
    // Existing tables keep their appearances; flags and given names start over.
    for (std::int32_t t = 0; t < kTableCount; ++t)
        for (Entry& entry : tables_[static_cast<std::size_t>(t)]) {
            entry.flags = 0;
            entry.name.clear();
        }
}

UnidentifiedInfo::Entry* UnidentifiedInfo::Lookup(std::int32_t category, std::int32_t kind)
{
    const std::int32_t table = TableIndex(category);
    if (!tables_ || table < 0 || kind < 0 || kind >= kTableKinds[table])
        return nullptr;
    return &tables_[static_cast<std::size_t>(table)][static_cast<std::size_t>(kind)];
}

const UnidentifiedInfo::Entry* UnidentifiedInfo::Find(std::int32_t category, std::int32_t kind) const
{
    return const_cast<UnidentifiedInfo*>(this)->Lookup(category, kind);
}

bool UnidentifiedInfo::IdentifyKind(std::int32_t category, std::int32_t kind)
{
    Entry* entry = Lookup(category, kind);
    if (!entry)
        return false;
    entry->flags = static_cast<std::uint16_t>((entry->flags & ~(kForgotten | kShowAppearance)) | kIdentified);
    entry->name.clear();
    return true;
}

bool UnidentifiedInfo::IdentifyCategory(std::int32_t category)
{
    const std::int32_t table = TableIndex(category);
    if (!tables_ || table < 0)
        return false;
    for (std::int32_t kind = 0; kind < kTableKinds[table]; ++kind)
        IdentifyKind(category, kind);
    return true;
}

void UnidentifiedInfo::ForgetAll()
{
    const bool present = tables_ != nullptr;
    if (!present)
        Build();
    // Both cases hide the kinds, but EndRun undoes them differently: kinds in existing tables
    // return to their identified or unidentified state, while kinds in tables built here lose
    // kForgotten and are left identified.
    const std::uint16_t bits = present ? (kForgotten | kShowAppearance) : (kIdentified | kForgotten);
    for (std::int32_t t = 0; t < kTableCount; ++t)
        for (Entry& entry : tables_[static_cast<std::size_t>(t)])
            entry.flags |= bits;
}

void UnidentifiedInfo::EndRun()
{
    if (!tables_)
        return;
    for (std::int32_t t = 0; t < kTableCount; ++t)
        for (Entry& entry : tables_[static_cast<std::size_t>(t)]) {
            entry.flags &= static_cast<std::uint16_t>(~(kForgotten | kShowAppearance));
            if (entry.flags & kIdentified)
                entry.name.clear();
        }
}

void UnidentifiedInfo::SetGivenName(std::int32_t category, std::int32_t kind, const char* text)
{
    Entry* entry = Lookup(category, kind);
    if (!entry || !text || ((entry->flags & kIdentified) && !(entry->flags & kForgotten)))
        return;
    entry->name = CutShiftJis(text, kMaxNameBytes);
    // Without this the appearance would still win over the new name in GetAlias. An empty text
    // falls back to the appearance there.
    entry->flags &= static_cast<std::uint16_t>(~kShowAppearance);
}

// Null when the kind has no entry, is not hidden, or its appearance lies outside the list. A given
// name is returned as a pointer into the entry, which lasts until that name changes.
const char* UnidentifiedInfo::GetAlias(std::int32_t category, std::int32_t kind) const
{
    const Entry* entry = Find(category, kind);
    if (!entry || ((entry->flags & kIdentified) && !(entry->flags & kForgotten)))
        return nullptr;
    if ((entry->flags & kShowAppearance) || entry->name.empty()) {
        const auto names = AppearanceNames(TableIndex(category));
        return entry->appearance < names.size() ? names[entry->appearance] : nullptr;
    }
    return entry->name.c_str();
}

bool UnidentifiedInfo::IsHidden(std::int32_t category, std::int32_t kind) const
{
    const Entry* entry = Find(category, kind);
    return entry && (!(entry->flags & kIdentified) || (entry->flags & kForgotten));
}

// Must add up to what Save writes: a table of 22 kinds without names takes 8 + 22 * 12 = 272
// bytes.
std::uint32_t UnidentifiedInfo::GetSaveSize() const
{
    if (!tables_)
        return 0;
    std::uint32_t size = 0;
    for (std::int32_t t = 0; t < kTableCount; ++t) {
        size += kBlockHead;
        for (const Entry& entry : tables_[static_cast<std::size_t>(t)])
            size += kRecordHead + static_cast<std::uint32_t>(entry.name.size());
    }
    return size;
}

void UnidentifiedInfo::Save(std::vector<std::uint8_t>& out) const
{
    if (!tables_)
        return;
    for (std::int32_t t = 0; t < kTableCount; ++t) {
        const auto& entries = tables_[static_cast<std::size_t>(t)];
        std::uint32_t blockSize = kBlockHead;
        for (const Entry& entry : entries)
            blockSize += kRecordHead + static_cast<std::uint32_t>(entry.name.size());
        PutU32(out, blockSize);
        PutU16(out, static_cast<std::uint32_t>(entries.size()));
        PutU16(out, static_cast<std::uint32_t>(kTableCategory[t]));
        for (const Entry& entry : entries) {
            const auto length = static_cast<std::uint32_t>(entry.name.size());
            // The size counts head and name, and the offset runs from the record's start: a 6-byte
            // name gives size 18, length 6, offset 12. Without a name the offset is 0.
            PutU32(out, kRecordHead + length);
            PutU16(out, entry.appearance);
            PutU16(out, entry.flags);
            PutU16(out, length);
            PutU16(out, length ? kRecordHead : 0);
            out.insert(out.end(), entry.name.begin(), entry.name.end());
        }
    }
}

void UnidentifiedInfo::Load(const std::uint8_t* bytes, std::size_t size)
{
    Free();
    if (size == 0 || !bytes)
        return;
    // Kinds the bytes do not cover keep what Build gave them.
    Build();
    std::size_t at = 0;
    while (size - at >= kBlockHead) {
        platform::ByteReader head(bytes + at, size - at);
        const std::uint32_t blockSize = head.U32();
        const std::uint16_t savedKinds = head.U16();
        const std::uint16_t category = head.U16();
        // A smaller size could not even hold the head, and 0 would keep the loop at the same place
        // forever.
        if (blockSize < kBlockHead)
            break;
        // A block may not reach past the bytes given.
        const std::size_t blockBytes = std::min<std::size_t>(blockSize, size - at);
        const std::int32_t table = category < MaxItem ? TableIndex(category) : -1;
        if (table >= 0) {
            // Kinds past the table are not read: 30 saved for a table of 22 gives 22.
            const std::int32_t kinds = std::min<std::int32_t>(savedKinds, kTableKinds[table]);
            const std::size_t listLength = AppearanceNames(table).size();
            std::size_t record = kBlockHead;
            for (std::int32_t kind = 0; kind < kinds; ++kind) {
                platform::ByteReader in(bytes + at + record, blockBytes - record);
                const std::uint32_t recordSize = in.U32();
                const std::uint16_t appearance = in.U16();
                const std::uint16_t flags = in.U16();
                const std::uint16_t nameLength = in.U16();
                const std::uint16_t nameOffset = in.U16();
                // A broken record ends its block alone; the next block is found from the block
                // size.
                if (!in.Ok() || recordSize < kRecordHead || recordSize > blockBytes - record)
                    break;
                Entry& entry = tables_[static_cast<std::size_t>(table)][static_cast<std::size_t>(kind)];
                // A number outside the list is brought back by the remainder: 45 with 40 names
                // gives 5.
                entry.appearance = static_cast<std::uint16_t>(appearance < listLength ? appearance : appearance % listLength);
                entry.flags = flags & (kIdentified | kForgotten | kShowAppearance);
                entry.name.clear();
                // A name is loaded just for a hidden kind, as IdentifyKind and EndRun drop the
                // names of known ones.
                const bool hidden = !(entry.flags & kIdentified) || (entry.flags & kForgotten);
                // The name must lie inside its own record.
                if (hidden && nameLength && nameOffset && nameOffset <= recordSize &&
                    nameLength <= recordSize - nameOffset) {
                    const char* name = reinterpret_cast<const char*>(bytes + at + record + nameOffset);
                    entry.name = CutShiftJis(std::string(name, nameLength), kMaxNameBytes);
                }
                record += recordSize;
            }
        }
        at += blockBytes;
    }
}
