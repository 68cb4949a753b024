/*
 * Keeps stored items in three lists that have to agree: items_ owns them, stacks_ pairs a
 * representative item with a count, and partners_ pairs a key with a kept amulet. An item's holder
 * kind tells its place: Storage for a stack, StorageSukima for a container's content, Aside for a
 * kept amulet. AddItem brings an item over from the registry through Adopt, and TakeOut sends it
 * back through Release, both taking a container's contents along. Save writes the items before the
 * serials that point to them; Load binds them again in that order and then deletes what nothing
 * claimed.
 */
#include "items/StorageItemManager.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "game/actors/CActor.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "items/ItemRecords.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int16_t kStorageItemManagerFirstPartnerAmulet = 28;
constexpr std::uint16_t kStoredClears = kItemUnidentified | kItemForgotten;

struct PartnerKey {
    std::int32_t actorType;
    std::int32_t key;
};
// Suwako, Kanako, Reimu, Riduzi.
constexpr PartnerKey kPartnerKeys[] = {{58, 0}, {18, 1}, {45, 2}, {30, 3}};

bool IsPartnerAmulet(const IItemImpl* item)
{
    return item && item->GetCategory() == Amulet && item->GetKind() >= kStorageItemManagerFirstPartnerAmulet;
}

bool StorageItemManagerInContainer(const IItemImpl* item)
{
    return item->GetHolderKind() == eItemHolder::Sukima || item->GetHolderKind() == eItemHolder::StorageSukima;
}

// Climbs from holder to holder until an item that lies in no container, and gives the item itself
// when it is in none. The cast relies on both container kinds naming an item as holder. The limit
// of 256 steps ends the climb should the holders form a loop.
const IItemImpl* Outermost(const IItemImpl* item)
{
    const IItemImpl* at = item;
    for (std::size_t steps = 0; StorageItemManagerInContainer(at) && at->GetHolder() && steps < 256; ++steps)
        at = static_cast<const IItemImpl*>(at->GetHolder());
    return at;
}

void MarkStored(IItemImpl* item)
{
    // The name is rebuilt once the unidentified and forgotten bits are gone, so it is made from
    // the cleared state; the frozen bit is still set at that moment.
    item->ClearStatus(kStoredClears);
    item->UpdateDisplayName();
    item->ClearStatus(kItemFrozen);
}

} // namespace

StorageItemManager* ItemStorage()
{
    return dynamic_cast<StorageItemManager*>(GetStorageItemManager());
}

std::int32_t PartnerKeyOf(std::int32_t actorType)
{
    for (const PartnerKey& entry : kPartnerKeys)
        if (entry.actorType == actorType)
            return entry.key;
    return -1;
}

bool CompareStorageData(const StorageDatum& a, const StorageDatum& b)
{
    if (a.item->GetCategory() != b.item->GetCategory())
        return a.item->GetCategory() < b.item->GetCategory();
    if (a.item->GetKind() != b.item->GetKind())
        return a.item->GetKind() < b.item->GetKind();
    const char* left = a.item->GetDisplayName();
    const char* right = b.item->GetDisplayName();
    return std::strcmp(left ? left : "", right ? right : "") < 0;
}

void StorageItemManager::RegistrySink::AddItem(IItemImpl* item)
{
    // The registry has let go of the item: what storage refuses is lost here, as nothing else
    // holds it any more.
    if (!storage_.AddItem(item))
        delete item;
}

StorageItemManager::StorageItemManager()
{
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->SetStorage(&sink_);
}

StorageItemManager::~StorageItemManager()
{
    // The registry would otherwise keep a pointer to a sink that dies with this object. A sink
    // installed since by someone else is left in place.
    if (CDungeonItemManager* registry = ItemRegistry(); registry && registry->GetStorage() == &sink_)
        registry->SetStorage(nullptr);
    Clear();
}

void StorageItemManager::Clear()
{
    // Every owned item is deleted here, so the containers first forget their contents: their own
    // destruction must not come back into a list that is being walked.
    std::vector<IItemImpl*> items;
    items.swap(items_);
    stacks_.clear();
    partners_.clear();
    for (IItemImpl* item : items)
        if (std::vector<IItemImpl*>* contents = item->Contents())
            contents->clear();
    for (IItemImpl* item : items) {
        // The holder is cleared first because it may be a container deleted earlier in this loop.
        item->SetHolder(eItemHolder::None, nullptr);
        delete item;
    }
}

