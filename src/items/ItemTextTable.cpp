/*
 * Holds one list of kind texts per category in a static array, filled from the data file's pack
 * and read through GetItemKindText. LoadItemTexts parses entry n as category n and installs it
 * only when it has one record for every kind; if an entry fails, everything installed is freed, so
 * a failed entry never leaves the table half filled. Pointers handed out point into these lists
 * and are no longer valid once their category is set again or freed.
 */
#include "items/ItemTextTable.h"

#include "engine/file_archiver/KaArchiveManager.h"
#include "items/ItemTypes.h"
#include "platform/DebugOutput.h"

#include <array>

namespace {

constexpr std::uint8_t kRecordSeparator = 0x1e;
constexpr std::uint8_t kFieldSeparator = 0x1f;

std::array<std::vector<ItemKindText>, MaxItem>& Texts()
{
    static std::array<std::vector<ItemKindText>, MaxItem> texts;
    return texts;
}

} // namespace

bool ParseItemTexts(std::int32_t category, std::span<const std::uint8_t> bytes, std::vector<ItemKindText>& out)
{
    out.clear();
    const std::size_t kinds = static_cast<std::size_t>(GetKindCount(category));
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = start;
        while (end < bytes.size() && bytes[end] != kRecordSeparator)
            ++end;
        std::array<std::string, 3> fields;
        std::size_t field = 0;
        for (std::size_t i = start; i < end; ++i) {
            if (bytes[i] == kFieldSeparator) {
                if (++field >= fields.size())
                    return false;
                continue;
            }
            fields[field] += static_cast<char>(bytes[i]);
        }
        // The field number counts separators, so three fields leave it at 2; a fourth has already
        // returned false in the loop. On false, out may still hold the records before the bad one.
        if (field != 2 || out.size() >= kinds)
            return false;
        out.push_back({fields[0], fields[1], fields[2]});
        // A separator after the last record is optional, because start then equals the size and
        // the loop ends. An empty record between two separators fails, having one field instead of
        // three.
        start = end + 1;
    }
    return true;
}

bool LoadItemTexts()
{
    using namespace Kavra::FileArchiver;
    KaArchiveManager pack;
    // A pack whose entries are not compressed one by one is read whole before its entries.
    if (!pack.OpenFromArchive(&GetDataArchive(), kItemTextPack, &kArchiveKeyByte) ||
        (!pack.IsCompressedEach() && !pack.PreloadAll())) {
        std::string line = "item texts: ";
        line.append(kItemTextPack).append(" cannot be opened or read\n");
        platform::DebugOutput(line);
        return false;
    }
    for (std::int32_t category = 0; category < MaxItem; ++category) {
        const auto bytes = ReadArchiveData(&pack, static_cast<std::uint32_t>(category));
        std::vector<ItemKindText> texts;
        if (!bytes || !ParseItemTexts(category, std::span(bytes.Data(), bytes.Size()), texts) ||
            static_cast<std::int32_t>(texts.size()) != GetKindCount(category)) {
            platform::DebugOutput(std::string("item texts: the entry of category ") + std::to_string(category) +
                                  " is missing or damaged\n");
            FreeItemTexts();
            return false;
        }
        SetItemTexts(category, std::move(texts));
    }
    return true;
}

void SetItemTexts(std::int32_t category, std::vector<ItemKindText> texts)
{
    if (category >= 0 && category < MaxItem)
        Texts()[static_cast<std::size_t>(category)] = std::move(texts);
}

void FreeItemTexts()
{
    for (auto& texts : Texts())
        texts.clear();
}

const ItemKindText* GetItemKindText(std::int32_t category, std::int32_t kind)
{
    if (category < 0 || category >= MaxItem)
        return nullptr;
    const auto& texts = Texts()[static_cast<std::size_t>(category)];
    // The bound is the installed list, not GetKindCount, so before loading and after freeing every
    // kind gives null.
    return kind >= 0 && static_cast<std::size_t>(kind) < texts.size() ? &texts[static_cast<std::size_t>(kind)] : nullptr;
}
