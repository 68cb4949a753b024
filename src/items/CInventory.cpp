/*
 * Keeps an actor's carried items in a list and keeps each item's holder fields in step with it.
 * Items are only borrowed: destroying one goes through the registry when there is one, and leaving
 * the list does not by itself delete anything. Methods that take an item out change the list and
 * the holder together, before the item is destroyed or passed to storage. An item left with no
 * holder is open to the registry's purges, so whoever receives one must place it.
 */
#include "items/CInventory.h"

#include "app/GameProgressData.h"
#include "app/IGameServices.h"
#include "app/SoundManager.h"
#include "game/actors/CActor.h"
#include "game/commands/IMessageWindow.h"
#include "items/CDungeonItemManager.h"
#include "items/IItemImpl.h"
#include "items/IItemStorageSink.h"
#include "items/StorageItemManager.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int16_t kJudgment = 66;
constexpr std::int32_t kMoneySound = 32;

bool IsMoney(const IItemImpl* item)
{
    return item->GetCategory() == Other && (item->GetKind() == kOtherMoney || item->GetKind() == kOtherEndowedMoney);
}

bool CarriesJudgment(const IItemImpl* item, std::int32_t depth)
{
    // The same number, 66, is tested as an ability and as the kind of an Orb. The depth limit of
    // 64 below ends the search if containers form a loop.
    if (item->HasAbility(kJudgment) || item->HasFixedAbility(kJudgment) ||
        (item->GetCategory() == Orb && item->GetKind() == kJudgment))
        return true;
    if (const auto* contents = item->Contents(); contents && depth < 64)
        for (const IItemImpl* inner : *contents)
            if (inner && CarriesJudgment(inner, depth + 1))
                return true;
    return false;
}

bool Matches(const IItemImpl* item, std::int32_t category, std::int32_t kind, bool deep, std::int32_t depth)
{
    // The item itself is tested before its contents, so a container can match by its own category
    // even when deep is false.
    if (item->GetCategory() == category && (kind < 0 || item->GetKind() == kind))
        return true;
    if (const auto* contents = item->Contents(); deep && contents && depth < 64)
        for (const IItemImpl* inner : *contents)
            if (inner && Matches(inner, category, kind, deep, depth + 1))
                return true;
    return false;
}

bool Thaw(IItemImpl* item, std::int32_t depth)
{
    bool thawed = item->HasStatus(kItemFrozen);
    item->ClearStatus(kItemFrozen);
    if (auto* contents = item->Contents(); contents && depth < 64)
        for (IItemImpl* inner : *contents)
            if (inner)
                thawed = Thaw(inner, depth + 1) || thawed;
    return thawed;
}

void Destroy(IItemImpl* item, bool toStorage)
{
    // The registry must do the deletion when it exists, because it also lists the item. Without
    // one, toStorage has no effect.
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->DestroyItem(item, toStorage);
    else
        delete item;
}

} // namespace

CInventory& InventoryOf(CActor& actor)
{
    if (!actor.inventory)
        actor.inventory = std::make_shared<CInventory>(&actor);
    return *actor.inventory;
}

CInventory::~CInventory()
{
    // Without this the items would point at a destroyed list. With no holder left, they are
    // deleted by the registry's next purge unless something takes them first.
    for (IItemImpl* item : items_)
        item->SetHolder(eItemHolder::None, nullptr);
}

IItemImpl* CInventory::Add(IItemImpl* item)
{
    // The limit is checked before detaching, so a refused item stays where it was. With 20 items
    // listed, even one of those 20 is refused.
    if (!item || items_.size() >= kMaxItems)
        return nullptr;
    // Detaching first keeps an item from being listed in two places, and moves an item already
    // listed here to the end.
    item->DetachFromHolder();
    items_.push_back(item);
    item->SetHolder(eItemHolder::Inventory, this);
    return item;
}

IItemImpl* CInventory::CreateItem(std::int32_t category, std::int32_t kind)
{
    CDungeonItemManager* registry = ItemRegistry();
    IItemImpl* item = registry ? registry->CreateItem(category, kind) : nullptr;
    if (!item)
        return nullptr;
    // The room is checked before Add because a refusal there would leave the new item registered
    // with no holder.
    if (items_.size() >= kMaxItems) {
        registry->DestroyItem(item, false);
        return nullptr;
    }
    return Add(item);
}

