/*
 * Makes, numbers, lists and deletes the items of a run, and decides which of them outlive a floor.
 * Creation runs through MakeItem and List, and each removal takes the pointer out of items_ before
 * the object is deleted or handed on. The holder kind stored in an item is what the two purges
 * judge it by, so code that moves an item must keep that field true. Items set aside sit in kept_
 * and in items_ at once. Changes to the identification state are followed by a rebuild of the
 * display names they touch.
 */
#include "items/CDungeonItemManager.h"

#include "app/Deserializer.h"
#include "app/IGameServices.h"
#include "app/PartyCarryOver.h"
#include "app/Serializer.h"
#include "dungeon/DropRow.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "items/IItemImpl.h"
#include "items/IItemStorageSink.h"
#include "items/ItemRecords.h"

#include <algorithm>

namespace {

constexpr std::int16_t kDungeonItemManagerRestoration = 94;
constexpr std::size_t kKeptEntryBytes = 8; // serial, key

// This test and the next rest on the numeric order of eItemHolder. A kind that satisfies neither
// survives PurgeDetached but is dropped by PurgeOnLeave, so a new enumerator's position decides
// its fate in both.
bool Holds(eItemHolder kind) { return kind >= eItemHolder::Inventory && kind <= eItemHolder::Aside; }
bool Unheld(eItemHolder kind) { return kind == eItemHolder::None || kind > eItemHolder::Aside; }
bool DungeonItemManagerInContainer(const IItemImpl* item)
{
    return item->GetHolderKind() == eItemHolder::Sukima || item->GetHolderKind() == eItemHolder::StorageSukima;
}

// The container that holds an item at the top of its chain of containers. A chain that loops
// (only a damaged save could make one) ends at the last container before the loop.
const IItemImpl* OutermostContainer(const IItemImpl* item)
{
    // The cast holds only for an item whose holder is another item, so callers check
    // DungeonItemManagerInContainer first. For other holder kinds the pointer can be an inventory
    // or this registry.
    const IItemImpl* container = static_cast<const IItemImpl*>(item->GetHolder());
    for (std::size_t steps = 0; container && DungeonItemManagerInContainer(container) && container->GetHolder() && steps < 64; ++steps)
        container = static_cast<const IItemImpl*>(container->GetHolder());
    return container;
}

// Whether a drop row rolls a value for its item, by category.
bool RollsValue(const DropRow& row)
{
    // Categories that answer false keep the value their creation gave them. Under Other only
    // kOtherMoney rolls; kOtherEndowedMoney does not.
    switch (row.Category) {
    case Weapon:
    case Shield:
    case Tag:
    case Sukima:
    case Power: return true;
    case Other: return row.Kind == kOtherMoney;
    default: return false;
    }
}

} // namespace

CDungeonItemManager* ItemRegistry()
{
    return dynamic_cast<CDungeonItemManager*>(GetDungeonItemManager());
}

CDungeonItemManager::CDungeonItemManager(IGameServices* services)
{
    BindServices(services);
    nameTree_.Build();
}

CDungeonItemManager::~CDungeonItemManager()
{
    Clear();
}

void CDungeonItemManager::BindServices(IGameServices* services)
{
    services_ = services;
    // The identification state draws from the same generator as the drop rolls, so it must be
    // rebound whenever the services change, and loses it when they are null.
    identification_.SetRandom(services ? &services->GetRandom() : nullptr);
}

IItemImpl* CDungeonItemManager::MakeItem(std::int32_t category, std::int32_t kind)
{
    // A negative category skips the factory and goes straight to Junk. A class whose Init fails is
    // deleted before Junk replaces it, and deleting null is harmless when there was no class. The
    // result is not listed yet; that is the caller's step.
    IItemImpl* item = category >= 0 ? CreateItemImpl(kind, category) : nullptr;
    if (item && item->Init(kind, category))
        return item;
    delete item;
    item = CreateItemImpl(kOtherJunk, Other);
    item->Init(kOtherJunk, Other);
    return item;
}

void CDungeonItemManager::List(IItemImpl* item)
{
    // The counter only moves forward, and Clear does not reset it, so a serial held from before a
    // Clear cannot match an item made after it.
    item->SetSerial(nextSerial_++);
    items_.push_back(item);
}

