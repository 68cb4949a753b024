#pragma once
// The texts an item of an identifiable kind shows: its kind's name, reading and description,
// the alias while the kind is hidden, and the hidden texts while the item is unidentified.

#include <string>

class CActor;
class IItemImpl;
class IMessageWindow;

/// The kind's name; "" without texts.
const char* KindName(const IItemImpl& item);
/// The hidden reading while unidentified, else the kind's reading.
const char* KindReading(const IItemImpl& item);
/// The hidden description while unidentified, else the kind's description.
const char* KindDescription(const IItemImpl& item);
/// The identification alias of the kind when there is one, else its name.
const char* KindAliasOrName(const IItemImpl& item);
/// The message log of the actor's run, or null.
IMessageWindow* MessagesOf(const CActor* actor);
/// printf into a string; the texts are always arguments.
std::string FormatLine(const char* format, ...);
