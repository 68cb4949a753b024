/*
 * Keeps item records in one list and answers an actor's questions about them by casting the opaque
 * pointer back to its record. Items enter through Make, which the other creating calls also use,
 * and stay in the list for the host's lifetime. Which inventory an item is in rests on its holder
 * field alone, so giving, removing, exchanging and loading just rewrite that field, and inventory
 * queries scan the list in making order. Floor objects, enemy tables, parameter rows and ability
 * flags are public fields a test fills beforehand; other public fields log what actors did, for
 * the test to check afterwards.
 */
#pragma once
// The item registry's answers to actors, over plain fake items: each item is a record of its
// category, holder, abilities and numbers; the host hands them out as opaque IItemImpl*.

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/DropRow.h"
#include "game/actors/IActorItemHost.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Plain data with defaults, so a test sets just the facts it needs. Holding is recorded here and
// not on the actor, so an item has at most one holder.
struct FakeActorItem {
    std::int32_t category = 0;
    const CActor* holder = nullptr; // in this actor's inventory; null: lying on the floor
    std::map<std::int32_t, std::int32_t> abilities{};
    std::map<std::int32_t, std::int32_t> fixedAbilities{};
    bool equipped = false;
    bool blessed = false;
    std::int32_t growth = 0;
    std::int32_t correction = 0;
    std::int32_t fromKind = -1; // the drop row's kind it was made from
    bool curseRolled = false;
    std::int32_t texType = 0;   // weapon or shield bank entry
    std::int32_t effectId = -1; // effect shown with a weapon, -1 none
    std::int32_t serial = -1;   // given by Make when left -1
    std::int32_t kind = 0;
    bool frozen = false;
    bool unpaid = false;
    std::int32_t price = 0;
    std::string name = "item";
    bool cursed = false;
    std::int32_t amount = 0;     // money and power items
    // A mark only: the record stays allocated and readable after destruction, so a test can still
    // inspect it through its pointer.
    bool destroyed = false;
    std::int32_t powerApplied = 0; // times a power item was applied
    bool revealed = false;         // a trap shown
    std::uint32_t useFlags = 0;    // 2: cannot be used
    bool hasRoom = false;          // a container that takes another item
    std::int32_t rank = 0;
    std::int32_t contents = 0;     // items a container holds
};

// Items belong to this host, and the pointers it hands out are valid only while it lives.
class FakeActorItemHost : public IActorItemHost {
public:
    /// A new fake item, owned by the host.
    IItemImpl* Make(FakeActorItem facts)
    {
        // A serial given by the test is kept as it is, neither compared with others nor moving the
        // counter. Mixing chosen and automatic serials therefore needs numbers that don't meet,
        // because loading an inventory finds items by serial.
        if (facts.serial < 0)
            facts.serial = nextSerial_++;
        // Each record gets its own allocation because its address is the handle callers keep;
        // records stored directly in the vector would move when it grows.
        items_.push_back(std::make_unique<FakeActorItem>(std::move(facts)));
        return reinterpret_cast<IItemImpl*>(items_.back().get());
    }
    /// A new fake item of the category in the actor's inventory, with its own and fixed abilities.
    IItemImpl* Held(const CActor& actor, std::int32_t category, std::map<std::int32_t, std::int32_t> abilities = {},
                    std::map<std::int32_t, std::int32_t> fixed = {})
    {
        FakeActorItem item;
        item.category = category;
        item.holder = &actor;
        item.abilities = std::move(abilities);
        item.fixedAbilities = std::move(fixed);
        return Make(std::move(item));
    }
    // Accepts only pointers that came from Make. There is no null check and the cast is unchecked,
    // so an item of another host type must not be passed in.
    static FakeActorItem& Of(IItemImpl* item) { return *reinterpret_cast<FakeActorItem*>(item); }
    static const FakeActorItem& Of(const IItemImpl* item) { return *reinterpret_cast<const FakeActorItem*>(item); }

