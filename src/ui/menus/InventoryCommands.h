#pragma once
// The commands the item screen's command window offers for one item outside a sub-list: the
// item's own commands by category and kind, then the commands of where it is listed (pick up
// in the underfoot list, take out and put down, swap with the item underfoot, put into a
// container). The screen reads the facts from the item and the leader.

#include "engine/graphics/KaRectF.h"

#include <array>
#include <cstdint>
#include <vector>

namespace InventoryCommands {

enum Command : std::uint8_t {
    Equip = 0, TakeOff = 1, Eat = 2, Drink = 3, Use = 4, Open = 5, PutInto = 6, TakeOut = 7, PutTag = 8,
    Throw = 9, SetOffTrap = 10, PickUp = 11, PutDown = 12, Swap = 13,
};

/// Each command's picture on the UI sheet, by command number.
inline constexpr std::array<Kavra::Graphics::KaRectF, 14> kCommandPictures{{
    {208, 396, 312, 424}, {338, 226, 442, 254}, {104, 480, 208, 508}, {208, 480, 312, 508}, {104, 452, 208, 480},
    {104, 396, 208, 424}, {104, 424, 208, 452}, {208, 424, 312, 452}, {332, 28, 392, 56}, {0, 480, 104, 508},
    {332, 0, 392, 28}, {0, 452, 104, 480}, {312, 396, 416, 424}, {208, 452, 312, 480},
}};

/// The container kinds' flags.
enum SukimaFlags : std::uint32_t { SukimaUse = 0x1, SukimaInsert = 0x2, SukimaRetrieve = 0x4 };

/// What the command window needs to know of the item.
struct ItemFacts {
    std::int32_t category = 0; ///< eItemCategory
    std::int32_t kind = 0;
    bool inInventory = true;   ///< listed by an actor (not lying on the floor, not in a container)
    bool onFloor = false;      ///< lying on the floor (not carried, not in a container)
    bool equipped = false;
    std::uint32_t sukimaFlags = 0; ///< of a container's kind
    bool partnerPresent = false;   ///< a partner card's partner is in the party (and able, for Riduzi)
};

/// Where the item is listed and what is around it.
struct ListFacts {
    bool underfootList = false;  ///< the list of the item lying underfoot
    bool containerList = false;  ///< the contents of a container
    bool swappableUnderfoot = false; ///< an item lies underfoot that is not Trap, Power or Stair
    bool gravity = false;        ///< the leader is under Gravity
    bool pathEmpty = true;       ///< no sub-list is open
    bool insertTarget = false;   ///< a container that takes items is carried or lies underfoot
};

/// The item's own commands by category and kind.
std::vector<std::uint8_t> ForCategory(const ItemFacts& item);
/// The command window's commands for the item where it is listed (at most 6).
std::vector<std::uint8_t> ForItem(const ItemFacts& item, const ListFacts& list);
/// Whether a card kind is a partner card (kinds 24 to 35), and which partner it calls, three
/// kinds each in the cards' own order: 0 Kanako, 1 Suwako, 2 Reimu, 3 Riduzi; -1 for none.
bool IsPartnerCard(std::int32_t kind);
std::int32_t PartnerCardOwner(std::int32_t kind);

} // namespace InventoryCommands