void CDungeonItemManager::Register(IItemImpl* item)
{
    if (item)
        List(item);
}

IItemImpl* CDungeonItemManager::CreateItem(std::int32_t category, std::int32_t kind)
{
    IItemImpl* item = MakeItem(category, kind);
    List(item);
    if (newItemsHidden_)
        item->SetUnidentified();
    return item;
}

IItemImpl* CDungeonItemManager::CreateFromDropRow(const DropRow& row)
{
    IItemImpl* item = CreateItem(row.Category, row.Kind);
    // Without services there is no generator, so the item is still returned but keeps its initial
    // value.
    if (RollsValue(row) && services_)
        item->SetDropValue(services_->GetRandom().NextIntRange(row.Min, row.Max));
    return item;
}

void CDungeonItemManager::CreateContentsFrom(IItemImpl* container, const std::vector<IItemImpl*>& templates)
{
    std::vector<IItemImpl*>* contents = container ? container->Contents() : nullptr;
    // Only the Sukima category is filled, which also ends the recursion for a model of another
    // category that has a contents list.
    if (!contents || container->GetCategory() != Sukima)
        return;
    for (const IItemImpl* model : templates) {
        if (!model)
            continue;
        IItemImpl* copy = CreateItem(model->GetCategory(), model->GetKind());
        // The place is checked again for each copy, because every insertion uses one up. The list
        // entry and the holder fields are set together, as each must agree with the other.
        if (container->FreePlaces() > 0) {
            copy->DetachFromHolder();
            contents->push_back(copy);
            copy->SetHolder(eItemHolder::Sukima, container);
            container->UpdateDisplayName();
        }
        copy->CopyFrom(model);
        // Inner items are made after the copy itself is placed and has taken over the model's
        // state, so nesting is built from the outside in.
        if (const auto* inner = model->Contents())
            CreateContentsFrom(copy, *inner);
    }
}

void CDungeonItemManager::Unregister(IItemImpl* item)
{
    // An item that is not listed is passed over. HandToStorage relies on this, since DestroyItem
    // has already unregistered the item it passes on.
    const auto at = std::find(items_.begin(), items_.end(), item);
    if (at != items_.end())
        items_.erase(at);
}

void CDungeonItemManager::HandToStorage(IItemImpl* item)
{
    Unregister(item);
    // Without storage the item is deleted here, so callers must not use the pointer after this
    // call.
    if (storage_)
        storage_->AddItem(item);
    else
        delete item;
}

void CDungeonItemManager::DestroyItem(IItemImpl* item, bool toStorage)
{
    if (!item)
        return;
    Unregister(item);
    // Contents go first, from the back, and each is judged for Restoration on its own: an inner
    // item can reach storage while its container is deleted. The count taken at the start bounds
    // the loop even if an entry were to stay in the list.
    if (std::vector<IItemImpl*>* contents = item->Contents())
        for (std::size_t n = contents->size(); n > 0 && !contents->empty(); --n)
            DestroyItem(contents->back(), toStorage);
    item->DetachFromHolder();
    if (toStorage && !item->IsUnpaid() && item->HasAbility(kDungeonItemManagerRestoration)) {
        item->RemoveAbility(kDungeonItemManagerRestoration);
        HandToStorage(item);
        return;
    }
    delete item;
}

IItemImpl* CDungeonItemManager::FindBySerial(std::int32_t serial) const
{
    if (serial < 0)
        return nullptr;
    const auto at = std::find_if(items_.begin(), items_.end(), [&](const IItemImpl* item) { return item->GetSerial() == serial; });
    return at == items_.end() ? nullptr : *at;
}

void CDungeonItemManager::Clear()
{
    // The carry-over record holds some of these items aside; they are about to go.
    PartyCarryOver::ForgetItems();
    // The holder is cleared before kept_ is emptied, so no item still names the registry as its
    // holder when the detaching below begins.
    for (auto& entry : kept_)
        entry.first->SetHolder(eItemHolder::None, nullptr);
    kept_.clear();
    std::vector<IItemImpl*> items;
    items.swap(items_);
    // Every item is detached before the first one is deleted; in a single loop, an inner item
    // could still point at a container that is already gone.
    for (IItemImpl* item : items)
        item->DetachFromHolder();
    for (IItemImpl* item : items)
        delete item;
}