    std::int32_t Category(const IItemImpl* item) override { return Of(item).category; }
    bool IsInInventoryOf(const IItemImpl* item, const CActor& actor) override { return Of(item).holder == &actor; }
    std::int32_t CountAbility(const IItemImpl* item, std::int32_t ability) override
    {
        // An ability missing from the map counts as 0; looking it up with find avoids adding an
        // entry, which a const item would not allow.
        auto it = Of(item).abilities.find(ability);
        return it == Of(item).abilities.end() ? 0 : it->second;
    }
    std::int32_t CountFixedAbility(const IItemImpl* item, std::int32_t ability) override
    {
        auto it = Of(item).fixedAbilities.find(ability);
        return it == Of(item).fixedAbilities.end() ? 0 : it->second;
    }
    std::uint32_t AbilityFlags(std::int32_t ability) override
    {
        auto it = Flags.find(ability);
        return it == Flags.end() ? 0 : it->second;
    }
    std::int32_t FloorItemCategory(const IGameObj* floorItem) override
    {
        // This map is separate from FloorItems, so a test that needs both the category and the
        // item of a floor object fills both. An unlisted object gives -1.
        auto it = FloorCategories.find(floorItem);
        return it == FloorCategories.end() ? -1 : it->second;
    }
    std::int32_t WeaponTexType(const IItemImpl* item) override { return Of(item).texType; }
    std::int32_t WeaponEffectId(const IItemImpl* item) override { return Of(item).effectId; }
    std::int32_t ShieldTexType(const IItemImpl* item) override { return Of(item).texType; }
    bool EnemyItemsAllowed() override { return EnemyItems; }
    std::vector<const DropRow*> EnemyItemRows(std::int32_t table) override
    {
        std::vector<const DropRow*> rows;
        // Only the lowest bit picks the table: 0 and 2 read the first, 1 and 3 the second. The
        // returned pointers aim into that vector, so it must not be changed while a caller still
        // holds them.
        for (const DropRow& row : EnemyTables[table & 1])
            rows.push_back(&row);
        return rows;
    }
    std::int32_t FloorIndex() override { return Floor; }
    IItemImpl* CreateFromDropRow(const DropRow& row) override
    {
        FakeActorItem item;
        item.category = row.Category;
        // The row's kind goes to fromKind, while the item's own kind stays 0, so Kind does not
        // report it.
        item.fromKind = row.Kind;
        return Make(item);
    }
    void PutInInventory(CActor& actor, IItemImpl* item) override
    {
        // Overwriting the holder also takes the item away from any earlier one. The equipped mark
        // is left as it was.
        Of(item).holder = &actor;
        Given.push_back(item);
    }
    void RollEquipmentCurse(IItemImpl* item) override { Of(item).curseRolled = true; }
    void Equip(IItemImpl* item) override { Of(item).equipped = true; }
    void Unequip(IItemImpl* item) override { Of(item).equipped = false; }
    std::int32_t Growth(const IItemImpl* item) override { return Of(item).growth; }
    std::int32_t Correction(const IItemImpl* item) override { return Of(item).correction; }
    void SetCorrection(IItemImpl* item, std::int32_t correction) override { Of(item).correction = correction; }
    bool IsBlessed(const IItemImpl* item) override { return Of(item).blessed; }
    std::int32_t Serial(const IItemImpl* item) override { return Of(item).serial; }
    IItemImpl* FindBySerial(std::int32_t serial) override
    {
        // Destroyed items are still in the list and are found too. With equal serials the one made
        // first wins.
        for (const auto& item : items_)
            if (item->serial == serial)
                return reinterpret_cast<IItemImpl*>(item.get());
        return nullptr;
    }
    /// The fake inventory record: a count, then the serial of each item the actor holds.
    void SaveInventory(const CActor& actor, Serializer& out) override
    {
        // The serials are gathered first because the count has to be written before them. Holding
        // items 1 and 4 writes 2, 1, 4.
        std::vector<std::int32_t> held;
        for (const auto& item : items_)
            if (item->holder == &actor)
                held.push_back(item->serial);
        out.WriteDword(static_cast<std::uint32_t>(held.size()));
        for (std::int32_t serial : held)
            out.WriteDword(static_cast<std::uint32_t>(serial));
    }
    bool HeldItemRowOf(std::int32_t which, std::int32_t itemType, std::int32_t row, HeldItemRow& out) override
    {
        // An unknown table or a row outside it returns false and leaves the output untouched.
        auto it = Rows.find({which, itemType});
        if (it == Rows.end() || row < 0 || row >= static_cast<std::int32_t>(it->second.size()))
            return false;
        out = it->second[static_cast<std::size_t>(row)];
        return true;
    }
    void LoadInventory(CActor& actor, Deserializer& in) override
    {
        // Loading creates nothing: it links items this host already has to the actor, so they must
        // be made with the same serials beforehand. Unknown serials are skipped, and items the
        // actor already holds stay held.
        const std::uint32_t count = in.ReadCount(4);
        for (std::uint32_t i = 0; i < count; ++i)
            if (IItemImpl* item = FindBySerial(in.ReadInt()))
                Of(item).holder = &actor;
        ++InventoryLoads;
    }
    std::int32_t Kind(const IItemImpl* item) override { return Of(item).kind; }
    bool IsCursed(const IItemImpl* item) override { return Of(item).cursed; }
    std::int32_t Amount(const IItemImpl* item) override { return Of(item).amount; }
    std::int32_t CountCarriedItems(const CActor& actor) override
    {
        std::int32_t count = 0;
        for (const auto& item : items_)
            count += item->holder == &actor && !item->destroyed ? 1 : 0;
        return count;
    }
    bool RemoveAbility(IItemImpl* item, std::int32_t ability) override
    {
        // Takes away one count, not the whole ability. With a count of 2, two calls return true
        // and the third false. Fixed abilities are not touched.
        auto it = Of(item).abilities.find(ability);
        if (it == Of(item).abilities.end() || it->second == 0)
            return false;
        // Dropping the entry at 0 leaves no empty entries behind in the map.
        if (--it->second == 0)
            Of(item).abilities.erase(it);
        return true;
    }
    std::vector<std::int32_t> Abilities(const IItemImpl* item) override
    {
        std::vector<std::int32_t> list;
        // Repeats each ability by its count, in ascending order: {3: 2, 7: 1} becomes 3, 3, 7.
        // Counts must not be negative, since the cast would turn them into a huge size.
        for (const auto& [ability, count] : Of(item).abilities)
            list.insert(list.end(), static_cast<std::size_t>(count), ability);
        return list;
    }
    void SetAbilities(IItemImpl* item, const std::vector<std::int32_t>& abilities) override
    {
        // Replaces the whole set by counting repeats, so 7, 3, 3 is stored as {3: 2, 7: 1} and the
        // order given is lost.
        Of(item).abilities.clear();
        for (std::int32_t ability : abilities)
            ++Of(item).abilities[ability];
    }
    void DestroyItem(IItemImpl* item) override
    {
        // Clearing the holder takes the item out of inventory scans. This form logs to Destroyed,
        // the one with a restoration choice to Discarded, so a test can tell which was called.
        Of(item).destroyed = true;
        Of(item).holder = nullptr;
        Destroyed.push_back(item);
    }
    IItemImpl* FloorItemOf(IGameObj* floorItem) override
    {
        auto it = FloorItems.find(floorItem);
        return it == FloorItems.end() ? nullptr : it->second;
    }
    void ApplyPower(IItemImpl* power, CActor&) override { ++Of(power).powerApplied; }
    StrikeLook WeaponStrikeLook(const IItemImpl*) override { return Look; }
    IItemImpl* PickDrop(const CActor&, bool unique) override
    {
        // The new item has no holder; whoever asked for the drop has to place it.
        FakeActorItem item;
        item.kind = unique ? 1 : 0;
        Drops.push_back(Make(item));
        return Drops.back();
    }
    void RevealTrap(IItemImpl* trap) override { Of(trap).revealed = true; }
    SpriteCut PowerSprite(std::int32_t kind, bool trip) override
    {
        SpriteCut cut = PowerCut;
        if (trip)
            cut.left = cut.right = -1; // tells the fixed rectangle apart in tests
        // Shifting the copy makes the kind visible in the result: a top of 10 and kind 3 give 13,
        // while PowerCut itself stays unchanged.
        cut.top += static_cast<float>(kind);
        return cut;
    }
    IItemImpl* CarriedItem(const CActor& actor, std::int32_t index) override
    {
        // The index drops only for items that pass the first two tests, because && stops early.
        // Index 1 thus passes over the first carried item and returns the second. A negative or
        // too large index ends in null.
        for (const auto& item : items_)
            if (item->holder == &actor && !item->destroyed && index-- == 0)
                return reinterpret_cast<IItemImpl*>(item.get());
        return nullptr;
    }
    std::int32_t Rank(const IItemImpl* item) override { return Of(item).rank; }
    bool IsTrapRevealed(const IItemImpl* trap) override { return Of(trap).revealed; }
    // One shared bit is enough: useFlags 2 asked with 6 gives true.
    bool CheckItemUseFlags(const IItemImpl* item, std::uint32_t flags) override { return (Of(item).useFlags & flags) != 0; }
    bool ContainerHasRoom(const IItemImpl* container) override { return Of(container).hasRoom; }
    std::int32_t ContentsCount(const IItemImpl* container) override { return Of(container).contents; }
    // Works with an item on the floor as well, since its null holder is swapped like any other.
    // Equipped marks stay with the items.
    void ExchangeHolder(IItemImpl* item, IItemImpl* other) override { std::swap(Of(item).holder, Of(other).holder); }
    bool UseUpTag(IItemImpl* tag) override
    {
        constexpr std::int32_t kTagCategory = 6;
        if (Of(tag).category != kTagCategory)
            return false;
        // Only the amount is cleared; the tag keeps its holder and is not destroyed.
        Of(tag).amount = 0;
        return true;
    }

