#pragma once
// One item of the game, wherever it lies: the common state every kind shares (category, kind,
// status bits, ability list and capacity, holder, Nue disguise, save serial), the virtual
// operations with the base behaviour, and the non-virtual services over the ability list, the
// wearer and the holder. Kind classes add their fields and override operations.

#include "items/ItemTypes.h"

#include <cstdint>
#include <vector>

class CActor;
class CCommandController;
class IGameObj;
struct DamageRequest;
struct DamageResult;
struct ItemRecordView;
class IItemImpl;

/// What carries an item lying on a floor (the floor item object): it lets go of the item, leaves
/// its cell and is retired.
class IFloorItemHolder {
public:
    virtual ~IFloorItemHolder() = default;
    /// Drops the carried item (which must be `item`) and takes this object off the floor.
    virtual void LetGoOfItem(IItemImpl* item) = 0;
    /// Carries `item` in place of the one it carried (holder fields are set by the caller).
    virtual void CarryItem(IItemImpl* item) = 0;
};

class IItemImpl {
public:
    IItemImpl() = default;
    IItemImpl(const IItemImpl&) = delete;
    IItemImpl& operator=(const IItemImpl&) = delete;

    // --- virtual operations, in slot order ---
    /// Resets the common fields and frees the ability list.
    virtual ~IItemImpl();
    virtual void ResolveSavedRefs(bool inStorage);
    virtual void WriteExtraRecord(std::uint8_t* destination, std::uint16_t size) const;
    /// True when the kind accepts its saved extra record.
    virtual bool ReadExtraRecord(const std::uint8_t* source, std::uint16_t size);
    virtual std::uint16_t GetExtraRecordSize() const;
    /// False for a category, kind or capacity out of range, too many abilities, or a weapon or
    /// shield ability without its category's flag; also clears the bits a saved item may not keep.
    virtual bool Validate();
    /// False unless both are of the same category and kind; copies status, capacity, disguise
    /// and abilities.
    virtual bool CopyFrom(const IItemImpl* other);
    /// Whether two items may share a storage stack.
    virtual bool SameAs(const IItemImpl* other) const;
    virtual bool Combine(IItemImpl* material);
    /// False when CanAddAbility refuses; otherwise appends, applies its effect when equipped.
    virtual bool AddAbility(std::int16_t id);
    virtual bool CanCombine(const IItemImpl* material) const;
    virtual bool CanAddAbility(std::int16_t id) const;
    /// Drops abilities beyond the capacity, from the last.
    virtual void UpdateAbilityCapacity();
    virtual std::int32_t CountFixedAbility(std::int16_t id) const;
    virtual std::int32_t GetFixedAbilityCount() const;
    /// The fixed ability at an index; -1 outside.
    virtual std::int16_t GetFixedAbility(std::int32_t index) const;
    virtual bool HasFixedAbility(std::int16_t id) const;
    virtual void UpdateDisplayName();
    /// Stores a name for the kind while the player may name it (see CanBeNamed).
    virtual void SetGivenName(const char* text);
    /// Null in the base.
    virtual const char* GetGivenName() const;
    /// GetName in the base.
    virtual const char* GetDisplayName() const;
    virtual const char* GetName() const = 0;
    virtual const char* GetReading() const = 0;
    virtual const char* GetDescription() const = 0;
    virtual bool IsUnpaid() const;
    /// False when unpaid, for traps, power, newspapers and stairs, or with no sell price.
    virtual bool IsSellable() const;
    virtual void SetUnpaid();
    virtual void ClearUnpaid();
    virtual std::int32_t GetBuyPrice() const;
    virtual std::int32_t GetSellPrice() const;
    virtual void Consume(CCommandController* commands, CActor* user, CActor* target, float delay);
    /// Uses the item, on a target item (orbs, candies) or none; the base does nothing.
    virtual void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay);
    /// Decides whether a thrown item hits and, except for drugs and tags (false), stores its
    /// damage in the request and answers true.
    virtual bool CheckThrowHit(DamageResult& hit, DamageRequest& request);
    virtual void OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay);
    /// Brings out a Nue hiding as this item, or logs that the item vanished.
    virtual void RevealDisguise(CCommandController* commands, CActor* user);
    virtual void OnFloorChanged(std::int32_t x, std::int32_t y, std::int32_t z);
    virtual void SetUnidentified();
    virtual void SetForgotten();
    virtual void ClearForgotten();
    virtual bool ReservedQuery(std::int32_t index) const;
    virtual bool ReservedFlag() const;
    /// False when the kind's parameters are missing.
    virtual bool LoadParams();
    virtual void BindFixedAbilities();
    // Slots from here on belong to the families.
    /// The container family's contents; null for every other item.
    virtual std::vector<IItemImpl*>* Contents();
    const std::vector<IItemImpl*>* Contents() const { return const_cast<IItemImpl*>(this)->Contents(); }
    /// The amount of money or power an item stands for; 0 for every other item.
    virtual std::int32_t GetAmount() const;
    /// Takes the value a drop row rolled: the correction of weapons and shields, the uses of
    /// tags, the places of containers, the amount of money and power; the base ignores it.
    virtual void SetDropValue(std::int32_t value);
    /// The free places of a container item; 0 for every other item.
    virtual std::int32_t FreePlaces() const;
    /// Takes an old-format record's kind value: rank ups, levels and correction of weapons and
    /// shields, the amount of money and power; the base ignores it.
    virtual void ApplyLegacyValue(std::int32_t value);
    /// The rank, growth and correction of a weapon or shield; 0 for every other item.
    virtual std::int32_t GetRank() const;
    virtual std::int32_t GetGrowth() const;
    virtual std::int32_t GetCorrection() const;
    /// Sets a weapon's or shield's correction within its limits; false when nothing changed
    /// (always for every other item).
    virtual bool SetCorrection(long value);
    /// Adds a power item's amount to the actor's barrage powers; nothing for every other item.
    virtual void Apply(CActor* actor);

    // --- common state ---
    std::int16_t GetCategory() const { return category_; }
    std::int16_t GetKind() const { return kind_; }
    std::uint16_t GetStatus() const { return status_; }
    bool HasStatus(std::uint16_t bits) const { return (status_ & bits) != 0; }
    void SetStatus(std::uint16_t bits) { status_ = static_cast<std::uint16_t>(status_ | bits); }
    void ClearStatus(std::uint16_t bits) { status_ = static_cast<std::uint16_t>(status_ & ~bits); }
    /// Replaces the whole status word (record readers).
    void SetStatusWord(std::uint16_t status) { status_ = status; }
    std::uint8_t GetCapacity() const { return capacity_; }
    void SetCapacityValue(std::uint8_t capacity) { capacity_ = capacity; }
    eItemHolder GetHolderKind() const { return holderKind_; }
    void* GetHolder() const { return holder_; }
    /// Sets the holder fields alone (no list is changed).
    void SetHolder(eItemHolder kind, void* holder) { holderKind_ = kind, holder_ = holder; }
    /// The actor whose inventory lists the item; null for any other holder.
    CActor* GetOwner() const;
    std::int16_t GetDisguiseRank() const { return disguiseRank_; }
    std::int16_t GetDisguiseLevel() const { return disguiseLevel_; }
    void SetDisguise(std::int16_t rank, std::int16_t level) { disguiseRank_ = rank, disguiseLevel_ = level; }
    bool IsDisguise() const { return disguiseRank_ >= 0 && disguiseLevel_ >= 0; }
    const std::vector<std::int16_t>& GetAbilities() const { return abilities_; }
    /// Replaces the list without effects or checks (record readers).
    void SetAbilityList(std::vector<std::int16_t> ids) { abilities_ = std::move(ids); }
    std::int32_t GetSerial() const { return serial_; }
    void SetSerial(std::int32_t serial) { serial_ = serial; }

    // --- non-virtual operations ---
    /// Makes a fresh item valid for (kind, category); false for a kind out of range or missing
    /// parameters.
    bool Init(std::int32_t kind, std::int32_t category);
    std::int32_t CountAbility(std::int16_t id) const;
    bool HasAbility(std::int16_t id) const { return CountAbility(id) > 0; }
    /// The ability at a position; -1 outside the list.
    std::int16_t GetOrbAt(std::int32_t index) const;
    /// Puts id in place of the ability at index and returns the old id (-1, no change, outside).
    std::int16_t ReplaceAbilityAt(std::int32_t index, std::int16_t id);
    /// Removes the ability at index with its effect (nothing outside), then UpdateAbilityCapacity.
    void RemoveAbilityAt(std::int32_t index);
    /// Removes the first occurrence of id with its effect, then UpdateAbilityCapacity.
    void RemoveAbility(std::int16_t id);
    /// Takes out the abilities at the positions (of the list before the call) into `out`, in list
    /// order, then appends what the capacity update dropped.
    void TakeAbilitiesAt(std::vector<std::int16_t>& out, const std::vector<std::int32_t>& indices);
    /// Puts an item held in an inventory on its owner and applies its abilities; once only.
    void Equip();
    /// Takes an equipped item off its owner and removes its abilities' effects.
    void Unequip();
    /// The wearer-side effect of one ability (only for an item in an inventory).
    void ApplyAbilityEffect(std::int16_t id);
    void RemoveAbilityEffect(std::int16_t id);
    /// Takes the item out of whatever holds it; holder None afterwards.
    void DetachFromHolder();
    /// Swaps the places of two items (floor, inventory or container; nothing otherwise).
    void ExchangeHolder(IItemImpl* other);
    /// Unidentified or Forgotten set, or the kind hidden.
    bool IsUnidentified() const;
    /// Clears Unidentified and Forgotten and, outside storage, identifies the kind.
    void Identify();
    /// Whether the player may name the item.
    bool CanBeNamed() const;
    /// A container's content at a position; null outside.
    IItemImpl* GetContainedItem(std::int32_t index) const;

    /// Fills the head and ability ids of the item's record (ItemRecordSize bytes at
    /// `destination`); returns the extra record's size, which the caller lets the item write.
    static std::uint16_t WriteRecord(std::uint8_t* destination, const IItemImpl* item);
    /// Takes category, kind, status, disguise and at most 20 ability ids from a record into a
    /// constructed item, then binds its fixed abilities and names it; false for no item.
    static bool ReadRecord(IItemImpl* item, const ItemRecordView& record);

