#pragma once
// Small item parameter tables run through the real reader, a registry bound to the frame pump,
// and the texts of a few kinds, for the item tests.

#include "app/LuaHelpers.h"
#include "items/CDungeonItemManager.h"
#include "items/IItemImpl.h"
#include "items/ItemDescTable.h"
#include "items/ItemTextTable.h"
#include "support/FramePump.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <string>

/// Runs a chunk in a fresh state and reads it as chunk `chunk`; false when either fails.
inline bool RunDescChunk(std::int32_t chunk, const std::string& source)
{
    lua_State* state = luaL_newstate();
    lua_pushcfunction(state, luaopen_base);
    lua_call(state, 0, 0);
    const bool ok = LuaRunChunk(state, source.data(), source.size()) && LoadItemDescTable(chunk, state);
    lua_close(state);
    return ok;
}

// Abilities 0-15 fit weapons, 16-33 shields, the rest amulets; LifeBooster (86) and
// PowerBooster (108) fit everything; Sadist (67) excludes Masochist (68); Bagua (41) at most once.
inline const char* const kAbilityLua = R"(
Desc = {}
for id = 0, 202 do
  local flags = eOrbFlags.AMULET
  if id <= 15 then flags = eOrbFlags.WEAPON elseif id <= 33 then flags = eOrbFlags.SHIELD end
  if id == 86 or id == 108 then flags = eOrbFlags.WEAPON + eOrbFlags.SHIELD + eOrbFlags.AMULET end
  Desc[id + 1] = { {10 * id, 5 * id}, {}, 0, flags }
end
Desc[68][2] = {68}
Desc[42][3] = 1
)";

inline const char* const kSukimaLua = R"(
Desc = {}
for k = 1, 15 do Desc[k] = { {500, 100}, {100, 20}, 7 } end
Desc[4][3] = 2
)";

inline const char* const kDrugLua = R"(
Desc = {}
for k = 1, 24 do Desc[k] = { 1, 0, {}, {{100, 25}}, 1 } end
Desc[3][5] = 3
)";

/// The enumerations the chunks name, as start-up registers them.
inline std::string WithFlags(const char* chunk)
{
    return std::string("eOrbFlags = {WEAPON = 1, SHIELD = 2, AMULET = 4}\n") + chunk;
}

class ItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RunDescChunk(kAbilityChunk, WithFlags(kAbilityLua)));
        ASSERT_TRUE(RunDescChunk(kSukimaChunk, kSukimaLua));
        ASSERT_TRUE(RunDescChunk(kDrugChunk, kDrugLua));
        DungeonItemManagers::SetFactory([this] { return std::unique_ptr<CItemManager>(std::make_unique<CDungeonItemManager>(&pump)); });
        CreateDungeonItemManager();
        registry = ItemRegistry();
        ASSERT_NE(registry, nullptr);
        for (std::int32_t category = 0; category < MaxItem; ++category) {
            std::vector<ItemKindText> texts;
            for (std::int32_t kind = 0; kind < GetKindCount(category); ++kind)
                texts.push_back({"item" + std::to_string(category) + "-" + std::to_string(kind), "reading", "about"});
            SetItemTexts(category, std::move(texts));
        }
    }
    void TearDown() override
    {
        DeleteDungeonItemManager();
        DungeonItemManagers::SetFactory({});
        FreeItemDescTables();
        FreeItemTexts();
    }

    /// A registered item with an ability capacity and list set directly.
    IItemImpl* Make(std::int32_t category, std::int32_t kind, std::vector<std::int16_t> abilities = {},
                    std::uint8_t capacity = 0)
    {
        IItemImpl* item = registry->CreateItem(category, kind);
        item->SetCapacityValue(std::max<std::uint8_t>(capacity, static_cast<std::uint8_t>(abilities.size())));
        item->SetAbilityList(std::move(abilities));
        return item;
    }

    Kavra::Testing::FramePump pump;
    CDungeonItemManager* registry = nullptr;
};
