/*
 * Reads items from an older save layout and hands them to the current classes.
 * ReadLegacyItemRecord recasts a fixed-size record as a current one for IItemImpl::ReadRecord, and
 * the container readers nest on top of it. These items are temporary: "all" lists every item made
 * from an entry, "top" just those directly inside a container, and the loaders copy what they keep
 * into the storage or the registry before DeleteLegacyItems frees the rest. Fields that are
 * dropped must still be read or skipped, since each position in the stream follows from the reads
 * before it.
 */
#include "items/LegacyItemRecords.h"

#include "app/Deserializer.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/CItem.h"
#include "items/CTrapImpl.h"
#include "items/IItemImpl.h"
#include "items/ItemRecords.h"
#include "items/StorageItemManager.h"
#include "items/UnidentifiedInfo.h"
#include "platform/ByteReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr std::size_t kEntryHeadBytes = 8; // category, an unread word
constexpr std::size_t kUnusedWord = 4;
// Containers at depth 0 to 15 have their entries read; one at depth 16 marks the stream failed,
// which bounds the recursion.
constexpr std::int32_t kMaxNesting = 16;
constexpr std::uint16_t kLegacyStatusMask = 0xef; // bit 0x10 was never assigned

// Where the fields of the 184-byte record lie.
constexpr std::size_t kSerialAt = 0, kCategoryAt = 4, kKindAt = 6, kStatusAt = 8, kAbilitiesAt = 48,
                      kNameAt = 88, kDisguiseAt = 152, kValueAt = 164;
constexpr std::size_t kLegacyAbilities = 20;

// Weapons, shields, money, tags and power items read the value themselves.
void KindOwnValue(IItemImpl* item, std::int32_t value) { item->ApplyLegacyValue(value); }

void SukimaValue(IItemImpl* item, std::int32_t value)
{
    if (item && item->GetCategory() == Sukima)
        item->SetDropValue(value); // a container's drop value is its places
}

void TrapValue(IItemImpl* item, std::int32_t value)
{
    if (auto* trap = dynamic_cast<CTrapImpl*>(item))
        trap->revealed = static_cast<std::uint8_t>(value & 0xff);
}

std::array<LegacyKindValueRule, MaxItem>& Rules()
{
    static std::array<LegacyKindValueRule, MaxItem> rules = [] {
        std::array<LegacyKindValueRule, MaxItem> table{};
        table[Weapon] = KindOwnValue;
        table[Shield] = KindOwnValue;
        table[Other] = KindOwnValue; // the money kinds; other goods keep nothing
        table[Power] = KindOwnValue;
        table[Tag] = KindOwnValue;
        table[Sukima] = SukimaValue;
        table[Trap] = TrapValue;
        return table;
    }();
    return rules;
}

void LegacyItemRecordsPut16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t value)
{
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

IItemImpl* LegacyItemRecordsGoldOrb()
{
    IItemImpl* item = CreateItemImpl(kOtherGoldOrb, Other);
    if (item && item->Init(kOtherGoldOrb, Other))
        return item;
    delete item;
    return nullptr;
}

// Puts in as many items as the container has free places and sets their holder. Items that do not
// fit are still in the caller's lists, so they are freed with the others. A null container, or one
// without a contents list, takes nothing.
void PutIntoContainer(IItemImpl* container, const std::vector<IItemImpl*>& top)
{
    IItemImpl* sukima = container;
    if (!sukima || !sukima->Contents())
        return;
    for (IItemImpl* item : top)
        if (sukima->FreePlaces() > 0) {
            sukima->Contents()->push_back(item);
            item->SetHolder(eItemHolder::Sukima, sukima);
            item->UpdateDisplayName();
        }
    sukima->UpdateDisplayName();
}

// Reads one entry's record (container or plain) and returns its item; all and top as above.
IItemImpl* ReadEntryRecord(Deserializer& in, std::int32_t category, std::vector<IItemImpl*>& all,
                           std::vector<IItemImpl*>& top, std::int32_t depth)
{
    if (category == Sukima)
        return ReadLegacyContainerRecord(in, all, top, depth);
    IItemImpl* item = ReadLegacyItemRecord(in);
    if (item)
        all.push_back(item);
    return item;
}

} // namespace