std::int32_t StorageItemManager::CountStacks(std::int32_t category) const
{
    if (category < 0)
        return static_cast<std::int32_t>(stacks_.size());
    return static_cast<std::int32_t>(std::count_if(stacks_.begin(), stacks_.end(), [&](const StorageDatum& datum) {
        return datum.item->GetCategory() == category;
    }));
}

StorageDatum* StorageItemManager::GetDatum(std::int32_t n, std::int32_t category)
{
    if (n < 0 || n >= static_cast<std::int32_t>(stacks_.size()))
        return nullptr;
    if (category < 0)
        return &stacks_[static_cast<std::size_t>(n)];
    // n drops just on stacks of the category, because && skips the decrement on the others. With n
    // 1 and stacks Drug, Card, Drug, asking for Drug passes the first (n becomes 0) and returns
    // the third.
    for (StorageDatum& datum : stacks_)
        if (datum.item->GetCategory() == category && n-- == 0)
            return &datum;
    return nullptr;
}

StorageDatum* StorageItemManager::FindDatum(const IItemImpl* item)
{
    for (StorageDatum& datum : stacks_)
        if (datum.item == item || datum.item->SameAs(item))
            return &datum;
    return nullptr;
}

// Compares pointers, unlike FindDatum: TakeOut and DestroyItem erase the stack found here, and
// erasing a merely equal one would leave this item's own stack pointing to an item storage no
// longer owns.
StorageDatum* StorageItemManager::StackOf(const IItemImpl* item)
{
    const auto at = std::find_if(stacks_.begin(), stacks_.end(), [&](const StorageDatum& datum) { return datum.item == item; });
    return at == stacks_.end() ? nullptr : &*at;
}

// The item joins items_ without a holder set here, so the caller must set one. If Init fails the
// half-made item is deleted; after a failed creation the delete acts on null and does nothing.
IItemImpl* StorageItemManager::CreateItem(std::int32_t category, std::int32_t kind)
{
    IItemImpl* item = CreateItemImpl(kind, category);
    if (!item || !item->Init(kind, category)) {
        delete item;
        return nullptr;
    }
    items_.push_back(item);
    return item;
}

StorageDatum* StorageItemManager::AddNew(std::int32_t category, std::int32_t kind)
{
    if (category == Tag || category == Sukima ||
        (category == Other && (kind == kOtherMoney || kind == kOtherEndowedMoney)))
        return nullptr;
    // Matches by category and kind alone, without SameAs, and passes over full stacks: with one
    // stack of the kind at 999, the next item opens a second stack at 1.
    for (StorageDatum& datum : stacks_)
        if (datum.count < kMaxStackCount && datum.item->GetCategory() == category && datum.item->GetKind() == kind) {
            ++datum.count;
            return &datum;
        }
    if (stacks_.size() >= kMaxStacks)
        return nullptr;
    IItemImpl* item = CreateItem(category, kind);
    if (!item)
        return nullptr;
    item->SetHolder(eItemHolder::Storage, this);
    stacks_.push_back({item, 1});
    return &stacks_.back();
}

// The registry lets go first, so that the item is not owned by both lists. The contents follow by
// recursion at any depth and get this item as their holder; the container's own list stays as it
// is. The outermost item is marked stored by AddItem, not here.
void StorageItemManager::Adopt(IItemImpl* item, eItemHolder kind, void* holder)
{
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->Unlist(item);
    // A second entry would make Clear delete the item twice.
    if (std::find(items_.begin(), items_.end(), item) == items_.end())
        items_.push_back(item);
    item->SetHolder(kind, holder);
    if (std::vector<IItemImpl*>* contents = item->Contents())
        for (IItemImpl* content : *contents) {
            Adopt(content, eItemHolder::StorageSukima, item);
            MarkStored(content);
        }
}

// Reverses Adopt but leaves the holder of the item itself alone, so callers detach or clear that
// first. A content's holder changes to Sukima after its own release, which turns the stored link
// into an ordinary container link.
void StorageItemManager::Release(IItemImpl* item)
{
    Unlist(item);
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->Register(item);
    if (std::vector<IItemImpl*>* contents = item->Contents())
        for (IItemImpl* content : *contents) {
            Release(content);
            content->SetHolder(eItemHolder::Sukima, item);
        }
}

