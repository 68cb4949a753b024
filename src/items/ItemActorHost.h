#pragma once
// The item registry's answers to the actors: what an item is, where it is held, what abilities it
// carries, equipping through the item itself. The run fills in the floor's answers (enemy items,
// the floor index, the equipment curse).

#include "game/actors/IActorItemHost.h"
#include "game/actors/IItemContents.h"

#include <array>
#include <functional>

class ItemActorHost : public IActorItemHost, public IItemContents {
public:
    std::int32_t Category(const IItemImpl* item) override;
    bool IsInInventoryOf(const IItemImpl* item, const CActor& actor) override;
    std::int32_t CountAbility(const IItemImpl* item, std::int32_t ability) override;
    std::int32_t CountFixedAbility(const IItemImpl* item, std::int32_t ability) override;
    std::uint32_t AbilityFlags(std::int32_t ability) override;
    /// The category of the item a floor item carries; -1 for none.
    std::int32_t FloorItemCategory(const IGameObj* floorItem) override;
    /// The current rank's row; 0 without one.
    std::int32_t WeaponTexType(const IItemImpl* item) override;
    std::int32_t WeaponEffectId(const IItemImpl* item) override;
    std::int32_t ShieldTexType(const IItemImpl* item) override;
    bool EnemyItemsAllowed() override { return enemyItemsAllowed; }
    std::vector<const DropRow*> EnemyItemRows(std::int32_t table) override;
    std::int32_t FloorIndex() override { return floorIndex; }
    IItemImpl* CreateFromDropRow(const DropRow& row) override;
    void PutInInventory(CActor& actor, IItemImpl* item) override;
    void RollEquipmentCurse(IItemImpl* item) override;
    void Equip(IItemImpl* item) override;
    void Unequip(IItemImpl* item) override;
    /// A weapon's or shield's growth and correction; 0 for other items.
    std::int32_t Growth(const IItemImpl* item) override;
    std::int32_t Correction(const IItemImpl* item) override;
    void SetCorrection(IItemImpl* item, std::int32_t correction) override;
    bool IsBlessed(const IItemImpl* item) override;
    std::int32_t Kind(const IItemImpl* item) override;
    bool IsCursed(const IItemImpl* item) override;
    std::int32_t Amount(const IItemImpl* item) override;
    std::int32_t CountCarriedItems(const CActor& actor) override;
    bool RemoveAbility(IItemImpl* item, std::int32_t ability) override;
    std::vector<std::int32_t> Abilities(const IItemImpl* item) override;
    /// Replaces the list; an equipped item moves its wearer's effects along.
    void SetAbilities(IItemImpl* item, const std::vector<std::int32_t>& abilities) override;
    /// Destroys through the registry (an item with Restoration goes to storage).
    void DestroyItem(IItemImpl* item) override;
    /// The item a floor item carries, or null.
    IItemImpl* FloorItemOf(IGameObj* floorItem) override;
    /// Adds a power item's amount to the actor's barrage powers.
    void ApplyPower(IItemImpl* power, CActor& actor) override;
    /// The weapon's current rank row.
    StrikeLook WeaponStrikeLook(const IItemImpl* weapon) override;
    /// The victim's own drop (unique) or a weighted row of the floor's item table, made and
    /// cursed at the floor's rate; null without a row.
    IItemImpl* PickDrop(const CActor& victim, bool unique) override;
    void RevealTrap(IItemImpl* trap) override;
    /// The power kind's cell of the item sheet (entry 0 of the item bank); cell 14 while tripping.
    SpriteCut PowerSprite(std::int32_t kind, bool trip) override;
    IItemImpl* CreateItem(std::int32_t category, std::int32_t kind) override;
    std::int32_t Serial(const IItemImpl* item) override;
    /// Through the registry; null without one.
    IItemImpl* FindBySerial(std::int32_t serial) override;
    /// The inventory block: the count, then each carried item's serial in inventory order.
    void SaveInventory(const CActor& actor, Serializer& out) override;
    /// Empties the inventory, then appends each registered item the block names; negative and
    /// unknown serials are skipped, no limit applies.
    void LoadInventory(CActor& actor, Deserializer& in) override;
    /// The weapon (0) or shield (1) kind's rank row: glint flag, glow set and colour.
    bool HeldItemRowOf(std::int32_t which, std::int32_t itemType, std::int32_t row, HeldItemRow& out) override;
    /// A weapon's or shield's rank; 0 for every other item.
    std::int32_t Rank(const IItemImpl* item) override;
    IItemImpl* CarriedItem(const CActor& actor, std::int32_t index) override;
    bool IsTrapRevealed(const IItemImpl* trap) override;
    bool CheckItemUseFlags(const IItemImpl* item, std::uint32_t flags) override;
    bool ContainerHasRoom(const IItemImpl* container) override;
    std::int32_t ContentsCount(const IItemImpl* container) override;
    std::vector<IItemImpl*> ContentsOf(const IItemImpl* container) override;
    void ExchangeHolder(IItemImpl* item, IItemImpl* other) override;
    bool UseUpTag(IItemImpl* tag) override;
    std::vector<IItemImpl*> InventoryItems(const CActor& actor) override;
    IItemImpl* RemoveFromInventory(CActor& actor, IItemImpl* item) override;
    bool ThawItem(IItemImpl* item) override;
    bool IsEquipped(const IItemImpl* item) override;
    bool IsFrozen(const IItemImpl* item) override;
    void FreezeItem(IItemImpl* item) override;
    void FloorChanged(IItemImpl* item, std::int32_t oldFloor, std::int32_t newFloor, std::int32_t turn) override;
    void DestroyItem(IItemImpl* item, bool restoration) override;
    bool IsUnpaid(const IItemImpl* item) override;
    std::int32_t BuyPrice(const IItemImpl* item) override;
    std::string DisplayName(const IItemImpl* item) override;

    // The run's answers.
    bool enemyItemsAllowed = false;
    std::array<std::vector<const DropRow*>, 2> enemyItemRows;
    std::int32_t floorIndex = 0;
    std::function<void(IItemImpl*)> rollEquipmentCurse;
};