LegacyKindValueRule LegacyKindValueRuleOf(std::int32_t category)
{
    return category >= 0 && category < MaxItem ? Rules()[static_cast<std::size_t>(category)] : nullptr;
}

void SetLegacyKindValueRule(std::int32_t category, LegacyKindValueRule rule)
{
    if (category >= 0 && category < MaxItem)
        Rules()[static_cast<std::size_t>(category)] = rule;
}

// Gives the length up to the zero byte or the field's end without cutting a two-byte character.
// The bytes 82 A0 82 A2 82 in a 5-byte field give 4: the last lead byte would need a sixth byte.
std::size_t LegacyNameLength(const std::uint8_t* name, std::size_t field)
{
    std::size_t at = 0;
    while (at < field && name[at]) {
        const std::uint8_t lead = name[at];
        const std::size_t width = (lead >= 0x81 && lead <= 0x9f) || (lead >= 0xe0 && lead <= 0xfc) ? 2 : 1;
        if (at + width > field)
            break;
        at += width;
    }
    return at;
}

IItemImpl* ReadLegacyItemRecord(Deserializer& in)
{
    std::array<std::uint8_t, kLegacyItemRecordBytes> bytes{};
    in.ReadByteArray(bytes.data(), bytes.size());
    if (in.Failed())
        return nullptr;
    platform::ByteReader field(bytes.data(), bytes.size());
    const auto at = [&](std::size_t offset) -> platform::ByteReader& {
        field.Seek(offset);
        return field;
    };
    const std::int32_t serial = at(kSerialAt).I32();
    const std::uint16_t category = at(kCategoryAt).U16();
    const std::int16_t kind = at(kKindAt).I16();
    const std::uint16_t status = at(kStatusAt).U16() & kLegacyStatusMask;
    // The whole record has been taken from the stream by now, so a refused category or kind costs
    // just this item and the next read starts in the right place.
    if (category >= MaxItem || kind < 0 || kind >= GetKindCount(category))
        return nullptr;

    // The old fields become a current record in memory, read as any other.
    std::vector<std::int16_t> ids;
    // Placing the reader here lets the loop read 20 consecutive ids, bytes 48 to 87. Ids outside
    // the known range are dropped and the others close up.
    at(kAbilitiesAt);
    for (std::size_t n = 0; n < kLegacyAbilities; ++n) {
        const std::int16_t id = field.I16();
        if (id >= 0 && id < kAbilityCount)
            ids.push_back(id);
    }
    std::vector<std::uint8_t> record(ItemRecordLayout::kHeadBytes + 2 * ids.size(), 0);
    // One byte is enough for the size: it is at most 36 + 2 * 20 = 76.
    record[ItemRecordLayout::kTotalSize] = static_cast<std::uint8_t>(record.size());
    LegacyItemRecordsPut16(record, ItemRecordLayout::kStatus, status);
    LegacyItemRecordsPut16(record, ItemRecordLayout::kKind, static_cast<std::uint16_t>(kind));
    record[ItemRecordLayout::kCategory] = static_cast<std::uint8_t>(category);
    record[ItemRecordLayout::kAbilityCount] = static_cast<std::uint8_t>(ids.size());
    LegacyItemRecordsPut16(record, ItemRecordLayout::kAbilityOffset, ids.empty() ? 0 : ItemRecordLayout::kHeadBytes);
    LegacyItemRecordsPut16(record, ItemRecordLayout::kDisguiseRank, at(kDisguiseAt).U16());
    LegacyItemRecordsPut16(record, ItemRecordLayout::kDisguiseLevel, field.U16());
    for (std::size_t n = 0; n < ids.size(); ++n)
        LegacyItemRecordsPut16(record, ItemRecordLayout::kHeadBytes + 2 * n, static_cast<std::uint16_t>(ids[n]));

    std::unique_ptr<IItemImpl> item(CreateItemImpl(kind, category));
    if (!item || !item->Init(kind, category) || !IItemImpl::ReadRecord(item.get(), ItemRecordView{record}))
        return nullptr;
    if (LegacyKindValueRule rule = LegacyKindValueRuleOf(category))
        rule(item.get(), at(kValueAt).I32());
    const std::size_t nameLength = LegacyNameLength(bytes.data() + kNameAt, kLegacyNameField);
    if (nameLength) {
        const std::string name(reinterpret_cast<const char*>(bytes.data() + kNameAt), nameLength);
        item->SetGivenName(name.c_str());
    }
    item->UpdateAbilityCapacity();
    // An item that fails Validate is freed by the unique_ptr, and a gold orb takes over its
    // serial, so a reference by serial still meets an item.
    IItemImpl* result = item->Validate() ? item.release() : LegacyItemRecordsGoldOrb();
    if (result)
        result->SetSerial(serial);
    return result;
}

