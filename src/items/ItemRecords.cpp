/*
 * Turns items into byte records and back. WriteItemRecordList numbers the items, sums their sizes,
 * then lets WriteRecord fill head and ability ids while the item writes its own extra bytes behind
 * them. ReadItemRecords cuts the list at each record's stated size, and ReadOne builds an item
 * from each piece: create, Init, ReadRecord, extra record, capacity, Validate. Numbers are
 * little-endian, and U16 and U32 yield 0 beyond the record, which for an offset means that the
 * part is absent.
 */
#include "items/ItemRecords.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "items/IItemImpl.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using L = ItemRecordLayout;

std::uint16_t U16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return at + 2 <= bytes.size() ? static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8) : 0;
}

std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return at + 4 <= bytes.size() ? static_cast<std::uint32_t>(U16(bytes, at)) | static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16 : 0;
}

void ItemRecordsPut16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t value)
{
    ItemRecordsPut16(at, static_cast<std::uint16_t>(value));
    ItemRecordsPut16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

// A record that fails validation is kept as a gold orb, so that the serials after it still
// name the right records.
IItemImpl* ItemRecordsGoldOrb()
{
    IItemImpl* item = CreateItemImpl(kOtherGoldOrb, Other);
    if (item && item->Init(kOtherGoldOrb, Other))
        return item;
    delete item;
    return nullptr;
}

// Makes the item of one record; null when the record is skipped.
IItemImpl* ReadOne(const ItemRecordView& record)
{
    // The unique_ptr frees the item on every path but a successful Validate. An item that fails
    // Validate is replaced by the gold orb, while a refused extra record yields null and drops the
    // record.
    std::unique_ptr<IItemImpl> item(CreateItemImpl(record.Kind(), record.Category()));
    if (!item)
        return nullptr;
    item->Init(record.Kind(), record.Category());
    IItemImpl::ReadRecord(item.get(), record);
    if (U16(record.bytes, L::kExtraOffset) != 0) {
        const std::span<const std::uint8_t> stored = record.Extra();
        const std::size_t expected = item->GetExtraRecordSize();
        // The buffer covers the larger of the expected and stored sizes, with zeros behind the
        // stored bytes: 4 stored of 10 expected gives 4 saved bytes and 6 zeros. The size is
        // passed in 16 bits, hence the cap.
        std::vector<std::uint8_t> buffer(std::max(expected, stored.size()));
        if (!stored.empty())
            std::memcpy(buffer.data(), stored.data(), stored.size());
        const std::size_t size = std::min<std::size_t>(std::max(expected, stored.size()), 0xffff);
        if (!item->ReadExtraRecord(buffer.data(), static_cast<std::uint16_t>(size)))
            return nullptr;
    }
    item->UpdateAbilityCapacity();
    if (item->Validate())
        return item.release();
    return ItemRecordsGoldOrb();
}

} // namespace

std::uint16_t ItemRecordView::Status() const { return U16(bytes, L::kStatus); }
std::int16_t ItemRecordView::Kind() const { return static_cast<std::int16_t>(U16(bytes, L::kKind)); }
std::uint8_t ItemRecordView::Category() const { return bytes.size() > L::kCategory ? bytes[L::kCategory] : 0; }
std::int16_t ItemRecordView::DisguiseRank() const { return static_cast<std::int16_t>(U16(bytes, L::kDisguiseRank)); }
std::int16_t ItemRecordView::DisguiseLevel() const { return static_cast<std::int16_t>(U16(bytes, L::kDisguiseLevel)); }

std::vector<std::int16_t> ItemRecordView::Abilities() const
{
    std::vector<std::int16_t> ids;
    const std::size_t offset = U16(bytes, L::kAbilityOffset);
    const std::size_t count = bytes.size() > L::kAbilityCount ? bytes[L::kAbilityCount] : 0;
    if (offset == 0)
        return ids;
    // Ids stop at the record's end or at kMaxAbilityCapacity, so a count byte of 200 yields at
    // most 20 ids.
    for (std::size_t n = 0; n < count && ids.size() < static_cast<std::size_t>(kMaxAbilityCapacity); ++n) {
        const std::size_t at = offset + 2 * n;
        if (at + 2 > bytes.size())
            break;
        ids.push_back(static_cast<std::int16_t>(U16(bytes, at)));
    }
    return ids;
}

std::span<const std::uint8_t> ItemRecordView::Extra() const
{
    const std::size_t offset = U16(bytes, L::kExtraOffset);
    const std::size_t size = U16(bytes, L::kExtraSize);
    // An offset past the record gives an empty span. Otherwise the size is cut: offset 40 and size
    // 20 in a 50-byte record give 10 bytes.
    if (offset == 0 || offset >= bytes.size())
        return {};
    return bytes.subspan(offset, std::min(size, bytes.size() - offset));
}

std::size_t ItemRecordSize(const IItemImpl& item)
{
    return L::kHeadBytes + 2 * item.GetAbilities().size() + item.GetExtraRecordSize();
}

