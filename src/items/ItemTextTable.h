#pragma once
// The name, reading and description of every item kind, in Shift-JIS, read at start-up from the
// data file's "item_text.kfa" (one entry per category). Kind classes whose texts are the
// program's own take them from here until they carry their own tables.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct ItemKindText {
    std::string name;
    std::string reading;
    std::string description;
};

/// The data file's entry holding the texts.
inline constexpr const char* kItemTextPack = "item_text.kfa";

/// Parses one category's entry: records separated by 0x1E, fields (name, reading, description)
/// by 0x1F; bytes that cannot end a Shift-JIS character never hold those separators. False for
/// more records than the category has kinds or a record without three fields.
bool ParseItemTexts(std::int32_t category, std::span<const std::uint8_t> bytes, std::vector<ItemKindText>& out);
/// Reads every category from the data file's pack; false (with a message) when the pack or an
/// entry is missing or damaged, or a category lacks texts for some kind.
bool LoadItemTexts();
/// Installs a category's texts (tests and the loader).
void SetItemTexts(std::int32_t category, std::vector<ItemKindText> texts);
void FreeItemTexts();
/// The texts of a kind, or null when absent.
const ItemKindText* GetItemKindText(std::int32_t category, std::int32_t kind);
