#pragma once
// What an actor asks of the items it carries and equips: their category, where they are held,
// the abilities they list, their equip state, growth and correction. The item registry
// answers; items stay opaque to the actor.

#include <cstdint>
#include <string>
#include <vector>

class CActor;
class Deserializer;
class IGameObj;
class Serializer;
class IItemImpl;
struct DropRow;

/// Item categories the actor rules name.
enum eActorItemCategory : std::int32_t { kItemWeapon = 0, kItemShield = 1, kItemAmulet = 2, kItemSukima = 7, kItemPower = 11 };

/// What the held-item drawing reads of a weapon's or shield's parameter row for its rank.
struct HeldItemRow {
    std::uint32_t flags = 0;      ///< bit 0: the item glints
    std::int32_t glowSet = 0;     ///< the weapon glow's texture set
    std::uint32_t glowColour = 0; ///< ARGB
    std::int16_t texture = -1;    ///< the weapon bank's picture of the row (a partner's held weapon)
};

class IActorItemHost {
public:
    /// What the player's weapon row of the weapon parameter table changes in a strike
    /// (-1: keep the strike's own).
    struct StrikeLook {
        std::int32_t effectId = -1;
        std::int32_t colour = -1;
        std::int32_t hitSe = -1;
        std::int32_t swingSe = -1;
        std::uint32_t flags = 0; ///< 2 the short swing (motion 8), 4 the long one (50)
    };

    virtual ~IActorItemHost() = default;
    /// eItemCategory of the item.
    virtual std::int32_t Category(const IItemImpl* item) = 0;
    /// Whether the item lies in this actor's inventory.
    virtual bool IsInInventoryOf(const IItemImpl* item, const CActor& actor) = 0;
    /// How many times the item lists the ability, and its fixed (built-in) count of it.
    virtual std::int32_t CountAbility(const IItemImpl* item, std::int32_t ability) = 0;
    virtual std::int32_t CountFixedAbility(const IItemImpl* item, std::int32_t ability) = 0;
    /// The ability table's flags of an ability (0x200 Suwako, 0x400 Kanako, 0x800 Riduzi,
    /// 0x1000 Reimu only).
    virtual std::uint32_t AbilityFlags(std::int32_t ability) = 0;
    /// eItemCategory of the item a floor item object holds; -1 for none.
    virtual std::int32_t FloorItemCategory(const IGameObj* floorItem) = 0;
    /// The weapon bank entry of a weapon, the effect bank entry its kind's row names for its
    /// rank (-1 for none), and the shield bank entry of a shield.
    virtual std::int32_t WeaponTexType(const IItemImpl* item) = 0;
    virtual std::int32_t WeaponEffectId(const IItemImpl* item) = 0;
    virtual std::int32_t ShieldTexType(const IItemImpl* item) = 0;
    /// Whether the current floor lets enemies carry items.
    virtual bool EnemyItemsAllowed() = 0;
    /// The rows of the dungeon's enemy-item table 0 or 1.
    virtual std::vector<const DropRow*> EnemyItemRows(std::int32_t table) = 0;
    /// The run's floor index, counted from 0.
    virtual std::int32_t FloorIndex() = 0;
    /// A new item made from a drop row, or null.
    virtual IItemImpl* CreateFromDropRow(const DropRow& row) = 0;
    /// Puts the item into the actor's inventory.
    virtual void PutInInventory(CActor& actor, IItemImpl* item) = 0;
    /// The floor's chance of cursing a new piece of equipment.
    virtual void RollEquipmentCurse(IItemImpl* item) = 0;
    /// Sets and clears the item's Equipped bit.
    virtual void Equip(IItemImpl* item) = 0;
    virtual void Unequip(IItemImpl* item) = 0;
    /// A weapon's or shield's growth value and signed correction, and its blessing.
    virtual std::int32_t Growth(const IItemImpl* item) = 0;
    virtual std::int32_t Correction(const IItemImpl* item) = 0;
    virtual void SetCorrection(IItemImpl* item, std::int32_t correction) = 0;
    virtual bool IsBlessed(const IItemImpl* item) = 0;