protected:
    /// Sets a capacity computed by a family, never above 20.
    void SetCapacity(std::int32_t capacity);
    std::vector<std::int16_t>& Abilities() { return abilities_; }
    /// Combining: adds an orb's ability, or each of another item's abilities (AddAbility may
    /// refuse some).
    void TakeAbilitiesOf(const IItemImpl* material);

private:
    void ApplyAll(bool apply);

    std::int16_t category_ = -1;
    std::int16_t kind_ = -1;
    std::uint16_t status_ = 0;
    std::uint8_t capacity_ = 0;
    eItemHolder holderKind_ = eItemHolder::None;
    void* holder_ = nullptr;
    std::int16_t disguiseRank_ = -1;
    std::int16_t disguiseLevel_ = -1;
    std::vector<std::int16_t> abilities_;
    std::int32_t serial_ = -1;
};

/// The item factory: a new object of the class for (category, kind), not yet initialised; null
/// for a newspaper, a category outside 0..13 or a kind outside a listed range.
IItemImpl* CreateItemImpl(std::int32_t kind, std::int32_t category);

/// True when id may not be added to the item (see the ability table's exclusions and counts).
bool CheckAbilityConflict(const IItemImpl* item, std::int16_t id);
/// Whether ability id's flags hold all of `flags`; false outside 0..202 or without the table.
bool AbilityHasFlags(std::int32_t id, std::uint32_t flags);
/// Whether the container kind's flags hold all of `flags`; false outside 0..14.
bool SukimaKindHasFlags(std::int32_t kind, std::uint32_t flags);
/// Whether the kind's use flags hold all of `flags` (categories Food to Other).
bool CheckItemUseFlags(std::int32_t category, std::int32_t kind, std::uint32_t flags);