// Reads the container's record, the entry count and the entries. The entries are read even when
// the container itself could not be made, because they lie in the stream anyway; their items then
// stay in both lists without a holder.
IItemImpl* ReadLegacyContainerRecord(Deserializer& in, std::vector<IItemImpl*>& all, std::vector<IItemImpl*>& top,
                                     std::int32_t depth)
{
    IItemImpl* container = ReadLegacyItemRecord(in);
    if (container)
        all.push_back(container);
    const std::uint32_t count = in.ReadCount(kEntryHeadBytes + kLegacyItemRecordBytes);
    if (depth >= kMaxNesting) {
        in.MarkFailed();
        return container;
    }
    std::vector<IItemImpl*> contents;
    ReadLegacyContainerEntries(in, count, all, contents, depth + 1);
    PutIntoContainer(container, contents);
    top.insert(top.end(), contents.begin(), contents.end());
    return container;
}

void ReadLegacyContainerEntries(Deserializer& in, std::uint32_t count, std::vector<IItemImpl*>& all,
                                std::vector<IItemImpl*>& top, std::int32_t depth)
{
    for (std::uint32_t n = 0; n < count && !in.Failed(); ++n) {
        const std::int32_t category = in.ReadInt();
        in.Skip(kUnusedWord);
        // The inner list names the contents of a nested container. They are already in "all", so
        // "top" gets the container alone.
        std::vector<IItemImpl*> inner;
        if (IItemImpl* item = ReadEntryRecord(in, category, all, inner, depth))
            top.push_back(item);
    }
}

// Detaches everything inside a container, down through nested ones, without deleting anything. The
// list is swapped out first, so the container is already empty while its former contents are being
// changed.
void EmptyContainerDeep(IItemImpl* item)
{
    std::vector<IItemImpl*>* contents = item ? item->Contents() : nullptr;
    if (!contents)
        return;
    std::vector<IItemImpl*> inside;
    inside.swap(*contents);
    for (auto at = inside.rbegin(); at != inside.rend(); ++at) {
        (*at)->SetHolder(eItemHolder::None, nullptr);
        EmptyContainerDeep(*at);
    }
    item->UpdateDisplayName();
}

// Empties all containers while every item still exists, and only then deletes. The list must name
// each item exactly once, contents included, as the readers' "all" does; with "top" the items in
// nested containers would be left over.
void DeleteLegacyItems(std::vector<IItemImpl*>& items)
{
    for (IItemImpl* item : items)
        EmptyContainerDeep(item);
    for (IItemImpl* item : items) {
        item->SetHolder(eItemHolder::None, nullptr);
        delete item;
    }
    items.clear();
}

