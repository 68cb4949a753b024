#pragma once
// The saved form of items: one record per item (a 36-byte head, the ability ids, the kind's
// extra record) and the record list in which the registry and storage save their items. Items
// name each other across the save only by serial: the position of an item in the list it was
// last written to or read from.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class Deserializer;
class IItemImpl;
class Serializer;

/// Byte offsets of the record head.
struct ItemRecordLayout {
    static constexpr std::size_t kHeadBytes = 36;
    static constexpr std::size_t kTotalSize = 0;
    static constexpr std::size_t kStatus = 4;
    static constexpr std::size_t kKind = 6;
    static constexpr std::size_t kCategory = 8;
    static constexpr std::size_t kAbilityCount = 9;
    static constexpr std::size_t kAbilityOffset = 10;
    static constexpr std::size_t kExtraOffset = 12;
    static constexpr std::size_t kExtraSize = 14;
    static constexpr std::size_t kDisguiseRank = 16;
    static constexpr std::size_t kDisguiseLevel = 18;
};

/// The bytes of one record as the list holds it; every field read stays inside it.
struct ItemRecordView {
    std::span<const std::uint8_t> bytes;

    std::uint16_t Status() const;
    std::int16_t Kind() const;
    std::uint8_t Category() const;
    std::int16_t DisguiseRank() const;
    std::int16_t DisguiseLevel() const;
    /// The ability ids that lie inside the record (at most 20).
    std::vector<std::int16_t> Abilities() const;
    /// The extra record cut to the record's end; empty without one.
    std::span<const std::uint8_t> Extra() const;
};

/// The full record size of an item (head, ids, extra record).
std::size_t ItemRecordSize(const IItemImpl& item);
/// Writes the record list of `items`, giving each the serial of its position.
void WriteItemRecordList(const std::vector<IItemImpl*>& items, Serializer& out);
/// Reads a record list and appends its items (holder None, serial = running index of the
/// record); records that cannot be made, are refused or cut short are skipped.
void ReadItemRecordList(Deserializer& in, std::vector<IItemImpl*>& items);
/// The same over the list's bytes (without its length word).
void ReadItemRecords(std::span<const std::uint8_t> bytes, std::vector<IItemImpl*>& items);
