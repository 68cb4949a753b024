/*
 * Holds other items by pointer and keeps their holder links, the place count and the display name
 * in step with that list. Loading takes two steps, because a record names its contents by serial:
 * ReadExtraRecord collects the serials, and ResolveSavedRefs turns them into pointers once the
 * items can be found. Prices, unpaid marks and searches go down through nested containers, so a
 * container must not end up inside itself; Insert and ResolveSavedRefs check this by walking up
 * the holder chain.
 */
#include "items/kinds/CSukimaImpl.h"

#include "items/CDungeonItemManager.h"
#include "items/ItemDescTable.h"
#include "items/ItemTextTable.h"
#include "items/StorageItemManager.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t kSukimaRetrieve = 0x4;
// Bytes ahead of the serial list: places, serial count, name length, a zero, then two 16-bit
// offsets.
constexpr std::size_t kExtraHead = 8;

struct SukimaText {
    const char* name;
    const char* reading;
};

// Indexed by kind, so the rows must keep the order of eSukimaType.
constexpr SukimaText kSukimaTexts[] = {
    {"スペアスキマ", "【すぺあすきま】"},
    {"強化のスキマ", "【きょうかのすきま】"},
    {"弱化のスキマ", "【じゃくかのすきま】"},
    {"合成のスキマ", "【ごうせいのすきま】"},
    {"識別のスキマ", "【しきべつのすきま】"},
    {"倉庫のスキマ", "【そうこのすきま】"},
    {"吸いよせのスキマ", "【すいよせのすきま】"},
    {"変化のスキマ", "【へんかのすきま】"},
    {"保存のスキマ", "【ほぞんのすきま】"},
    {"魍魎のスキマ", "【もうりょうのすきま】"},
    {"スキマシェルター", "【すきましぇるたー】"},
    {"心のスキマ", "【こころのすきま】"},
    {"換金のスキマ", "【かんきんのすきま】"},
    {"消化のスキマ", "【しょうかのすきま】"},
    {"超爆発のスキマ", "【ちょうばくはつのすきま】"},
};
constexpr const char* kHiddenSukimaReading = "【？？？】";
constexpr const char* kHiddenSukimaDescription = "鑑定されていないので\nなんだかよくわからない。";

const SukimaText* TextOf(std::int32_t kind)
{
    return kind >= 0 && kind < static_cast<std::int32_t>(std::size(kSukimaTexts)) ? &kSukimaTexts[kind] : nullptr;
}


// Low byte first on any host: 0x0108 is stored as 08 01.
void PutU16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t GetU16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

std::int32_t GetI32(const std::uint8_t* at)
{
    // Each byte is widened to unsigned before the shift; a plain int would run into its sign bit
    // for a top byte of 0x80 or more.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
                                     static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24);
}

// The longest prefix of a Shift-JIS text within `limit` bytes that ends on a character boundary.
std::size_t CutAtCharacter(const char* text, std::size_t limit)
{
    std::size_t at = 0;
    while (text[at] && at < limit) {
        const auto lead = static_cast<std::uint8_t>(text[at]);
        const std::size_t width = (lead >= 0x81 && lead <= 0x9f) || (lead >= 0xe0 && lead <= 0xfc) ? 2 : 1;
        // A two-byte character must fit whole: with a limit of 3 and two of them, the cut falls at
        // 2. A lead byte right before the terminator is left out, so the loop cannot step past the
        // end of the text.
        if (at + width > limit || (width == 2 && !text[at + 1]))
            break;
        at += width;
    }
    return at;
}

bool KindHidden(const IItemImpl& item)
{
    // An item is hidden by its own status or because the registry hides its whole kind; without a
    // registry only the status counts.
    const CDungeonItemManager* registry = ItemRegistry();
    return item.HasStatus(kItemUnidentified | kItemForgotten) ||
           (registry && registry->IsKindHidden(item.GetCategory(), item.GetKind()));
}

} // namespace

std::int32_t SukimaKindPricePerPlace(const IItemImpl* item)
{
    const SukimaDesc* desc = item ? GetSukimaDesc(item->GetKind()) : nullptr;
    // The cast reads the price per place as an unsigned 16-bit amount, so the result lies in
    // 0..65535.
    return desc ? static_cast<std::uint16_t>(desc->buyPerPlace) : 0;
}

bool SukimaKindCanRetrieve(const IItemImpl* item)
{
    return item && SukimaKindHasFlags(item->GetKind(), kSukimaRetrieve);
}