// Rebuilds the storage from the old layout: 2560 stack slots that name items by index, the item
// list, then seven partner slots. Clear runs first, so a stream that fails part way leaves just
// the items added up to then.
void StorageItemManager::LoadLegacy(Deserializer& in)
{
    constexpr std::size_t kStackEntries = 2560;
    constexpr std::size_t kPartnerEntries = 7;
    Clear();
    in.Skip(kUnusedWord);
    std::vector<std::pair<std::int32_t, std::int32_t>> stacks; // item index, count
    for (std::size_t n = 0; n < kStackEntries && !in.Failed(); ++n) {
        const std::int32_t index = in.ReadInt();
        const std::int16_t count = in.ReadShort();
        in.Skip(2);
        if (index >= 0 && count > 0)
            stacks.emplace_back(index, count);
    }
    in.Skip(kUnusedWord);
    const std::uint32_t items = in.ReadCount(kEntryHeadBytes + kLegacyItemRecordBytes);
    std::int32_t index = 0;
    for (std::uint32_t n = 0; n < items && !in.Failed(); ++n) {
        const std::int32_t category = in.ReadInt();
        const std::int32_t value = in.ReadInt();
        std::vector<IItemImpl*> all, top;
        IItemImpl* item = ReadEntryRecord(in, category, all, top, 0);
        const auto stack = std::find_if(stacks.begin(), stacks.end(), [&](const auto& entry) { return entry.first == index; });
        // Indices count nested items as well: a container at index 5 with two items takes up 5 to
        // 7, and the next entry is 8. An entry that gave no item still takes one.
        index += static_cast<std::int32_t>(std::max<std::size_t>(all.size(), 1));
        // Only items that a stack slot names are kept. The copy just added stands for one of the
        // stack, hence the - 1: a datum at 1 with a stack of 5 ends at 5.
        if (item && stack != stacks.end() && value >= 0 && category >= 0)
            if (StorageDatum* datum = AddCopy(item))
                datum->count = std::min(datum->count + stack->second - 1, kMaxStackCount);
        DeleteLegacyItems(all);
    }
    in.Skip(kUnusedWord);
    // All seven slots are read even if fewer are kept, and each amulet read is a temporary that is
    // freed at the end of its round.
    for (std::size_t n = 0; n < kPartnerEntries && !in.Failed(); ++n) {
        const std::int32_t a = in.ReadInt();
        const std::int32_t b = in.ReadInt();
        std::unique_ptr<IItemImpl> amulet(ReadLegacyItemRecord(in));
        if (n < static_cast<std::size_t>(kPartnerKeys) && a >= 0 && b >= 0 && amulet)
            KeepAmuletCopy(static_cast<std::int32_t>(n), amulet.get());
    }
}