void CDungeonItemManager::PurgeDetached()
{
    for (IItemImpl* item : std::vector<IItemImpl*>(items_)) {
        if (!DungeonItemManagerInContainer(item))
            continue;
        // Testing the outermost container covers nesting in any list order. If unheld A contains B
        // and B contains C, B is taken out of A, and C then finds the unheld B at its top and is
        // taken out too.
        const IItemImpl* outermost = OutermostContainer(item);
        if (outermost && Unheld(outermost->GetHolderKind())) {
            auto* container = static_cast<IItemImpl*>(item->GetHolder());
            item->DetachFromHolder();
            container->UpdateDisplayName();
        }
    }
    std::vector<IItemImpl*> kept;
    for (IItemImpl* item : items_) {
        if (Unheld(item->GetHolderKind()))
            delete item;
        else
            kept.push_back(item);
    }
    items_.swap(kept);
}

void CDungeonItemManager::PurgeOnLeave()
{
    for (IItemImpl* item : std::vector<IItemImpl*>(items_)) {
        if (!DungeonItemManagerInContainer(item))
            continue;
        const IItemImpl* outermost = OutermostContainer(item);
        // This is stricter than PurgeDetached: a container must be positively held, so one lying
        // on the floor loses its contents as well. Each inner item is then judged separately
        // below.
        if (outermost && !Holds(outermost->GetHolderKind())) {
            auto* container = static_cast<IItemImpl*>(item->GetHolder());
            item->DetachFromHolder();
            container->UpdateDisplayName();
        }
    }
    std::vector<IItemImpl*> kept;
    // The loop walks a copy because HandToStorage erases from items_ while it runs. Survivors
    // gather in kept, which replaces the whole list afterwards, including the pointers deleted
    // here.
    for (IItemImpl* item : std::vector<IItemImpl*>(items_)) {
        if (Holds(item->GetHolderKind())) {
            kept.push_back(item);
            continue;
        }
        item->DetachFromHolder();
        if (!item->IsUnpaid() && item->HasAbility(kDungeonItemManagerRestoration)) {
            item->RemoveAbility(kDungeonItemManagerRestoration);
            item->UpdateAbilityCapacity();
            HandToStorage(item);
        } else {
            delete item;
        }
    }
    items_.swap(kept);
    for (IItemImpl* item : items_) {
        item->ClearUnpaid();
        item->ClearStatus(kItemFrozen);
    }
    // The run's identification state ends before the names are rebuilt, so the names below reflect
    // the new state and the cleared forgetting.
    identification_.EndRun();
    for (IItemImpl* item : items_) {
        item->ClearForgotten();
        item->UpdateDisplayName();
    }
}

bool CDungeonItemManager::KeepAside(IItemImpl* item, std::int32_t key)
{
    if (!item)
        return false;
    item->DetachFromHolder();
    // The entry does not replace the one in items_: the item stays registered, and its Aside kind
    // is what carries it through both purges.
    kept_.emplace_back(item, key);
    item->SetHolder(eItemHolder::Aside, this);
    return true;
}

void CDungeonItemManager::TakeKeptItems(std::vector<IItemImpl*>& out, std::int32_t key)
{
    out.clear();
    // With keys 3, 5, 3 and a request for 3, the first and third items go out and the second
    // stays. The items handed out have no holder, so the caller must place them before the next
    // purge, which would delete them.
    std::vector<std::pair<IItemImpl*, std::int32_t>> rest;
    for (auto& entry : kept_) {
        if (entry.second != key) {
            rest.push_back(entry);
            continue;
        }
        entry.first->SetHolder(eItemHolder::None, nullptr);
        out.push_back(entry.first);
    }
    kept_.swap(rest);
}

void CDungeonItemManager::DestroyKeptItems()
{
    std::vector<std::pair<IItemImpl*, std::int32_t>> kept;
    // The list is emptied first, so nothing done during the destruction can alter the vector being
    // walked.
    kept.swap(kept_);
    for (auto& entry : kept) {
        entry.first->SetHolder(eItemHolder::None, nullptr);
        DestroyItem(entry.first, true);
    }
}

