#pragma once
// The one global record that carries the party from a Stronghold floor into the next
// dungeon, the leader's equipment and belongings out of a dungeon back home, and the items set
// aside when a run fails; it also holds the title's menu flag. Items it holds are out of every
// inventory: stashed ones have holder Aside with their former inventory as holder, kept ones
// holder Aside with this record as holder.
//
// The application frame uses only the flag and Reset. The operations on actors and items are
// the game's: the item library defines them (items/PartyCarryOverParty.cpp), and the frame
// never calls them.

#include <array>
#include <cstdint>
#include <vector>

class CActor;
class CDungeonMap;
class IItemImpl;

class PartyCarryOver {
public:
    static constexpr std::size_t kMaxActors = 3;

    /// One captured actor: its numbers, its equipment and its inventory moved aside.
    struct ActorEntry {
        std::int32_t Category = 0;
        std::int32_t MaxHpBase = 0;
        float MaxHpRate = 0;
        std::int32_t MaxHpBonus = 0;
        std::int32_t Satiety = 0; ///< a partner's friendship
        std::int32_t MaxSatiety = 0;
        std::int32_t MaxStrength = 0;
        std::int32_t StrengthBonus = 0;
        std::int32_t Level = 0;
        std::int32_t Experience = 0;
        std::int32_t BaseAttack = 0;
        std::int32_t BaseDefence = 0;
        IItemImpl* Weapon = nullptr;
        IItemImpl* Shield = nullptr;
        IItemImpl* Amulet = nullptr;
        std::vector<IItemImpl*> StashedItems;
    };

    /// The global record.
    static PartyCarryOver& Instance();
    /// Clears the title-menu flag and the count, empties the stashes, then drops the kept items.
    static void Reset();

    // The game's operations (defined by the item library).
    /// Count 0; on a Stronghold floor captures the leader and its partners (at most two), their
    /// inventories moved into the stashes.
    static void CaptureParty(CDungeonMap& map);
    /// Puts what was captured back on the map's leader and partners (nothing on a Stronghold
    /// floor or with nothing captured). With `itemsBarred` the leader keeps its own equipment,
    /// level, experience, satiety and numbers; partners are restored fully either way.
    static void RestoreParty(CDungeonMap& map, bool itemsBarred);
    /// Count at least 1; entry 0 takes the leader's equipment references and its inventory.
    static void CaptureLeaderItems(CActor& leader);
    /// With anything captured, gives entry 0's items back to the leader and re-equips them.
    static void RestoreLeaderItems(CActor& leader);
    /// Sets an item aside for the next floor: nothing for null or unpaid; one with Restoration
    /// goes to storage without it instead.
    static void KeepItem(IItemImpl* item);
    /// Hands every kept item over (holder none) to the end of `out`; the list empties.
    static void TakeKeptItems(std::vector<IItemImpl*>& out);
    /// Destroys every kept item; the list empties.
    static void DropKeptItems();
    /// The registry that owned the held items is being emptied: the stashed and kept
    /// references and the equipment references are dropped without touching the items.
    static void ForgetItems();

    /// Set when the game comes back to the title; the title then starts at its menu.
    std::uint8_t TitleMenuFlag = 0;
    /// Actors captured last (0..3).
    std::int16_t Count = 0;
    std::array<ActorEntry, kMaxActors> Entries{};
    std::vector<IItemImpl*> KeptItems;
    /// The drug kind of a dungeon visit's second starting item.
    std::int8_t StartingDrug = 0;

private:
    /// Set by KeepItem (the item library): how Reset drops kept items without the frame
    /// calling into the game.
    static void (*dropKeptItems_)();
};