CSukimaImpl::~CSukimaImpl()
{
    DestroyContents();
}

void CSukimaImpl::DestroyContents()
{
    // The container's own holder decides which manager deletes the contents, so it is read once
    // for the whole list.
    const bool stored = GetHolderKind() == eItemHolder::Storage || GetHolderKind() == eItemHolder::StorageSukima;
    std::vector<IItemImpl*> contents;
    // The member list is emptied before the first deletion, so code reached from DestroyItem finds
    // no dying item in it.
    contents.swap(contents_);
    for (IItemImpl* item : contents) {
        // Unlinked first, so the item no longer points back at this container while it is being
        // deleted.
        item->SetHolder(eItemHolder::None, nullptr);
        if (stored) {
            if (StorageItemManager* storage = ItemStorage())
                storage->DestroyItem(item);
        } else if (CDungeonItemManager* registry = ItemRegistry()) {
            registry->DestroyItem(item, true);
        }
    }
}

void CSukimaImpl::ForgetContents()
{
    // This touches every item, so it has to run while they all still exist.
    for (IItemImpl* item : contents_)
        item->SetHolder(eItemHolder::None, nullptr);
    contents_.clear();
}

bool CSukimaImpl::HoldsAncestorOrSelf(const IItemImpl* item) const
{
    // Walks up from this container: an item that holds it (at any depth) cannot go inside.
    const IItemImpl* at = this;
    // The step limit ends the walk should the holder links form a loop.
    for (std::size_t steps = 0; at && steps < 256; ++steps) {
        if (at == item)
            return true;
        const bool inContainer =
            at->GetHolderKind() == eItemHolder::Sukima || at->GetHolderKind() == eItemHolder::StorageSukima;
        // The holder is an item only for these two holder kinds, so the cast must stay behind that
        // test.
        at = inContainer ? static_cast<const IItemImpl*>(at->GetHolder()) : nullptr;
    }
    return false;
}

void CSukimaImpl::ResolveSavedRefs(bool inStorage)
{
    std::vector<std::int32_t> serials;
    // Taken out of the member up front: the serials are spent by this call, even when no manager
    // is there to search.
    serials.swap(savedSerials_);
    const std::vector<IItemImpl*>* list = nullptr;
    if (inStorage) {
        if (const StorageItemManager* storage = ItemStorage())
            list = &storage->Items();
    } else if (const CDungeonItemManager* registry = ItemRegistry()) {
        list = &registry->Items();
    }
    if (!list)
        return;
    for (std::int32_t serial : serials) {
        // Negative serials name nothing, and once every place is taken the remaining serials are
        // dropped.
        if (serial < 0 || contents_.size() >= places_)
            continue;
        const auto at = std::find_if(list->begin(), list->end(), [&](const IItemImpl* item) { return item->GetSerial() == serial; });
        // A damaged save may name an item that is already held somewhere, this container or
        // one that holds it: such a serial is dropped like one that names nothing.
        if (at == list->end() || (*at)->GetHolderKind() != eItemHolder::None || HoldsAncestorOrSelf(*at))
            continue;
        // The holder is set right after each push, so a serial listed twice fails the holder test
        // the second time.
        contents_.push_back(*at);
        (*at)->SetHolder(inStorage ? eItemHolder::StorageSukima : eItemHolder::Sukima, this);
    }
    UpdateDisplayName();
}

std::uint16_t CSukimaImpl::GetExtraRecordSize() const
{
    // Serials not yet bound count as well, so a container written before ResolveSavedRefs loses
    // none. Two contents and a name of 5 bytes make 8 + 8 + 5 = 21.
    const std::size_t count = contents_.size() + savedSerials_.size();
    return static_cast<std::uint16_t>(kExtraHead + 4 * count + givenName_.size());
}

