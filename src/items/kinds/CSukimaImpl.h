#pragma once
// A container item: up to 10 places holding other items by reference (the registry or storage
// owns them). Taking an item out for use, throwing or another container spends its place;
// taking it back into the inventory keeps it. The kinds' own reactions live in subclasses.

#include "items/IItemImpl.h"

#include <string>
#include <vector>

class CCell;

class CSukimaImpl : public IItemImpl {
public:
    enum eSukimaType : std::int32_t {
        SpareSukima, StrengthenSukima, WeakenSukima, CombineSukima, GoogleSukima, StorageSukima, VacuumSukima,
        MetamorphoseSukima, PreserveSukima, MonsterSukima, ShelterSukima, HealingSukima, ExchangeSukima,
        DigestionSukima, ExplosionSukima, MaxSukima
    };
    static constexpr std::uint8_t kMaxPlaces = 10;
    /// The one-byte length field of the save record bounds a container's own name.
    static constexpr std::size_t kMaxGivenName = 255;

    /// Deletes the contents (through storage when the container is stored, else through the
    /// registry with Restoration honoured).
    ~CSukimaImpl() override;

    void ResolveSavedRefs(bool inStorage) override;
    void WriteExtraRecord(std::uint8_t* destination, std::uint16_t size) const override;
    /// False when the record lists more contents than places or its serial list lies outside it.
    bool ReadExtraRecord(const std::uint8_t* source, std::uint16_t size) override;
    std::uint16_t GetExtraRecordSize() const override;
    /// The base check, at most 10 places and no more contents than places.
    bool Validate() override;
    /// Copies the base state, places and names; its own contents are destroyed, none copied.
    bool CopyFrom(const IItemImpl* other) override;
    /// Only empty, unnamed containers with as many places stack.
    bool SameAs(const IItemImpl* other) const override;
    void UpdateAbilityCapacity() override;
    /// "<alias, own name or kind name>(free places)".
    void UpdateDisplayName() override;
    /// Names the kind while it is hidden, else this container (null empties; cut to 255 bytes).
    void SetGivenName(const char* text) override;
    const char* GetGivenName() const override;
    const char* GetDisplayName() const override;
    const char* GetName() const override;
    const char* GetReading() const override;
    const char* GetDescription() const override;
    /// The container or any content carries Unpaid.
    bool IsUnpaid() const override;
    bool IsSellable() const override;
    void SetUnpaid() override;
    void ClearUnpaid() override;
    std::int32_t GetBuyPrice() const override;
    std::int32_t GetSellPrice() const override;
    bool LoadParams() override;
    using IItemImpl::Contents;
    std::vector<IItemImpl*>* Contents() override { return &contents_; }
    /// A drop row's value sets the places.
    void SetDropValue(std::int32_t value) override { SetCapacity(value); }

    /// Slot 43: the kind's reaction to an item just put in; nothing here.
    virtual void OnInsert(CCommandController* commands, CActor* actor, IItemImpl* item, float delay);
    /// Slot 44: the kind's reaction when the thrown container breaks; nothing here.
    virtual void OnThrown(CCommandController* commands, CActor* thrower, CCell* landing, float delay);

    /// The item put in, or null (no item, no free place, or the container itself or one that
    /// holds it).
    IItemImpl* Insert(IItemImpl* item);
    /// The item taken out (holder None; the place stays), or null for a bad index.
    IItemImpl* RemoveAt(std::int32_t index);
    std::int32_t IndexOf(const IItemImpl* item) const;
    /// Puts item at index and returns the one that stood there (its holder is the caller's);
    /// the given item, unchanged, for a bad index or no item.
    IItemImpl* ReplaceAt(IItemImpl* item, std::int32_t index);
    /// A new registered item put inside; null (and the item destroyed) when none fits.
    IItemImpl* CreateInside(std::int32_t category, std::int32_t kind);
    /// The last content, or null when empty.
    IItemImpl* GetLastContent() const { return contents_.empty() ? nullptr : contents_.back(); }
    /// Anything inside for a negative category; else a content of that category (and kind when
    /// >= 0), looking into nested containers when deep.
    bool Contains(std::int32_t category, std::int32_t kind, bool deep) const;
    /// A content (at any depth) carrying the ability, listed or fixed, or an orb of it.
    bool HasAbilityDeep(std::int16_t ability) const;
    /// Deletes every content and empties the list.
    void DestroyContents();
    /// Empties the list without deleting anything (the owner deletes every item itself).
    void ForgetContents();

    /// Places clamped to 0..10 and never below the contents.
    void SetCapacity(std::int32_t places);
    /// One place more; false at 10.
    bool Grow();
    /// One free place less; false when none is free.
    bool Shrink();
    std::int32_t GetPlaces() const { return places_; }
    std::int32_t FreePlaces() const override { return places_ - static_cast<std::int32_t>(contents_.size()); }
    /// Buy price of the container and every content regardless of Unpaid.
    std::int32_t GetTotalPrice() const;

private:
    bool HoldsAncestorOrSelf(const IItemImpl* item) const;
    std::int32_t OwnBuyPrice() const;
    std::int32_t OwnSellPrice() const;

    std::uint8_t places_ = 0;
    std::string givenName_;
    std::string displayName_;
    std::vector<IItemImpl*> contents_;
    std::vector<std::int32_t> savedSerials_; // read from a record, bound by ResolveSavedRefs
};

/// The buy price per place of a container's kind (0 without a record).
std::int32_t SukimaKindPricePerPlace(const IItemImpl* item);
/// Whether the container's kind lets its contents be taken back out.
bool SukimaKindCanRetrieve(const IItemImpl* item);
