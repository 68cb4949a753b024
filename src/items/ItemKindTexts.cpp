/*
 * Looks up the texts for an item's category and kind and formats message lines. The returned
 * character pointers are borrowed, so callers must not free them.
 */
#include "items/ItemKindTexts.h"

#include "game/actors/CActor.h"
#include "items/CDungeonItemManager.h"
#include "items/CPlainItemImpl.h"
#include "items/ItemTextTable.h"

#include <cstdarg>
#include <cstdio>

// Gives the real name even for an unidentified item, unlike the reading and the description; an
// unknown kind gives an empty string.
const char* KindName(const IItemImpl& item)
{
    const ItemKindText* text = GetItemKindText(item.GetCategory(), item.GetKind());
    return text ? text->name.c_str() : "";
}

const char* KindReading(const IItemImpl& item)
{
    if (item.IsUnidentified())
        return kHiddenReading;
    const ItemKindText* text = GetItemKindText(item.GetCategory(), item.GetKind());
    return text ? text->reading.c_str() : "";
}

const char* KindDescription(const IItemImpl& item)
{
    if (item.IsUnidentified())
        return kHiddenDescription;
    const ItemKindText* text = GetItemKindText(item.GetCategory(), item.GetKind());
    return text ? text->description.c_str() : "";
}

// Without a registry or an alias this falls back to the real name.
const char* KindAliasOrName(const IItemImpl& item)
{
    const CDungeonItemManager* registry = ItemRegistry();
    const char* alias = registry ? registry->Identification().GetAlias(item.GetCategory(), item.GetKind()) : nullptr;
    return alias ? alias : KindName(item);
}

IMessageWindow* MessagesOf(const CActor* actor) { return actor && actor->run ? actor->run->messages : nullptr; }

// Text past 511 characters is cut off to leave room for the terminator. The arguments must match
// the format, as with printf.
std::string FormatLine(const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}