void CSukimaImpl::WriteExtraRecord(std::uint8_t* destination, std::uint16_t size) const
{
    // A buffer that is too small stays untouched instead of being filled in part.
    if (size < GetExtraRecordSize())
        return;
    std::vector<std::int32_t> serials;
    for (const IItemImpl* item : contents_)
        serials.push_back(item->GetSerial());
    serials.insert(serials.end(), savedSerials_.begin(), savedSerials_.end());
    const std::size_t count = serials.size();
    destination[0] = places_;
    destination[1] = static_cast<std::uint8_t>(count);
    destination[2] = static_cast<std::uint8_t>(givenName_.size());
    destination[3] = 0;
    PutU16(destination + 4, kExtraHead);
    // Offsets count from the start of the record: with 3 serials the list begins at 8 and the name
    // at 20. A name offset of 0 means no name.
    PutU16(destination + 6, givenName_.empty() ? 0 : static_cast<std::uint16_t>(kExtraHead + 4 * count));
    std::uint8_t* at = destination + kExtraHead;
    for (std::int32_t serial : serials) {
        const auto value = static_cast<std::uint32_t>(serial);
        for (int b = 0; b < 4; ++b)
            *at++ = static_cast<std::uint8_t>(value >> (8 * b));
    }
    if (!givenName_.empty())
        std::memcpy(at, givenName_.data(), givenName_.size());
}

bool CSukimaImpl::ReadExtraRecord(const std::uint8_t* source, std::uint16_t size)
{
    // The old contents and pending serials go first, so they are lost even when the record is then
    // refused.
    DestroyContents();
    savedSerials_.clear();
    if (size < kExtraHead)
        return false;
    const std::uint8_t places = source[0];
    const std::uint8_t count = source[1];
    const std::uint8_t nameLength = source[2];
    const std::uint16_t listOffset = GetU16(source + 4);
    const std::uint16_t nameOffset = GetU16(source + 6);
    // This and the next check come before places_ is set, so a refused record leaves the old place
    // count and name.
    if (count > places)
        return false;
    // Summed as size_t, so a large offset cannot wrap round. An offset of 8 with 3 serials needs
    // at least 20 bytes.
    if (count && static_cast<std::size_t>(listOffset) + 4u * count > size)
        return false;
    places_ = places;
    for (std::uint8_t n = 0; n < count; ++n)
        savedSerials_.push_back(GetI32(source + listOffset + 4 * n));
    givenName_.clear();
    // A name reaching past the record costs only the name; the contents still load.
    if (nameOffset && nameLength && static_cast<std::size_t>(nameOffset) + nameLength <= size)
        givenName_.assign(reinterpret_cast<const char*>(source + nameOffset), nameLength);
    UpdateDisplayName();
    return true;
}

bool CSukimaImpl::Validate()
{
    // Pending serials count as contents, so the limit is checked the same way before and after
    // they are bound.
    return IItemImpl::Validate() && places_ <= kMaxPlaces && contents_.size() + savedSerials_.size() <= places_;
}

bool CSukimaImpl::CopyFrom(const IItemImpl* other)
{
    if (!IItemImpl::CopyFrom(other))
        return false;
    // Reached only after the base copy succeeded, so a failed copy keeps the contents. A source
    // that is not a container still empties this one but leaves its places and names.
    DestroyContents();
    if (const auto* container = dynamic_cast<const CSukimaImpl*>(other)) {
        places_ = container->places_;
        givenName_ = container->givenName_;
        displayName_ = container->displayName_;
    }
    return true;
}

bool CSukimaImpl::SameAs(const IItemImpl* other) const
{
    const auto* container = dynamic_cast<const CSukimaImpl*>(other);
    return container && IItemImpl::SameAs(other) && contents_.empty() && container->contents_.empty() &&
           givenName_.empty() && container->givenName_.empty() && places_ == container->places_;
}

void CSukimaImpl::UpdateAbilityCapacity()
{
    const SukimaDesc* desc = GetSukimaDesc(GetKind());
    // The qualified call sets the base's ability slots; an unqualified SetCapacity would change
    // places_ instead.
    IItemImpl::SetCapacity(desc ? static_cast<std::int32_t>(desc->abilities.size()) : 0);
    IItemImpl::UpdateAbilityCapacity();
}

bool CSukimaImpl::LoadParams()
{
    const SukimaDesc* desc = GetSukimaDesc(GetKind());
    Abilities() = desc ? desc->abilities : std::vector<std::int16_t>{};
    return true;
}

void CSukimaImpl::UpdateDisplayName()
{
    const CDungeonItemManager* registry = ItemRegistry();
    const char* alias = registry ? registry->Identification().GetAlias(GetCategory(), GetKind()) : nullptr;
    // The alias of the kind wins over the container's own name, and the kind's name comes last.
    // With 5 places and 2 contents, "(3)" is appended, so any change to either count has to run
    // this again.
    displayName_ = alias ? alias : !givenName_.empty() ? givenName_ : GetName();
    // GCC 12 false positive (-O2 and above): it follows the standard string's inlined copy with a length of
    // 2^63 or an overlap it cannot have.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
    displayName_ += "(" + std::to_string(FreePlaces()) + ")";
#pragma GCC diagnostic pop
}

