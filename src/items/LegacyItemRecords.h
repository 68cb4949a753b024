#pragma once
// Readers of the item blocks of old saves (format versions up to 0x10000): the 184-byte item
// record, container records with their contents, the old storage block, the floor's item block
// and the old identification tables. Every item they read is a temporary, unregistered one;
// the callers make registered or stored copies and delete the temporaries.

#include <cstddef>
#include <cstdint>
#include <vector>

class CGameObjManager;
class Deserializer;
class IItemImpl;
class UnidentifiedInfo;

inline constexpr std::size_t kLegacyItemRecordBytes = 184;
inline constexpr std::size_t kLegacyNameField = 64;
inline constexpr std::size_t kLegacyKindNameField = 34;
/// A name of the old identification tables longer than this counts as empty.
inline constexpr std::size_t kLegacyKindNameLimit = 32;

/// Applies an old record's kind value V to an item of one category (rank, level and correction,
/// uses, places, amounts, the trap's revealed mark).
using LegacyKindValueRule = void (*)(IItemImpl* item, std::int32_t value);
/// The rule of a category; null where the category keeps nothing in V.
LegacyKindValueRule LegacyKindValueRuleOf(std::int32_t category);
/// Installs a category's rule (the families that keep their state in V).
void SetLegacyKindValueRule(std::int32_t category, LegacyKindValueRule rule);

/// Bytes of a zero-terminated Shift-JIS name within a field of `field` bytes, stepping whole
/// characters; a two-byte character cut by the field's end is left out.
std::size_t LegacyNameLength(const std::uint8_t* name, std::size_t field);
/// Reads one 184-byte record into a new unregistered item (serial from the record); null when
/// the record names no valid kind. A record that fails validation gives a gold orb.
IItemImpl* ReadLegacyItemRecord(Deserializer& in);
/// Reads a container record: its item, then its entries. Every item read (contents at all depths
/// included, in reading order) goes to `all`, the top-level contents to `top`; a container takes
/// its top-level contents while it has places. Returns the container's own item (may be null).
IItemImpl* ReadLegacyContainerRecord(Deserializer& in, std::vector<IItemImpl*>& all, std::vector<IItemImpl*>& top,
                                     std::int32_t depth = 0);
/// Reads `count` entries (category, an unread word, a record) of a container record.
void ReadLegacyContainerEntries(Deserializer& in, std::uint32_t count, std::vector<IItemImpl*>& all,
                                std::vector<IItemImpl*>& top, std::int32_t depth);
/// Takes a container's contents out from the last to the first, emptying each the same way.
void EmptyContainerDeep(IItemImpl* item);
/// Empties and deletes temporary items.
void DeleteLegacyItems(std::vector<IItemImpl*>& items);
/// Converts the eight old identification tables into the current identification block.
std::vector<std::uint8_t> ConvertLegacyNames(Deserializer& in);
/// Reads the old identification tables into the identification state.
void LoadLegacyIdentification(Deserializer& in, UnidentifiedInfo& identification);
/// Reads the old floor item block into the registry: the items of the floor's item objects,
/// the actors' inventories, the loose items, the kept list and the identification tables.
void LoadLegacyFloorItems(Deserializer& in, CGameObjManager& objects);