void StorageItemManager::Unlist(IItemImpl* item)
{
    const auto at = std::find(items_.begin(), items_.end(), item);
    if (at != items_.end())
        items_.erase(at);
}

const StorageDatum* StorageItemManager::AddItem(IItemImpl* item)
{
    if (!item)
        return nullptr;
    // An item already in storage is not counted again: it gets its present stack, and a content
    // gets the stack of its outermost container. An amulet this manager keeps aside is refused.
    switch (item->GetHolderKind()) {
    case eItemHolder::Storage:
        return StackOf(item);
    case eItemHolder::StorageSukima: {
        const IItemImpl* outer = Outermost(item);
        return outer->GetHolderKind() == eItemHolder::Storage ? StackOf(outer) : nullptr;
    }
    case eItemHolder::Aside:
        if (item->GetHolder() == this)
            return nullptr;
        break;
    default:
        break;
    }
    for (StorageDatum& datum : stacks_) {
        if (datum.item == item)
            return &datum;
        if (!datum.item->SameAs(item))
            continue;
        if (datum.count >= kMaxStackCount)
            return nullptr;
        // Merging keeps the count and gives up the object: the item passed in is deleted, so the
        // caller must go on with the returned stack's item, not its old pointer.
        item->Unequip();
        if (CDungeonItemManager* registry = ItemRegistry())
            registry->DestroyItem(item, false);
        else {
            item->DetachFromHolder();
            delete item;
        }
        ++datum.count;
        return &datum;
    }
    if (stacks_.size() >= kMaxStacks)
        return nullptr;
    // Unequipping and detaching need the old holder, which Adopt overwrites. Both come after the
    // size check, so that a refused item stays where it was.
    item->Unequip();
    item->DetachFromHolder();
    Adopt(item, eItemHolder::Storage, this);
    stacks_.push_back({item, 1});
    MarkStored(item);
    return &stacks_.back();
}

namespace {

// Copies the contents of `source` into `copy` (a stored container) while it has places.
void CopyStoredContents(StorageItemManager& storage, IItemImpl* copy, const IItemImpl* source)
{
    IItemImpl* container = copy;
    const std::vector<IItemImpl*>* contents = source->Contents();
    if (!container->Contents() || !contents)
        return;
    for (const IItemImpl* model : *contents) {
        if (container->FreePlaces() <= 0)
            break;
        IItemImpl* item = storage.CreateItem(model->GetCategory(), model->GetKind());
        if (!item)
            continue;
        item->CopyFrom(model);
        // The link has two sides, the container's list and the item's holder, and both are set
        // before the recursion fills the item in turn.
        container->Contents()->push_back(item);
        item->SetHolder(eItemHolder::StorageSukima, container);
        MarkStored(item);
        CopyStoredContents(storage, item, model);
    }
    // MarkStored built the name before the contents were put in, so it is built again.
    container->UpdateDisplayName();
}

} // namespace

StorageDatum* StorageItemManager::AddCopy(const IItemImpl* item)
{
    if (!item)
        return nullptr;
    for (StorageDatum& datum : stacks_) {
        if (datum.item == item)
            return &datum;
        if (!datum.item->SameAs(item))
            continue;
        if (datum.count >= kMaxStackCount)
            return nullptr;
        ++datum.count;
        return &datum;
    }
    if (stacks_.size() >= kMaxStacks)
        return nullptr;
    IItemImpl* copy = CreateItem(item->GetCategory(), item->GetKind());
    if (!copy)
        return nullptr;
    copy->CopyFrom(item);
    copy->SetHolder(eItemHolder::Storage, this);
    stacks_.push_back({copy, 1});
    MarkStored(copy);
    CopyStoredContents(*this, copy, item);
    return &stacks_.back();
}

