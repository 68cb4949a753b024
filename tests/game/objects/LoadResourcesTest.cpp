/*
 * Checks that the object manager loads its script pack from the data archive and runs the numbered
 * actor chunks in one Lua state. One group of tests opens the game's real data file and runs every
 * chunk; the others build small archives in memory to try a missing pack, broken chunks and
 * different packings. LoadResources has to succeed before RunActorScript can work, and results are
 * read back from the Lua globals that the chunks leave behind.
 */
#include "app/ScriptManager.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "game/objects/CGameObjManager.h"
#include "support/TestDataArchive.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <filesystem>
#include <string>

namespace {

// Reads one numeric field of a global table and leaves the Lua stack as it found it. The global
// must be a table, since indexing nil raises a Lua error outside any protected call here; a field
// that is missing reads as 0.
lua_Number GlobalField(lua_State* state, const char* table, const char* field)
{
    lua_getfield(state, LUA_GLOBALSINDEX, table);
    lua_getfield(state, -1, field);
    const lua_Number value = lua_tonumber(state, -1);
    lua_pop(state, 2);
    return value;
}

/// The length of Status[key], or -1 when it is no table.
int StatusLength(lua_State* state, const char* key)
{
    lua_getfield(state, LUA_GLOBALSINDEX, "Status");
    // Tested before the field is fetched because indexing a nil Status would raise a Lua error.
    // Both ways out restore the stack.
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        return -1;
    }
    lua_getfield(state, -1, key);
    const int length = lua_istable(state, -1) ? static_cast<int>(lua_objlen(state, -1)) : -1;
    lua_pop(state, 2);
    return length;
}

// The game's data file, built beside the test programs from content/.
class ContentArchive : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvandel4.dat";
        // The data archive is shared by the whole process, so whatever is open is closed first.
        // The manager already exists by now, but it loads nothing until a test body asks.
        auto& archive = Kavra::FileArchiver::GetDataArchive();
        archive.Close();
        ASSERT_TRUE(archive.OpenFromFile(path.string(), &Kavra::FileArchiver::kArchiveKeyByte)) << path;
    }
    void TearDown() override { Kavra::FileArchiver::GetDataArchive().Close(); }

    std::uint32_t counter = 0;
    CGameObjManager manager{counter};
};

TEST_F(ContentArchive, EveryStatusScriptRunsInTheManagersState)
{
    ASSERT_TRUE(manager.LoadResources(0, nullptr));
    lua_State* state = manager.GetScriptManager()->GetState();
    EXPECT_DOUBLE_EQ(GlobalField(state, "eActorScaling", "Small"), 0.6);
    EXPECT_DOUBLE_EQ(GlobalField(state, "eActorScaling", "Large"), 1.4);
    EXPECT_EQ(GlobalField(state, "eActorScaling", "MaxScaling"), 3);
    EXPECT_EQ(GlobalField(state, "eActorType", "Sanae"), 51);
    EXPECT_EQ(GlobalField(state, "eActorTexType", "SanaeRoute11"), 214);
    EXPECT_EQ(GlobalField(state, "eGF", "Max"), 214);
    EXPECT_EQ(GlobalField(state, "eGrowthType", "Hermite"), 3);
    EXPECT_EQ(GlobalField(state, "eConditionType", "DozingEx"), 52);

    for (std::int32_t type = 0; type < 89; ++type) {
        // Clears Status before each run, so a chunk that fails to set it yields -1 rather than
        // passing on the tables of the chunk before.
        lua_pushnil(state);
        lua_setfield(state, LUA_GLOBALSINDEX, "Status");
        ASSERT_TRUE(manager.RunActorScript(type)) << "chunk " << type;
        EXPECT_EQ(StatusLength(state, "enemy"), 6) << "chunk " << type;
        EXPECT_EQ(StatusLength(state, "player"), 3) << "chunk " << type;
        EXPECT_EQ(StatusLength(state, "boss"), 8) << "chunk " << type;
    }
    EXPECT_FALSE(manager.RunActorScript(89));

    // Sanae's chunk: the leader's entry names her sheet and the middle size.
    ASSERT_TRUE(manager.RunActorScript(51));
    lua_getfield(state, LUA_GLOBALSINDEX, "Status");
    lua_getfield(state, -1, "player");
    lua_rawgeti(state, -1, 2);
    EXPECT_EQ(lua_tointeger(state, -1), 131); // eActorTexType.Sanae
    // The value read before is still on the stack, so the player table is now at -2. Four values
    // are stacked at the end: Status, player and two entries.
    lua_rawgeti(state, -2, 3);
    EXPECT_DOUBLE_EQ(lua_tonumber(state, -1), 1.0);
    lua_pop(state, 4);
}

TEST(LoadResourcesTest, FailsWithoutTheActorPack)
{
    TestDataArchive archive(std::vector<TestDataArchive::Entry>{{"effect.cat", std::vector<std::uint8_t>{1, 2, 3}}});
    std::uint32_t counter = 0;
    CGameObjManager manager(counter);
    // An effect bank alone is not enough. After the failure there is no script manager, and
    // running a chunk has to return false without one.
    EXPECT_FALSE(manager.LoadResources(1, nullptr));
    EXPECT_EQ(manager.GetScriptManager(), nullptr);
    EXPECT_FALSE(manager.RunActorScript(0));
}

TEST(LoadResourcesTest, ChunksRunProtectedWhateverThePacking)
{
    for (auto compression : {kfapack::Compression::Stored, kfapack::Compression::CompressedEach, kfapack::Compression::Solid}) {
        TestDataArchive archive(std::vector<TestDataArchive::Entry>{
            {"actor.spk", TestDataArchive::ScriptPack({"Status = {scale = eActorScaling.Large}", "error('broken')", "x = ("},
                                                     compression)}});
        std::uint32_t counter = 0;
        CGameObjManager manager(counter);
        // Succeeds although the third chunk cannot be compiled, so that fault shows up only when
        // the chunk is run. The archive also has no effect bank, which does not make this load
        // fail.
        ASSERT_TRUE(manager.LoadResources(0, nullptr));
        EXPECT_TRUE(manager.RunActorScript(0));
        EXPECT_FALSE(manager.RunActorScript(1)); // fails while running: reported, the state lives on
        EXPECT_FALSE(manager.RunActorScript(2)); // does not load
        // Running the good chunk again after both failures shows that the state and its
        // eActorScaling table are still usable.
        ASSERT_TRUE(manager.RunActorScript(0));
        EXPECT_DOUBLE_EQ(GlobalField(manager.GetScriptManager()->GetState(), "Status", "scale"), 1.4);
    }
}

} // namespace
