#include "app/AppProgramFixture.h"
#include "app/ItemDescTables.h"
#include "app/GameEnums.h"
#include "app/HeadlessRun.h"
#include "app/LuaHelpers.h"
#include "bmfont/Cp932CharacterSet.h"
#include "items/AppearanceNames.h"
#include "items/CDungeonItemManager.h"
#include "items/CPlainItemImpl.h"
#include "items/ItemDescTable.h"
#include "items/ItemLibrary.h"
#include "items/ItemNameTree.h"
#include "items/ItemTextTable.h"
#include "items/ItemTypes.h"
#include "itemdesc/ItemTables.h"
#include "kfapack/ShiftJis.h"
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <set>

namespace {

const std::string kItemFolder = std::string(KAVRA_TEST_FIXTURES) + "/../../content/items";

class ItemContent : public ::testing::Test {
protected:
    void TearDown() override
    {
        FreeItemDescTables();
        FreeItemTexts();
    }
};

TEST_F(ItemContent, OurTablesMakeChunksTheStartUpReaderAccepts)
{
    const itemdesc::ItemTables tables = itemdesc::ReadItemTables(kItemFolder);
    const auto chunks = itemdesc::ItemDescChunks(tables);
    ASSERT_EQ(chunks.size(), static_cast<std::size_t>(kItemDescChunks));
    lua_State* state = luaL_newstate();
    lua_pushcfunction(state, luaopen_base);
    lua_call(state, 0, 0);
    RegisterGameEnums(state);
    for (std::int32_t chunk = 0; chunk < kItemDescChunks; ++chunk) {
        const std::string source = kfapack::Utf8ToShiftJis(chunks[static_cast<std::size_t>(chunk)]);
        ASSERT_TRUE(LuaRunChunk(state, source.data(), source.size())) << chunk;
        EXPECT_TRUE(LoadItemDescTable(chunk, state)) << LastItemDescError();
    }
    lua_close(state);

    // The tables keep the rules the items rely on.
    for (std::int32_t id = 0; id < 99; ++id) {
        const AbilityDesc* ability = GetAbilityDesc(id);
        EXPECT_TRUE(ability->flags & (kOrbWeapon | kOrbShield | kOrbAmulet)) << id;
    }
    for (std::int32_t kind = 28; kind < 58; ++kind) {
        const AmuletDesc* amulet = GetAmuletDesc(kind);
        EXPECT_LE(amulet->slotGroups[0] + amulet->slotGroups[1] + amulet->slotGroups[2] + amulet->slotGroups[3], 20);
    }
    for (std::int32_t kind = 0; kind < 28; ++kind)
        EXPECT_EQ(GetWeaponDesc(kind)->ranks.size(), 3u);
    EXPECT_TRUE(GetSukimaDesc(5)->flags == 0x2) << "the storage sukima only takes items in";
}

TEST_F(ItemContent, EveryItemTextHasAGlyphInTheGameFonts)
{
    // Fonts 0-2 are rendered with every character of these groups.
    const auto all = bmfont::Cp932Characters(bmfont::kAllGroups);
    const std::set<std::uint32_t> glyphs(all.begin(), all.end());
    std::int32_t checked = 0;
    const auto check = [&](const std::string& utf8, const std::string& where) {
        std::string line;
        for (char c : utf8 + "\n") {
            if (c != '\n') {
                line += c;
                continue;
            }
            for (std::uint32_t id : bmfont::CharactersOfText(line)) {
                EXPECT_TRUE(glyphs.count(id)) << where << ": U+" << std::hex << id;
                ++checked;
            }
            line.clear();
        }
    };
    const itemdesc::ItemTables tables = itemdesc::ReadItemTables(kItemFolder);
    const auto entries = itemdesc::ItemTextEntries(tables);
    for (std::int32_t category = 0; category < MaxItem; ++category) {
        std::vector<ItemKindText> texts;
        const auto& bytes = entries[static_cast<std::size_t>(category)];
        ASSERT_TRUE(ParseItemTexts(category, bytes, texts));
        ASSERT_EQ(static_cast<std::int32_t>(texts.size()), GetKindCount(category));
        for (const ItemKindText& text : texts)
            for (const std::string* part : {&text.name, &text.reading, &text.description})
                check(platform::Cp932ToUtf8(*part), "category " + std::to_string(category));
    }
    // The program's own item texts: appearances, the hidden texts and the names offered by reading.
    for (std::int32_t table = 0; table < 6; ++table)
        for (const char* name : AppearanceNames(table))
            check(platform::Cp932ToUtf8(name), "appearance");
    check(platform::Cp932ToUtf8(kHiddenReading) + platform::Cp932ToUtf8(kHiddenDescription), "hidden");
    ItemNameTree tree;
    tree.Build();
    for (std::int32_t category : {Amulet, Drug, Card, Tag, Sukima, Orb})
        for (const std::string& text : tree.CollectByPrefix("", category))
            check(platform::Cp932ToUtf8(text), "name tree");
    EXPECT_GT(checked, 10000);
}

TEST_F(ItemContent, EachDrugAndContainerDescribesWhatItDoes)
{
    const itemdesc::ItemTables tables = itemdesc::ReadItemTables(kItemFolder);
    const auto entries = itemdesc::ItemTextEntries(tables);
    for (std::int32_t category : {Drug, Sukima}) {
        std::vector<ItemKindText> texts;
        ASSERT_TRUE(ParseItemTexts(category, entries[static_cast<std::size_t>(category)], texts));
        std::set<std::string> seen;
        for (const ItemKindText& text : texts)
            EXPECT_TRUE(seen.insert(text.description).second)
                << platform::Cp932ToUtf8(text.name) << " shares its description with another kind";
    }
}

using RealProgram = AppProgramFixture;

TEST_F(RealProgram, StartsWithOurItemPacks)
{
    InstallItemLibrary();
    std::vector<bool> ready;
    HeadlessRunRequest request;
    request.frameHook = [&](CGameManager&, std::uint64_t, bool) {
        const ItemKindText* orb = GetItemKindText(Orb, 202);
        ready = {HasItemDescTable(kWeaponChunk), HasItemDescTable(kOtherChunk), ItemRegistry() != nullptr,
                 orb && !orb->name.empty(), GetAbilityDesc(202) != nullptr};
    };
    request.options = options_;
    request.frames = 3;
    const auto result = RunHeadless(request);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(ready, std::vector<bool>(5, true)) << "tables, registry, texts";
    EXPECT_FALSE(HasItemDescTable(kWeaponChunk)) << "freed at shutdown";
    InstallItemDescHooks({});
    DungeonItemManagers::SetFactory({});
}

} // namespace