IItemImpl* StorageItemManager::TakeOut(IItemImpl* item)
{
    if (!item)
        return nullptr;
    if (item->GetHolderKind() == eItemHolder::StorageSukima) {
        auto* container = static_cast<IItemImpl*>(item->GetHolder());
        item->DetachFromHolder();
        if (container)
            container->UpdateDisplayName();
        Release(item);
        return item;
    }
    if (item->GetHolderKind() == eItemHolder::Aside && item->GetHolder() == this)
        return nullptr;
    StorageDatum* datum = item->GetHolderKind() == eItemHolder::Storage ? StackOf(item) : nullptr;
    if (!datum)
        return item;
    // The stored object stays as the stack's representative and the caller gets a fresh one made
    // by the registry: a stack of 3 becomes 2. The registry is tested before the count drops, so a
    // failure costs no item.
    if (datum->count > 1) {
        CDungeonItemManager* registry = ItemRegistry();
        if (!registry)
            return nullptr;
        --datum->count;
        IItemImpl* copy = registry->CreateItem(item->GetCategory(), item->GetKind());
        copy->CopyFrom(item);
        if (const std::vector<IItemImpl*>* contents = item->Contents())
            registry->CreateContentsFrom(copy, *contents);
        return copy;
    }
    stacks_.erase(stacks_.begin() + (datum - stacks_.data()));
    item->DetachFromHolder();
    Release(item);
    return item;
}

// Removes the whole stack whatever its count, and clears the references in all three lists before
// the object goes, so none is left pointing to it.
void StorageItemManager::DestroyItem(IItemImpl* item)
{
    if (!item)
        return;
    if (StorageDatum* datum = StackOf(item))
        stacks_.erase(stacks_.begin() + (datum - stacks_.data()));
    std::erase_if(partners_, [&](const auto& pair) { return pair.second == item; });
    Unlist(item);
    // The contents go first, while their container still exists for them to detach from. They
    // leave its list as they are deleted, hence the walk from the back; the counter caps it at the
    // starting number.
    if (std::vector<IItemImpl*>* contents = item->Contents())
        for (std::size_t n = contents->size(); n > 0 && !contents->empty(); --n)
            DestroyItem(contents->back());
    item->DetachFromHolder();
    delete item;
}

bool StorageItemManager::KeepPartnerAmulet(CActor* actor)
{
    const std::int32_t key = actor ? PartnerKeyOf(actor->status.type) : -1;
    IItemImpl* amulet = key >= 0 ? actor->GetAmulet() : nullptr;
    if (!IsPartnerAmulet(amulet) || amulet->GetHolderKind() != eItemHolder::Inventory)
        return false;
    CDungeonItemManager* registry = ItemRegistry();
    if (std::any_of(partners_.begin(), partners_.end(), [&](const auto& pair) { return pair.first == key; })) {
        if (registry)
            registry->DestroyItem(amulet, true);
        return false;
    }
    amulet->Unequip();
    amulet->DetachFromHolder();
    if (registry)
        registry->Unlist(amulet);
    // The amulet has left the registry's list and needs an owner here. The Aside holder set below
    // is what AddItem and TakeOut check to refuse it.
    items_.push_back(amulet);
    partners_.emplace_back(key, amulet);
    amulet->SetHolder(eItemHolder::Aside, this);
    amulet->Identify();
    return true;
}

bool StorageItemManager::KeepAmuletCopy(std::int32_t key, const IItemImpl* amulet)
{
    // All conditions are tested before CreateItem, since an item made and then not bound would
    // stay in items_ without a holder.
    if (key < 0 || key >= kPartnerKeys || !IsPartnerAmulet(amulet) ||
        std::any_of(partners_.begin(), partners_.end(), [&](const auto& pair) { return pair.first == key; }))
        return false;
    IItemImpl* copy = CreateItem(amulet->GetCategory(), amulet->GetKind());
    if (!copy)
        return false;
    copy->CopyFrom(amulet);
    partners_.emplace_back(key, copy);
    copy->SetHolder(eItemHolder::Aside, this);
    copy->Identify();
    return true;
}

bool StorageItemManager::ReturnPartnerAmulet(CActor* actor)
{
    const std::int32_t key = actor ? PartnerKeyOf(actor->status.type) : -1;
    const auto pair = std::find_if(partners_.begin(), partners_.end(), [&](const auto& entry) { return entry.first == key; });
    if (key < 0 || pair == partners_.end())
        return false;
    // A full inventory leaves the amulet kept for the next time the partner joins.
    CInventory& inventory = InventoryOf(*actor);
    // Release would take the amulet out of items_ with no list to put it in, so a registry is
    // required before anything changes.
    if (inventory.Count() >= static_cast<std::int32_t>(CInventory::kMaxItems) || !ItemRegistry())
        return false;
    IItemImpl* amulet = pair->second;
    partners_.erase(pair);
    amulet->SetHolder(eItemHolder::None, nullptr);
    Release(amulet);
    inventory.Add(amulet);
    amulet->Equip();
    return true;
}