    /// The item each floor item object holds.
    std::map<const IGameObj*, IItemImpl*> FloorItems;
    /// Where power pictures lie (the kind is added to the top).
    SpriteCut PowerCut;
    /// The player's weapon row.
    StrikeLook Look;
    /// Every drop picked, in order (kind 1 the unique drop).
    std::vector<IItemImpl*> Drops;
    /// Every destroyed item, in order.
    std::vector<IItemImpl*> Destroyed;

    std::vector<IItemImpl*> InventoryItems(const CActor& actor) override
    {
        std::vector<IItemImpl*> held;
        // Unlike CarriedItem, this does not look at the destroyed mark. The two agree as long as
        // destroyed items have no holder, which both DestroyItem forms see to.
        for (const auto& item : items_)
            if (item->holder == &actor)
                held.push_back(reinterpret_cast<IItemImpl*>(item.get()));
        return held;
    }
    IItemImpl* RemoveFromInventory(CActor& actor, IItemImpl* item) override
    {
        // The null test must come first, because Of dereferences the pointer. An item held by
        // someone else is refused and left unchanged.
        if (!item || Of(item).holder != &actor)
            return nullptr;
        Of(item).holder = nullptr;
        Of(item).equipped = false;
        return item;
    }
    void FloorChanged(IItemImpl*, std::int32_t, std::int32_t, std::int32_t) override {}
    bool ThawItem(IItemImpl* item) override
    {
        const bool was = Of(item).frozen;
        Of(item).frozen = false;
        // Logged even when the item was not frozen; the return value tells the two cases apart.
        Thawed.push_back(item);
        return was;
    }
    bool IsEquipped(const IItemImpl* item) override { return Of(item).equipped; }
    bool IsFrozen(const IItemImpl* item) override { return Of(item).frozen; }
    void FreezeItem(IItemImpl* item) override { Of(item).frozen = true; }
    IItemImpl* CreateItem(std::int32_t category, std::int32_t kind) override
    {
        // Lets a test play out a failed creation: nothing is made, logged or numbered.
        if (!ItemsCanBeMade)
            return nullptr;
        FakeActorItem item;
        item.category = category;
        item.kind = kind;
        IItemImpl* made = Make(item);
        Created.push_back(made);
        return made;
    }
    void DestroyItem(IItemImpl* item, bool restoration) override
    {
        Of(item).destroyed = true;
        Of(item).holder = nullptr;
        Discarded.push_back({item, restoration});
    }
    bool IsUnpaid(const IItemImpl* item) override { return Of(item).unpaid; }
    std::int32_t BuyPrice(const IItemImpl* item) override { return Of(item).price; }
    std::string DisplayName(const IItemImpl* item) override { return Of(item).name; }