void CDungeonItemManager::RefreshNames(std::int32_t category, std::int32_t kind)
{
    for (IItemImpl* item : items_)
        if (item->GetCategory() == category && (kind < 0 || item->GetKind() == kind))
            item->UpdateDisplayName();
}

bool CDungeonItemManager::IdentifyKind(std::int32_t category, std::int32_t kind)
{
    if (!identification_.IdentifyKind(category, kind))
        return false;
    RefreshNames(category, kind);
    return true;
}

bool CDungeonItemManager::IdentifyCategory(std::int32_t category)
{
    if (!identification_.IdentifyCategory(category))
        return false;
    RefreshNames(category, -1);
    return true;
}

void CDungeonItemManager::IdentifyAll()
{
    newItemsHidden_ = false;
    identification_.Free();
    for (IItemImpl* item : items_) {
        // Items in storage lose their own hidden marks, but their kinds are not identified on
        // their account.
        item->ClearStatus(kItemUnidentified | kItemForgotten);
        if (item->GetHolderKind() != eItemHolder::Storage && item->GetHolderKind() != eItemHolder::StorageSukima)
            IdentifyKind(item->GetCategory(), item->GetKind());
        item->UpdateDisplayName();
    }
}

void CDungeonItemManager::UnidentifyAll()
{
    newItemsHidden_ = true;
    identification_.Reset();
    for (IItemImpl* item : items_) {
        item->SetUnidentified();
        item->UpdateDisplayName();
    }
}

void CDungeonItemManager::ForgetAll()
{
    // Unlike UnidentifyAll, this leaves newItemsHidden_ alone, so items made later are not
    // affected by it.
    identification_.ForgetAll();
    for (IItemImpl* item : items_) {
        item->SetForgotten();
        item->UpdateDisplayName();
    }
}

void CDungeonItemManager::SetGivenNameForKind(const char* text, std::int32_t category, std::int32_t kind)
{
    identification_.SetGivenName(category, kind, text);
    RefreshNames(category, kind);
}

bool CDungeonItemManager::IsKindHidden(std::int32_t category, std::int32_t kind) const
{
    return identification_.IsHidden(category, kind);
}

void CDungeonItemManager::Save(Serializer& out) const
{
    WriteItemRecordList(items_, out);
    out.WriteDword(static_cast<std::uint32_t>(kept_.size()));
    // Kept items are written by serial, after the item records, so that Load can find them among
    // the items it has just listed.
    for (const auto& [item, key] : kept_) {
        out.WriteDword(static_cast<std::uint32_t>(item->GetSerial()));
        out.WriteDword(static_cast<std::uint32_t>(key));
    }
    std::vector<std::uint8_t> block;
    identification_.Save(block);
    out.WriteDword(static_cast<std::uint32_t>(block.size()));
    if (!block.empty())
        out.WriteByteArray(block.data(), block.size());
}

void CDungeonItemManager::Load(Deserializer& in)
{
    Clear();
    ReadItemRecordList(in, items_);
    // If the highest loaded serial is 41, the next becomes at least 42; a counter already at 60
    // stays at 60.
    for (const IItemImpl* item : items_)
        nextSerial_ = std::max(nextSerial_, item->GetSerial() + 1);
    const std::uint32_t kept = in.ReadCount(kKeptEntryBytes);
    for (std::uint32_t n = 0; n < kept; ++n) {
        IItemImpl* item = FindBySerial(in.ReadInt());
        // The key is read even when the serial finds no item, otherwise every later read would be
        // shifted by four bytes.
        const std::int32_t key = in.ReadInt();
        // Only an item nothing holds yet is set aside: a serial named twice binds once.
        if (item && item->GetHolderKind() == eItemHolder::None)
            KeepAside(item, key);
    }
    const std::uint32_t stated = in.ReadDword(); // read before asking what remains
    // A stated size of 500 with 120 bytes left reads 120, so a bad length neither allocates nor
    // reads past the data.
    const std::size_t size = std::min<std::size_t>(stated, in.Remaining());
    std::vector<std::uint8_t> block(size);
    if (size)
        in.ReadByteArray(block.data(), size);
    identification_.Load(block.data(), block.size());
    // This pass comes last, when all items are listed, kept ones are bound and the identification
    // state is loaded.
    for (IItemImpl* item : items_) {
        item->ResolveSavedRefs(false);
        item->UpdateDisplayName();
    }
}