    /// The item's serial number in the registry.
    virtual std::int32_t Serial(const IItemImpl* item) = 0;
    /// The registered item with that serial, or null.
    virtual IItemImpl* FindBySerial(std::int32_t serial) = 0;
    /// Appends the actor's inventory record (its carried items).
    virtual void SaveInventory(const CActor& actor, Serializer& out) = 0;
    /// Reads an inventory record into the actor's inventory; a damaged record fails the reader.
    virtual void LoadInventory(CActor& actor, Deserializer& in) = 0;
    /// The parameter row `row` of weapon (which 0) or shield (1) type `itemType`; false when
    /// the type has no such row.
    virtual bool HeldItemRowOf(std::int32_t which, std::int32_t itemType, std::int32_t row, HeldItemRow& out) = 0;
    /// The item's kind within its category, its status bit Cursed, and its amount (money, power).
    virtual std::int32_t Kind(const IItemImpl* item) = 0;
    virtual bool IsCursed(const IItemImpl* item) = 0;
    virtual std::int32_t Amount(const IItemImpl* item) = 0;
    /// How many items the actor's inventory holds.
    virtual std::int32_t CountCarriedItems(const CActor& actor) = 0;
    /// Removes one copy of the ability from the item's list; false when it lists none.
    virtual bool RemoveAbility(IItemImpl* item, std::int32_t ability) = 0;
    /// The item's ability list in order, and a replacement of it.
    virtual std::vector<std::int32_t> Abilities(const IItemImpl* item) = 0;
    virtual void SetAbilities(IItemImpl* item, const std::vector<std::int32_t>& abilities) = 0;
    /// Takes the item out of its holder and destroys it.
    virtual void DestroyItem(IItemImpl* item) = 0;
    /// The item a floor item object holds, or null.
    virtual IItemImpl* FloorItemOf(IGameObj* floorItem) = 0;
    /// Gives the power item's effect to the actor.
    virtual void ApplyPower(IItemImpl* power, CActor& actor) = 0;
    /// The weapon row of the weapon's kind and rank.
    virtual StrikeLook WeaponStrikeLook(const IItemImpl* weapon) = 0;
    /// A drop from a struck actor: its own unique drop, or one of the dungeon's drop table; null when none.
    virtual IItemImpl* PickDrop(const CActor& victim, bool unique) = 0;
    /// A strike reaches a trap: a hidden one reveals itself (shown when its cell is seen).
    virtual void RevealTrap(IItemImpl* trap) = 0;
    /// Where the picture of a power kind lies: the item bank's entry and the source
    /// rectangle (the fixed one while the leader trips); key -1 for none.
    struct SpriteCut {
        std::int32_t key = -1;
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    virtual SpriteCut PowerSprite(std::int32_t kind, bool trip) = 0;
    /// A new item of a category and kind, or null.
    virtual IItemImpl* CreateItem(std::int32_t category, std::int32_t kind) = 0;
    /// The item's rank (the row of its kind's parameter table).
    virtual std::int32_t Rank(const IItemImpl* item) = 0;
    /// The actor's carried item at an inventory place, or null.
    virtual IItemImpl* CarriedItem(const CActor& actor, std::int32_t index) = 0;
    /// Whether a trap item is revealed.
    virtual bool IsTrapRevealed(const IItemImpl* trap) = 0;
    /// Whether the item's use flags hold any of `flags` (2: it cannot be used).
    virtual bool CheckItemUseFlags(const IItemImpl* item, std::uint32_t flags) = 0;
    /// Whether a container item takes items (its kind's flag 2) and has a free place.
    virtual bool ContainerHasRoom(const IItemImpl* container) = 0;
    /// How many items a container holds (0 for any other item).
    virtual std::int32_t ContentsCount(const IItemImpl* container) = 0;
    /// The two items swap holders: each takes the other's place.
    virtual void ExchangeHolder(IItemImpl* item, IItemImpl* other) = 0;
    /// Spends every use a tag has left; false (nothing changed) for any other item.
    virtual bool UseUpTag(IItemImpl* tag) = 0;

    // The inventory and the registry, for the turn's consequences (deaths, burnouts, lost goods).
    /// The actor's inventory items in order.
    virtual std::vector<IItemImpl*> InventoryItems(const CActor& actor) = 0;
    /// Takes the item out of the actor's inventory, unequipped and detached; null when absent.
    virtual IItemImpl* RemoveFromInventory(CActor& actor, IItemImpl* item) = 0;
    /// Clears the item's Frozen bit (and its contents'); true when anything was frozen.
    virtual bool ThawItem(IItemImpl* item) = 0;
    /// Whether the item is worn, and whether it is frozen.
    virtual bool IsEquipped(const IItemImpl* item) = 0;
    virtual bool IsFrozen(const IItemImpl* item) = 0;
    /// Sets the item's Frozen bit (the item alone, not a container's contents).
    virtual void FreezeItem(IItemImpl* item) = 0;
    /// The carried item's hook for a new floor (a container changes what it holds).
    virtual void FloorChanged(IItemImpl* item, std::int32_t oldFloor, std::int32_t newFloor, std::int32_t turn) = 0;
    /// Destroys the item; with restoration an item with Restoration goes to storage instead.
    virtual void DestroyItem(IItemImpl* item, bool restoration) = 0;
    /// Unpaid shop goods, their buy price and the name shown in messages (Shift-JIS).
    virtual bool IsUnpaid(const IItemImpl* item) = 0;
    virtual std::int32_t BuyPrice(const IItemImpl* item) = 0;
    virtual std::string DisplayName(const IItemImpl* item) = 0;
};