IItemImpl* CInventory::Remove(IItemImpl* item)
{
    const auto at = std::find(items_.begin(), items_.end(), item);
    if (!item || at == items_.end())
        return item;
    // Unequipping happens while the item is still listed and still names its holder.
    item->Unequip();
    item->SetHolder(eItemHolder::None, nullptr);
    // The position is looked up again instead of reusing the earlier iterator, so the erase does
    // not depend on Unequip leaving the list unchanged.
    items_.erase(std::find(items_.begin(), items_.end(), item));
    return item;
}

void CInventory::DestroyAt(std::int32_t index)
{
    // IndexOf gives -1 for an item that is not listed, and this check turns that into a
    // DestroyItem that does nothing.
    if (index < 0 || index >= Count())
        return;
    IItemImpl* item = items_[static_cast<std::size_t>(index)];
    Remove(item);
    Destroy(item, true);
}

void CInventory::DestroyItem(IItemImpl* item)
{
    DestroyAt(IndexOf(item));
}

void CInventory::DestroyAll()
{
    std::vector<IItemImpl*> items;
    // The list is emptied before the first item is destroyed, so the loop walks a vector nothing
    // else can reach.
    items.swap(items_);
    for (IItemImpl* item : items) {
        item->SetHolder(eItemHolder::None, nullptr);
        Destroy(item, true);
    }
}

std::int32_t CInventory::IndexOf(const IItemImpl* item) const
{
    const auto at = std::find(items_.begin(), items_.end(), item);
    return at == items_.end() ? -1 : static_cast<std::int32_t>(at - items_.begin());
}

IItemImpl* CInventory::ReplaceAt(IItemImpl* item, std::int32_t index)
{
    if (!item || index < 0 || index >= Count())
        return item;
    IItemImpl* replaced = items_[static_cast<std::size_t>(index)];
    replaced->Unequip();
    replaced->SetHolder(eItemHolder::None, nullptr);
    // The new item is not detached from an earlier holder here, so the caller must have done that.
    // The replaced item comes back alive with no holder and is the caller's to place.
    items_[static_cast<std::size_t>(index)] = item;
    item->SetHolder(eItemHolder::Inventory, this);
    return replaced;
}

void CInventory::ReplaceListed(IItemImpl* listed, IItemImpl* item)
{
    std::replace(items_.begin(), items_.end(), listed, item);
}

bool CInventory::Contains(std::int32_t category, std::int32_t kind, bool deep) const
{
    // With a negative category, kind and deep are ignored.
    if (category < 0)
        return !items_.empty();
    return std::any_of(items_.begin(), items_.end(),
                       [&](const IItemImpl* item) { return Matches(item, category, kind, deep, 0); });
}

bool CInventory::HasJudgment() const
{
    return std::any_of(items_.begin(), items_.end(), [](const IItemImpl* item) { return CarriesJudgment(item, 0); });
}

void CInventory::CollectMoney()
{
    // Summed wide: several large coins must not wrap before the purse's cap is applied.
    std::int64_t sum = 0;
    // A copy is walked because coins are erased from items_ on the way. Only listed coins count;
    // those inside containers stay there.
    for (IItemImpl* item : std::vector<IItemImpl*>(items_)) {
        if (!IsMoney(item))
            continue;
        sum += item->GetAmount();
        items_.erase(std::find(items_.begin(), items_.end(), item));
        item->SetHolder(eItemHolder::None, nullptr);
        Destroy(item, true);
    }
    CDungeonItemManager* registry = ItemRegistry();
    IGameServices* services = registry ? registry->GetServices() : nullptr;
    if (sum > 0 && services && services->GetProgressData()) {
        std::int32_t& purse = services->GetProgressData()->Purse;
        // A purse of 999,999,900 and coins worth 250 give 999,999,999, and the excess is lost. The
        // addition is done in 64 bits, so the cast back happens only after the cap.
        purse = static_cast<std::int32_t>(std::min<std::int64_t>(purse + sum, GameProgressData::kMaxMoney));
        if (SoundManager* sound = services->GetSoundManager())
            sound->PlaySE(kMoneySound);
    }
    // The sort runs even when no coin was found.
    Sort();
}

