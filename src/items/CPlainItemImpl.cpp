/*
 * Looks up an item's texts by category and kind, with fixed placeholders for reading and
 * description while it is unidentified. The shown name is a cached copy, so UpdateDisplayName must
 * run again after an alias changes.
 */
#include "items/CPlainItemImpl.h"

#include "items/CDungeonItemManager.h"
#include "items/ItemTextTable.h"

const char* const kHiddenReading = "【？？？】";
const char* const kHiddenDescription = "鑑定されていないので\nなんだかよくわからない。";

namespace {

const char* Alias(const IItemImpl& item)
{
    const CDungeonItemManager* registry = ItemRegistry();
    return registry ? registry->Identification().GetAlias(item.GetCategory(), item.GetKind()) : nullptr;
}

} // namespace

void CPlainItemImpl::UpdateDisplayName()
{
    const char* alias = Alias(*this);
    displayName_ = alias ? alias : GetName();
}

const char* CPlainItemImpl::GetDisplayName() const
{
    // Until the first update the cache is empty and the kind's own name stands in.
    return displayName_.empty() ? GetName() : displayName_.c_str();
}

const char* CPlainItemImpl::GetName() const
{
    const ItemKindText* text = GetItemKindText(GetCategory(), GetKind());
    // A kind without a text entry yields an empty string, not null.
    return text ? text->name.c_str() : "";
}

const char* CPlainItemImpl::GetReading() const
{
    if (IsUnidentified())
        return kHiddenReading;
    const ItemKindText* text = GetItemKindText(GetCategory(), GetKind());
    return text ? text->reading.c_str() : "";
}

const char* CPlainItemImpl::GetDescription() const
{
    if (IsUnidentified())
        return kHiddenDescription;
    const ItemKindText* text = GetItemKindText(GetCategory(), GetKind());
    return text ? text->description.c_str() : "";
}
