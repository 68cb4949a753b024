#pragma once
// Small item parameter tables run through the real reader, a registry bound to the frame pump,
// and the texts of a few kinds, for the item tests.

#include "app/LuaHelpers.h"
#include "items/CDungeonItemManager.h"
#include "items/CPlainItemImpl.h"
#include "items/IItemImpl.h"
#include "items/ItemDescTable.h"
#include "items/ItemTextTable.h"
#include "items/StorageItemManager.h"
#include "game/actors/ConditionFixture.h"
#include "game/commands/CCommandController.h"
#include "items/CInventory.h"
#include "items/ItemActorHost.h"
#include "support/FramePump.h"
#include "support/RecordingMessageWindow.h"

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

// Weapons (28) and shields (25) share one shape: three ranks with growth starts 0, 10 and 20,
// prices 101/50, 200/100, 300/150, fixed abilities none, {3} (shields {20}) and {4, 5} (shields
// {21, 22}); correction base 3, step 1, 10 per level, 5 per correction point, 2 base slots.
// Kind 1 does not grow by itself; kind 2 claims five ranks; kind 3 starts at growth 98 and
// its second rank at -100.
inline std::string RankedLua(int kinds, int second, int third)
{
    return "local P = {{-1, {0, 0, 0, 0}}, {-1}}\n"
           "local function row(start, buy, sell, fixed) return {start, buy, sell, fixed, {}, 1, 0, P, P} end\n"
           "Desc = {Ranks = {}}\n"
           "for k = 1, " + std::to_string(kinds) + " do\n"
           "  Desc[k] = {3, true, 3, 1, 10, 5, 2}\n"
           "  Desc.Ranks[k] = {row(0, 101, 50, {}), row(10, 200, 100, {" + std::to_string(second) + "}), row(20, 300, 150, {" +
           std::to_string(third) + ", " + std::to_string(third + 1) + "})}\n"
           "end\n"
           "Desc[2][2] = false\n"
           "Desc[3][1] = 5\n"
           "Desc.Ranks[3][4] = row(30, 400, 200, {}); Desc.Ranks[3][5] = row(40, 500, 250, {})\n"
           "Desc.Ranks[4][1][1] = 98; Desc.Ranks[4][2][1] = -100\n";
}

// Amulets: capacity 2, no initial or fixed abilities, price 1000/250; kind 1 holds the fixed
// ability 40 twice; partner kind 29 has slot groups of 10 (40 in all).
inline const char* const kAmuletLua = R"(
Desc = {Price = {}, Abilities = {}}
for k = 1, 58 do
  Desc[k] = {2, {}, 1, 1, 1, 1, 0, 0}
  Desc.Price[k] = {1000, 250}
  Desc.Abilities[k] = {}
end
Desc.Abilities[2] = {40, 40}
Desc[30] = {2, {}, 10, 10, 10, 10, 0, 0}
)";

// Other goods: buy 10 x (kind + 1), sell half that.
inline const char* const kOtherLua = R"(
Desc = {}
for k = 1, 24 do Desc[k] = { {10 * k, 5 * k}, 0 } end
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

    /// Loads the weapon, shield, amulet and other tables (the equipment tests).
    void LoadEquipmentTables()
    {
        ASSERT_TRUE(RunDescChunk(kWeaponChunk, RankedLua(28, 3, 4)));
        ASSERT_TRUE(RunDescChunk(kShieldChunk, RankedLua(25, 20, 21)));
        ASSERT_TRUE(RunDescChunk(kAmuletChunk, kAmuletLua));
        ASSERT_TRUE(RunDescChunk(kOtherChunk, kOtherLua));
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

    /// An unregistered item of the base behaviour (its capacity is what is set), owned by the
    /// fixture: for the operations every kind shares.
    IItemImpl* Plain(std::int32_t category, std::int32_t kind, std::vector<std::int16_t> abilities, std::uint8_t capacity)
    {
        plainItems.push_back(std::make_unique<CPlainItemImpl>());
        IItemImpl* item = plainItems.back().get();
        EXPECT_TRUE(item->Init(kind, category));
        item->SetCapacityValue(capacity);
        item->SetAbilityList(std::move(abilities));
        return item;
    }

    /// Fills storage up to its last stack with copies of plain amulets that never stack together
    /// (kinds 1..19, each capacity once); the amulet table must be loaded.
    void FillStorage(StorageItemManager& storage)
    {
        for (std::uint8_t capacity = 0; storage.Stacks().size() < StorageItemManager::kMaxStacks; ++capacity)
            for (std::int32_t kind = 1; kind < 20 && storage.Stacks().size() < StorageItemManager::kMaxStacks; ++kind)
                ASSERT_NE(storage.AddCopy(Plain(Amulet, kind, {}, capacity)), nullptr);
    }

    Kavra::Testing::FramePump pump;
    CDungeonItemManager* registry = nullptr;
    std::vector<std::unique_ptr<IItemImpl>> plainItems;
};

/// An actor of the party with a run whose log is recorded, and a way to play command lists.
class ItemActorTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        archive = std::make_unique<TestDataArchive>(std::vector<TestDataArchive::Entry>{
            {"actor.spk", TestDataArchive::ScriptPack({kScript})},
        });
        ASSERT_TRUE(manager.LoadResources(0, nullptr));
        actor = manager.CreateActor(5, 0, kActorFriend, 0, 0, false);
        run.messages = &log;
        actor->run = &run;
    }
    /// Plays a command list to its end and answers the logged lines.
    std::vector<std::string> Play(CCommandController& commands)
    {
        for (int frame = 0; frame < 600 && !commands.IsFinished(); ++frame)
            commands.Update(1.0f / 60);
        commands.Clear();
        commands.SetState(CCommandController::New);
        std::vector<std::string> lines;
        for (const auto& line : log.lines)
            lines.push_back(line.text);
        log.lines.clear();
        return lines;
    }
    void TearDown() override
    {
        manager.ClearAll(false);
        ItemTest::TearDown();
    }

    IItemImpl* Carried(std::int32_t category, std::vector<std::int16_t> abilities)
    {
        IItemImpl* item = Make(category, 0, std::move(abilities));
        EXPECT_EQ(InventoryOf(*actor).Add(item), item);
        return item;
    }

    Kavra::Testing::SynchronousWorkerPool pool;
    std::unique_ptr<TestDataArchive> archive;
    std::uint32_t counter = 0;
    CGameObjManager manager{counter};
    ItemActorHost host;
    ScriptedRandom random;
    ActorRunContext run{&random, &host};
    RecordingMessageWindow log;
    CActor* actor = nullptr;
};