void CSukimaImpl::SetGivenName(const char* text)
{
    // Null is ignored while the kind is hidden but erases the container's own name otherwise.
    if (KindHidden(*this)) {
        if (!text)
            return;
        if (CDungeonItemManager* registry = ItemRegistry())
            registry->SetGivenNameForKind(text, GetCategory(), GetKind());
    } else {
        // The cut keeps the length within the record's single byte and avoids ending on half a
        // character.
        givenName_.assign(text ? text : "", text ? CutAtCharacter(text, kMaxGivenName) : 0);
    }
    UpdateDisplayName();
}

const char* CSukimaImpl::GetGivenName() const { return givenName_.empty() ? nullptr : givenName_.c_str(); }

const char* CSukimaImpl::GetDisplayName() const { return displayName_.c_str(); }

const char* CSukimaImpl::GetName() const
{
    const SukimaText* text = TextOf(GetKind());
    return text ? text->name : "";
}

const char* CSukimaImpl::GetReading() const
{
    if (KindHidden(*this))
        return kHiddenSukimaReading;
    const SukimaText* text = TextOf(GetKind());
    return text ? text->reading : "";
}

const char* CSukimaImpl::GetDescription() const
{
    if (KindHidden(*this))
        return kHiddenSukimaDescription;
    const ItemKindText* text = GetItemKindText(GetCategory(), GetKind());
    return text ? text->description.c_str() : "";
}

bool CSukimaImpl::IsUnpaid() const
{
    return IItemImpl::IsUnpaid() ||
           std::any_of(contents_.begin(), contents_.end(), [](const IItemImpl* item) { return item->IsUnpaid(); });
}

bool CSukimaImpl::IsSellable() const
{
    // The sell price already takes in paid contents, so this covers them for a paid container; an
    // unpaid one can still qualify through its contents below.
    if (!IItemImpl::IsUnpaid() && GetSellPrice() > 0)
        return true;
    return std::any_of(contents_.begin(), contents_.end(), [](const IItemImpl* item) { return item->IsSellable(); });
}

void CSukimaImpl::SetUnpaid()
{
    IItemImpl::SetUnpaid();
    for (IItemImpl* item : contents_)
        item->SetUnpaid();
}

void CSukimaImpl::ClearUnpaid()
{
    IItemImpl::ClearUnpaid();
    for (IItemImpl* item : contents_)
        item->ClearUnpaid();
}

std::int32_t CSukimaImpl::OwnBuyPrice() const
{
    const SukimaDesc* desc = GetSukimaDesc(GetKind());
    // The price grows with places, filled or not: a base of 500 and 20 per place give 600 for 5
    // places.
    return desc ? desc->buyPrice + static_cast<std::uint16_t>(desc->buyPerPlace) * places_ : 0;
}

std::int32_t CSukimaImpl::OwnSellPrice() const
{
    const SukimaDesc* desc = GetSukimaDesc(GetKind());
    return desc ? desc->sellPrice + static_cast<std::uint16_t>(desc->sellPerPlace) * places_ : 0;
}

std::int32_t CSukimaImpl::GetBuyPrice() const
{
    std::int32_t price = IItemImpl::IsUnpaid() ? OwnBuyPrice() : 0;
    // A nested container passes the test when anything in it is unpaid, and its own GetBuyPrice
    // then adds just the unpaid part.
    for (const IItemImpl* item : contents_)
        if (item->IsUnpaid())
            price += item->GetBuyPrice();
    return price;
}

std::int32_t CSukimaImpl::GetSellPrice() const
{
    // The reverse of the buy price: an unpaid container adds nothing of its own, but paid contents
    // still count.
    std::int32_t price = IItemImpl::IsUnpaid() ? 0 : OwnSellPrice();
    for (const IItemImpl* item : contents_)
        if (!item->IsUnpaid())
            price += item->GetSellPrice();
    return price;
}

std::int32_t CSukimaImpl::GetTotalPrice() const
{
    std::int32_t price = OwnBuyPrice();
    for (const IItemImpl* item : contents_) {
        // Nested containers are asked for their total again, because their GetBuyPrice would leave
        // out whatever is already paid for.
        const auto* inner = dynamic_cast<const CSukimaImpl*>(item);
        price += inner ? inner->GetTotalPrice() : item->GetBuyPrice();
    }
    return price;
}