// Rewrites the old name table as the identification block: per category an 8-byte head (total
// size, kind count, category), then per kind an entry of 12 bytes plus its name. Every old entry
// is read, but weapons, shields, amulets from kind 28 and orbs from kind 99 are dropped.
std::vector<std::uint8_t> ConvertLegacyNames(Deserializer& in)
{
    struct Table {
        std::int32_t legacyKinds; // entries in the old file
        std::int32_t category;    // -1: read and dropped
        std::int32_t kinds;       // kinds with an identification entry
    };
    // The old order: weapons, shields, amulets, cards, drugs, tags, containers, orbs.
    constexpr Table kTables[] = {{28, -1, 0}, {25, -1, 0}, {58, Amulet, 28}, {41, Card, 41},
                                 {24, Drug, 24}, {22, Tag, 22}, {15, Sukima, 15}, {203, Orb, 99}};
    // The current block keeps the identification order: amulets, drugs, cards, tags, containers, orbs.
    constexpr std::int32_t kOrder[] = {Amulet, Drug, Card, Tag, Sukima, Orb};
    constexpr std::size_t kEntryBytes = 38;
    std::array<std::vector<std::uint8_t>, MaxItem> blocks;
    for (const Table& table : kTables) {
        std::vector<std::uint8_t>& block = blocks[static_cast<std::size_t>(std::max(table.category, 0))];
        if (table.category >= 0)
            block.assign(8, 0);
        for (std::int32_t kind = 0; kind < table.legacyKinds; ++kind) {
            std::array<std::uint8_t, kEntryBytes> entry{};
            in.ReadByteArray(entry.data(), entry.size());
            if (table.category < 0 || kind >= table.kinds)
                continue;
            std::size_t length = LegacyNameLength(entry.data() + 4, kLegacyKindNameField);
            // A name over the limit is dropped whole, not cut. The entry's size is stored in one
            // byte below, so the limit must stay at 243 or less.
            if (length > kLegacyKindNameLimit)
                length = 0;
            // Old byte 2 is inverted: zero sets flag 1, while a non-zero byte 3 sets flag 2. Bytes
            // 0 and 1 in these places thus give 3.
            const std::uint16_t flags = static_cast<std::uint16_t>((entry[2] == 0 ? 1 : 0) | (entry[3] != 0 ? 2 : 0));
            const std::size_t at = block.size();
            block.resize(at + 12 + length, 0);
            // A 10-byte name makes an entry of 22 bytes with the name at offset 12; without a name
            // the stored offset is 0.
            block[at] = static_cast<std::uint8_t>(12 + length);
            block[at + 4] = entry[0];
            block[at + 5] = entry[1];
            LegacyItemRecordsPut16(block, at + 6, flags);
            LegacyItemRecordsPut16(block, at + 8, static_cast<std::uint16_t>(length));
            LegacyItemRecordsPut16(block, at + 10, length ? 12 : 0);
            std::memcpy(block.data() + at + 12, entry.data() + 4, length);
        }
        if (table.category >= 0) {
            const auto size = static_cast<std::uint32_t>(block.size());
            for (int b = 0; b < 4; ++b)
                block[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(size >> (8 * b));
            LegacyItemRecordsPut16(block, 4, static_cast<std::uint16_t>(table.kinds));
            LegacyItemRecordsPut16(block, 6, static_cast<std::uint16_t>(table.category));
        }
    }
    std::vector<std::uint8_t> out;
    for (std::int32_t category : kOrder)
        out.insert(out.end(), blocks[static_cast<std::size_t>(category)].begin(), blocks[static_cast<std::size_t>(category)].end());
    return out;
}

void LoadLegacyIdentification(Deserializer& in, UnidentifiedInfo& identification)
{
    const std::vector<std::uint8_t> block = ConvertLegacyNames(in);
    if (!in.Failed())
        identification.Load(block.data(), block.size());
}

namespace {

// A registered copy of a temporary item, with copies of its contents.
IItemImpl* RegisteredCopy(CDungeonItemManager& registry, const IItemImpl* model)
{
    if (!model)
        return nullptr;
    IItemImpl* copy = registry.CreateItem(model->GetCategory(), model->GetKind());
    if (!copy->CopyFrom(model)) {
        registry.DestroyItem(copy, false);
        return nullptr;
    }
    if (const std::vector<IItemImpl*>* contents = model->Contents())
        registry.CreateContentsFrom(copy, *contents);
    return copy;
}

// Turns the saved equipped bit into real equipping. The bit is cleared first, so Equip starts from
// an item not marked as worn. The player equips weapons, shields and amulets below kind 28, a
// friend just amulets from 28 on, and their other items lose the mark. Any other actor simply gets
// the bit back.
void ReequipLegacy(CActor& actor, IItemImpl* item)
{
    if (!item->HasStatus(kItemEquipped))
        return;
    item->ClearStatus(kItemEquipped);
    const bool partnerAmulet = item->GetCategory() == Amulet && item->GetKind() >= 28;
    if (actor.status.category == kActorPlayer) {
        if (item->GetCategory() == Weapon || item->GetCategory() == Shield || (item->GetCategory() == Amulet && !partnerAmulet))
            item->Equip();
    } else if (actor.status.category == kActorFriend) {
        if (partnerAmulet)
            item->Equip();
    } else {
        item->SetStatus(kItemEquipped);
    }
}

} // namespace

// Refills a floor whose objects already exist: the stream holds an entry per floor item and a
// container record per actor, both in the order of the object lists, then loose items, kept
// entries and names. Without a registry nothing is read.
void LoadLegacyFloorItems(Deserializer& in, CGameObjManager& objects)
{
    CDungeonItemManager* registry = ItemRegistry();
    if (!registry)
        return;
    registry->DestroyKeptItems();
    registry->PurgeDetached();
    in.Skip(kUnusedWord);
    for (IGameObj* object = objects.First(kGameObjItem); object && !in.Failed();) {
        // The next object is fetched first because this one is retired below when no copy could be
        // made for it.
        IGameObj* next = CGameObjManager::Next(object);
        const std::int32_t category = in.ReadInt();
        in.Skip(kUnusedWord);
        std::vector<IItemImpl*> all, top;
        IItemImpl* copy = RegisteredCopy(*registry, ReadEntryRecord(in, category, all, top, 0));
        if (auto* floorItem = dynamic_cast<CItem*>(object); floorItem && copy)
            floorItem->SetItem(copy);
        else if (CDungeonMap* map = objects.GetMap())
            map->RetireObject(object);
        else
            objects.Retire(object);
        DeleteLegacyItems(all);
        object = next;
    }
    for (IGameObj* object = objects.First(kGameObjActor); object && !in.Failed(); object = CGameObjManager::Next(object)) {
        std::vector<IItemImpl*> all, top;
        // An actor's items come as a container record: "top" holds its direct contents, and the
        // container item itself is never copied. The record is read before the cast so that the
        // next object's record starts in the right place.
        ReadLegacyContainerRecord(in, all, top);
        if (auto* actor = dynamic_cast<CActor*>(object)) {
            CInventory& inventory = InventoryOf(*actor);
            for (IItemImpl* model : top) {
                // Checking for room before copying keeps copies that no inventory would hold out
                // of the registry.
                if (inventory.Count() >= static_cast<std::int32_t>(CInventory::kMaxItems))
                    break;
                if (IItemImpl* copy = RegisteredCopy(*registry, model)) {
                    inventory.Add(copy);
                    ReequipLegacy(*actor, copy);
                }
            }
        }
        DeleteLegacyItems(all);
    }
    // Each loose copy with the serial its record carried (the copy has the registry's own).
    std::vector<std::pair<IItemImpl*, std::int32_t>> loose;
    const std::uint32_t count = in.ReadCount(kEntryHeadBytes + kLegacyItemRecordBytes);
    for (std::uint32_t n = 0; n < count && !in.Failed(); ++n) {
        const std::int32_t category = in.ReadInt();
        in.Skip(kUnusedWord);
        std::vector<IItemImpl*> all, top;
        const IItemImpl* model = ReadEntryRecord(in, category, all, top, 0);
        // The model's serial must be noted now, since DeleteLegacyItems frees the model next.
        if (IItemImpl* copy = RegisteredCopy(*registry, model))
            loose.emplace_back(copy, model->GetSerial());
        DeleteLegacyItems(all);
    }
    // A loose item meets its kept entry by the serial its record carries at offset 0.
    const std::uint32_t kept = in.ReadCount(8);
    for (std::uint32_t n = 0; n < kept; ++n) {
        const std::int32_t serial = in.ReadInt();
        const std::int32_t key = in.ReadInt();
        if (serial < 0 || key < 0)
            continue;
        const auto at = std::find_if(loose.begin(), loose.end(), [&](const auto& entry) { return entry.second == serial; });
        if (at == loose.end())
            continue;
        // A matched copy leaves the loose list, so a second entry with the same serial cannot keep
        // the same item twice.
        registry->KeepAside(at->first, key);
        loose.erase(at);
    }
    in.Skip(kUnusedWord);
    // The display names are renewed after this step because an item shows different texts while it
    // is unidentified.
    LoadLegacyIdentification(in, registry->Identification());
    for (IItemImpl* item : registry->Items())
        item->UpdateDisplayName();
}