// Fills only head and ids; the returned size tells the caller how many extra bytes are still to be
// written at the record's end. With 3 abilities and 10 extra bytes, idsEnd is 36 + 6 = 42, the
// total 52 and the extra offset 42. The destination must hold ItemRecordSize bytes.
std::uint16_t IItemImpl::WriteRecord(std::uint8_t* destination, const IItemImpl* item)
{
    const std::vector<std::int16_t>& ids = item->GetAbilities();
    const std::uint16_t extra = item->GetExtraRecordSize();
    const std::size_t idsEnd = L::kHeadBytes + 2 * ids.size();
    // Clearing first gives the head bytes that no field covers a fixed value of 0.
    std::memset(destination, 0, L::kHeadBytes);
    Put32(destination + L::kTotalSize, static_cast<std::uint32_t>(idsEnd + extra));
    ItemRecordsPut16(destination + L::kStatus, item->GetStatus());
    ItemRecordsPut16(destination + L::kKind, static_cast<std::uint16_t>(item->GetKind()));
    destination[L::kCategory] = static_cast<std::uint8_t>(item->GetCategory());
    destination[L::kAbilityCount] = static_cast<std::uint8_t>(ids.size());
    ItemRecordsPut16(destination + L::kAbilityOffset, ids.empty() ? 0 : static_cast<std::uint16_t>(L::kHeadBytes));
    ItemRecordsPut16(destination + L::kExtraOffset, extra ? static_cast<std::uint16_t>(idsEnd) : 0);
    ItemRecordsPut16(destination + L::kExtraSize, extra);
    ItemRecordsPut16(destination + L::kDisguiseRank, static_cast<std::uint16_t>(item->GetDisguiseRank()));
    ItemRecordsPut16(destination + L::kDisguiseLevel, static_cast<std::uint16_t>(item->GetDisguiseLevel()));
    for (std::size_t n = 0; n < ids.size(); ++n)
        ItemRecordsPut16(destination + L::kHeadBytes + 2 * n, static_cast<std::uint16_t>(ids[n]));
    return extra;
}

bool IItemImpl::ReadRecord(IItemImpl* item, const ItemRecordView& record)
{
    if (!item)
        return false;
    item->category_ = static_cast<std::int16_t>(record.Category());
    item->kind_ = record.Kind();
    item->status_ = record.Status();
    item->SetDisguise(record.DisguiseRank(), record.DisguiseLevel());
    item->abilities_ = record.Abilities();
    item->BindFixedAbilities();
    item->UpdateDisplayName();
    return true;
}

void WriteItemRecordList(const std::vector<IItemImpl*>& items, Serializer& out)
{
    std::size_t total = 0;
    // All serials are set before any record is written, so an extra record that names another item
    // by serial finds the new number. An item's size must not change between this pass and the
    // writing pass, or the records would no longer fit the buffer.
    for (std::size_t n = 0; n < items.size(); ++n) {
        items[n]->SetSerial(static_cast<std::int32_t>(n));
        total += ItemRecordSize(*items[n]);
    }
    out.WriteDword(static_cast<std::uint32_t>(total));
    if (total == 0)
        return;
    std::vector<std::uint8_t> bytes(total);
    std::size_t at = 0;
    for (IItemImpl* item : items) {
        const std::size_t size = ItemRecordSize(*item);
        const std::uint16_t extra = IItemImpl::WriteRecord(bytes.data() + at, item);
        if (extra)
            item->WriteExtraRecord(bytes.data() + at + size - extra, extra);
        at += size;
    }
    out.WriteByteArray(bytes.data(), bytes.size());
}

void ReadItemRecords(std::span<const std::uint8_t> bytes, std::vector<IItemImpl*>& items)
{
    std::size_t at = 0;
    // The check of total against what is left keeps "at" within the list, so the subtraction
    // cannot wrap. A total below the head size ends the loop, which would otherwise stand still on
    // a 0.
    for (std::int32_t index = 0; bytes.size() - at >= L::kHeadBytes; ++index) {
        const std::uint32_t total = U32(bytes, at);
        if (total < L::kHeadBytes || total > bytes.size() - at)
            break;
        const ItemRecordView record{bytes.subspan(at, total)};
        at += total;
        IItemImpl* item = ReadOne(record);
        // A skipped record still uses up its index, so the items after it keep the serials under
        // which they were saved.
        if (!item)
            continue;
        item->SetSerial(index);
        item->SetHolder(eItemHolder::None, nullptr);
        items.push_back(item);
    }
}

void ReadItemRecordList(Deserializer& in, std::vector<IItemImpl*>& items)
{
    const std::uint32_t stated = in.ReadDword(); // read before asking what remains
    // The cut to what remains keeps a wrong length word from asking for a buffer larger than the
    // input.
    const std::size_t length = std::min<std::size_t>(stated, in.Remaining());
    if (length == 0)
        return;
    std::vector<std::uint8_t> bytes(length);
    in.ReadByteArray(bytes.data(), length);
    ReadItemRecords(bytes, items);
}