    /// The category of the item each floor item object holds.
    std::map<const IGameObj*, std::int32_t> FloorCategories;
    bool EnemyItems = true;
    // Indexed by the lowest bit of the table number an actor asks for.
    std::vector<DropRow> EnemyTables[2];
    std::int32_t Floor = 0;
    /// Every item put into an inventory, in order.
    std::vector<IItemImpl*> Given;
    /// Parameter rows by (which, item type): the index in the vector is the row.
    std::map<std::pair<std::int32_t, std::int32_t>, std::vector<HeldItemRow>> Rows;
    /// The ability table's flags by ability.
    std::map<std::int32_t, std::uint32_t> Flags;
    /// CreateItem makes nothing when false.
    bool ItemsCanBeMade = true;
    /// Every item made by CreateItem and thawed, in order.
    std::vector<IItemImpl*> Created;
    std::vector<IItemImpl*> Thawed;
    /// Every item destroyed with its restoration choice (the registry's two-argument form).
    std::vector<std::pair<IItemImpl*, bool>> Discarded;
    /// Inventory records read.
    std::int32_t InventoryLoads = 0;

private:
    // Never shrinks, and its order is the order inventories are listed, saved and indexed in.
    std::vector<std::unique_ptr<FakeActorItem>> items_;
    std::int32_t nextSerial_ = 1;
};