void CSukimaImpl::OnInsert(CCommandController*, CActor*, IItemImpl*, float) {}

void CSukimaImpl::OnThrown(CCommandController*, CActor*, CCell*, float) {}

IItemImpl* CSukimaImpl::Insert(IItemImpl* item)
{
    // Every refusal comes before DetachFromHolder, so an item that is turned down stays with its
    // old holder.
    if (!item || contents_.size() >= places_ || HoldsAncestorOrSelf(item))
        return nullptr;
    item->DetachFromHolder();
    contents_.push_back(item);
    item->SetHolder(eItemHolder::Sukima, this);
    UpdateDisplayName();
    return item;
}

IItemImpl* CSukimaImpl::RemoveAt(std::int32_t index)
{
    if (index < 0 || index >= static_cast<std::int32_t>(contents_.size()))
        return nullptr;
    IItemImpl* item = contents_[static_cast<std::size_t>(index)];
    contents_.erase(contents_.begin() + index);
    item->SetHolder(eItemHolder::None, nullptr);
    // The place stays and becomes free: with 5 places and 2 contents the name goes from "(3)" to
    // "(4)".
    UpdateDisplayName();
    return item;
}

std::int32_t CSukimaImpl::IndexOf(const IItemImpl* item) const
{
    const auto at = std::find(contents_.begin(), contents_.end(), item);
    return at == contents_.end() ? -1 : static_cast<std::int32_t>(at - contents_.begin());
}

IItemImpl* CSukimaImpl::ReplaceAt(IItemImpl* item, std::int32_t index)
{
    if (!item || index < 0 || index >= static_cast<std::int32_t>(contents_.size()))
        return item;
    // The caller must already have detached the new item and made sure it does not hold this
    // container; neither is checked here. The number of contents stays the same, so the free
    // places shown stay right.
    IItemImpl* old = contents_[static_cast<std::size_t>(index)];
    contents_[static_cast<std::size_t>(index)] = item;
    item->SetHolder(eItemHolder::Sukima, this);
    return old;
}

IItemImpl* CSukimaImpl::CreateInside(std::int32_t category, std::int32_t kind)
{
    CDungeonItemManager* registry = ItemRegistry();
    IItemImpl* item = registry ? registry->CreateItem(category, kind) : nullptr;
    if (!item)
        return nullptr;
    // A full container shows only here, after the item was created, so the new item has to go back
    // to the registry or it would stay registered without a holder.
    if (!Insert(item)) {
        registry->DestroyItem(item, false);
        return nullptr;
    }
    return item;
}

bool CSukimaImpl::Contains(std::int32_t category, std::int32_t kind, bool deep) const
{
    if (category < 0)
        return !contents_.empty();
    for (const IItemImpl* item : contents_) {
        if (item->GetCategory() == category && (kind < 0 || item->GetKind() == kind))
            return true;
        if (deep)
            if (const auto* inner = dynamic_cast<const CSukimaImpl*>(item); inner && inner->Contains(category, kind, true))
                return true;
    }
    return false;
}

bool CSukimaImpl::HasAbilityDeep(std::int16_t ability) const
{
    for (const IItemImpl* item : contents_) {
        // An orb's kind is compared directly with the ability number, so the two numberings must
        // agree.
        if (item->HasAbility(ability) || item->HasFixedAbility(ability) ||
            (item->GetCategory() == Orb && item->GetKind() == ability))
            return true;
        if (const auto* inner = dynamic_cast<const CSukimaImpl*>(item); inner && inner->HasAbilityDeep(ability))
            return true;
    }
    return false;
}

void CSukimaImpl::SetCapacity(std::int32_t places)
{
    places = std::clamp<std::int32_t>(places, 0, kMaxPlaces);
    // The contents win over the request: asking for 2 places with 4 items inside gives 4.
    places_ = static_cast<std::uint8_t>(std::max<std::int32_t>(places, static_cast<std::int32_t>(contents_.size())));
    UpdateDisplayName();
}

bool CSukimaImpl::Grow()
{
    if (places_ >= kMaxPlaces)
        return false;
    ++places_;
    UpdateDisplayName();
    return true;
}

bool CSukimaImpl::Shrink()
{
    // Only an empty place can go, so this cannot push places_ below the number of contents.
    if (FreePlaces() <= 0)
        return false;
    --places_;
    UpdateDisplayName();
    return true;
}