// StorageDatum pointers taken earlier point to slots, so after a sort they may show another stack.
void StorageItemManager::SortStacks()
{
    std::stable_sort(stacks_.begin(), stacks_.end(), CompareStorageData);
}

void StorageItemManager::Save(Serializer& out) const
{
    WriteItemRecordList(items_, out);
    out.WriteDword(static_cast<std::uint32_t>(stacks_.size()));
    for (const StorageDatum& datum : stacks_) {
        out.WriteDword(static_cast<std::uint32_t>(datum.item->GetSerial()));
        out.WriteDword(static_cast<std::uint32_t>(datum.count));
    }
    out.WriteDword(static_cast<std::uint32_t>(partners_.size()));
    for (const auto& [key, amulet] : partners_) {
        out.WriteDword(static_cast<std::uint32_t>(key));
        out.WriteDword(static_cast<std::uint32_t>(amulet->GetSerial()));
    }
}

namespace {

constexpr std::size_t kPairBytes = 8;

IItemImpl* FindUnheld(const std::vector<IItemImpl*>& items, std::int32_t serial)
{
    if (serial < 0)
        return nullptr;
    const auto at = std::find_if(items.begin(), items.end(), [&](const IItemImpl* item) { return item->GetSerial() == serial; });
    // A serial already bound (a repeated stack or pair, or a container's content) binds nothing.
    return at != items.end() && (*at)->GetHolderKind() == eItemHolder::None ? *at : nullptr;
}

} // namespace

void StorageItemManager::Load(Deserializer& in)
{
    Clear();
    ReadItemRecordList(in, items_);
    // References are resolved before stacks are bound, so that a container's content already has
    // its holder when FindUnheld looks at it.
    for (IItemImpl* item : items_) {
        item->ResolveSavedRefs(true);
        item->ClearStatus(kStoredClears);
        item->UpdateDisplayName();
    }
    const std::uint32_t stacks = in.ReadCount(kPairBytes);
    for (std::uint32_t n = 0; n < stacks; ++n) {
        const std::int32_t serial = in.ReadInt();
        const std::int32_t count = in.ReadInt();
        // Both values are read before an entry can be skipped, which keeps the next one aligned. A
        // count of 0 or less binds nothing, and a saved 1500 is cut to 999 below.
        IItemImpl* item = count > 0 ? FindUnheld(items_, serial) : nullptr;
        if (!item || stacks_.size() >= kMaxStacks)
            continue;
        item->SetHolder(eItemHolder::Storage, this);
        stacks_.push_back({item, std::min(count, kMaxStackCount)});
    }
    const std::uint32_t pairs = in.ReadCount(kPairBytes);
    for (std::uint32_t n = 0; n < pairs; ++n) {
        const std::int32_t key = in.ReadInt();
        IItemImpl* amulet = FindUnheld(items_, in.ReadInt());
        const bool taken = std::any_of(partners_.begin(), partners_.end(), [&](const auto& pair) { return pair.first == key; });
        if (!amulet || key < 0 || key >= kPartnerKeys || taken)
            continue;
        amulet->SetHolder(eItemHolder::Aside, this);
        partners_.emplace_back(key, amulet);
    }
    // Has to run last: before the stacks and pairs are bound, their items look unheld too.
    DeleteUnheld();
}

void StorageItemManager::DeleteUnheld()
{
    // Counts as loose the kind None and any kind the enum places after Aside, so the order of
    // eItemHolder matters here.
    const auto unheld = [](const IItemImpl* item) {
        return item->GetHolderKind() == eItemHolder::None || item->GetHolderKind() > eItemHolder::Aside;
    };
    // First pass: contents of a loose container are detached while the container still exists.
    // Testing the outermost holder makes this work at any depth, whether container or content
    // comes first in the list.
    for (IItemImpl* item : std::vector<IItemImpl*>(items_)) {
        if (!StorageItemManagerInContainer(item) || !unheld(Outermost(item)))
            continue;
        auto* container = static_cast<IItemImpl*>(item->GetHolder());
        item->DetachFromHolder();
        container->UpdateDisplayName();
    }
    std::vector<IItemImpl*> kept;
    for (IItemImpl* item : items_) {
        if (unheld(item))
            delete item;
        else
            kept.push_back(item);
    }
    items_.swap(kept);
}