bool CInventory::ThawItem(IItemImpl* item)
{
    return item && Thaw(item, 0);
}

bool CInventory::ThawAll()
{
    bool thawed = false;
    // ThawItem is called before the flag is consulted, so every item is thawed and not just the
    // first frozen one.
    for (IItemImpl* item : items_)
        thawed = ThawItem(item) || thawed;
    return thawed;
}

void CInventory::ReturnToStorage()
{
    CDungeonItemManager* registry = ItemRegistry();
    StorageItemManager* storage = ItemStorage();
    std::vector<IItemImpl*> refused;
    while (!items_.empty()) {
        IItemImpl* item = items_.back();
        item->Unequip();
        item->SetHolder(eItemHolder::None, nullptr);
        items_.pop_back();
        // Unpaid items are destroyed with toStorage false, so Restoration cannot bring them into
        // storage.
        if (item->IsUnpaid() || !registry)
            Destroy(item, false);
        else if (!storage)
            registry->HandToStorage(item);
        else if (!storage->AddItem(item))
            refused.push_back(item); // a full storage must not cost the player the item
    }
    // Refused items were gathered from last to first, so walking them backwards restores their
    // order. If A, B, C are carried and storage refuses C and A, the list ends as A, C. They
    // return unequipped.
    for (auto at = refused.rbegin(); at != refused.rend(); ++at) {
        items_.push_back(*at);
        (*at)->SetHolder(eItemHolder::Inventory, this);
    }
    if (!refused.empty() && owner_ && owner_->run && owner_->run->messages)
        owner_->run->messages->AddMessage(kStorageFullMessage, 0);
    // Only one storage is sorted, and the registry's own sink takes precedence over ItemStorage().
    if (IItemStorageSink* sink = registry ? registry->GetStorage() : nullptr)
        sink->SortStacks();
    else if (storage)
        storage->SortStacks();
}

void CInventory::StashAll(std::vector<IItemImpl*>& out)
{
    out.reserve(out.size() + items_.size());
    for (IItemImpl* item : items_) {
        item->Unequip();
        // The holder still points at this inventory although the list no longer has the item. The
        // Aside kind keeps the item from being purged until RestoreAll lists it again.
        item->SetHolder(eItemHolder::Aside, this);
        out.push_back(item);
    }
    items_.clear();
}

void CInventory::RestoreAll(std::vector<IItemImpl*>& items)
{
    for (IItemImpl* item : items) {
        // Five listed items plus twenty restored ones give 25, and Add then refuses until fewer
        // than 20 remain.
        items_.push_back(item);
        item->SetHolder(eItemHolder::Inventory, this);
    }
    items.clear();
}

void CInventory::Sort()
{
    std::stable_sort(items_.begin(), items_.end(), CompareInventoryItems);
}

bool CompareInventoryItems(const IItemImpl* a, const IItemImpl* b)
{
    if (!a || !b)
        return false;
    // The worn state outranks everything else: an equipped item of category 3 comes before an
    // unequipped one of category 0.
    const bool aWorn = a->HasStatus(kItemEquipped), bWorn = b->HasStatus(kItemEquipped);
    if (aWorn != bWorn)
        return aWorn;
    // An item with a negative category ties with every item of the same worn state, so the stable
    // sort does not move the two relative to each other.
    if (a->GetCategory() < 0 || b->GetCategory() < 0)
        return false;
    if (a->GetCategory() != b->GetCategory())
        return a->GetCategory() < b->GetCategory();
    const bool aHidden = a->IsUnidentified(), bHidden = b->IsUnidentified();
    if (aHidden != bHidden)
        return !aHidden;
    const char* aName = a->GetDisplayName();
    const char* bName = b->GetDisplayName();
    // A missing name compares as empty and so comes before any other name.
    return std::strcmp(aName ? aName : "", bName ? bName : "") < 0;
}

bool CopyNonSukimaItems(std::vector<IItemImpl*>& out, const std::vector<IItemImpl*>& items)
{
    // The output is cleared before the input is read, so the two must be different vectors.
    out.clear();
    for (IItemImpl* item : items)
        if (item && item->GetCategory() != Sukima)
            out.push_back(item);
    return !out.empty();
}
