/*
 * Packs Lua chunks into a script pack, packs that into a data file on disk, and runs it against a
 * real Lua state through ScriptManager or the pack runner. A test first calls OpenDataArchive,
 * which also initialises the manager, then runs a pack and reads the outcome from Lua globals. The
 * data archive is reached through GetDataArchive and not owned by the fixture, so TearDown has to
 * close it after each test.
 */
#include "app/LuaHelpers.h"
#include "app/ScriptManager.h"
#include "app/ScriptPackRunner.h"

#include "engine/file_archiver/KaArchiveManager.h"
#include "kfapack/KfaWriter.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Kavra::FileArchiver::GetDataArchive;
using Kavra::FileArchiver::kArchiveKeyByte;

// Narrow literals are Shift-JIS already, as the game's scripts are.
kfapack::PackEntry Chunk(const std::string& name, const std::string& source)
{
    // Copies the bytes as they are, without a terminating zero, so double-byte characters reach
    // the pack unchanged.
    return {name, std::vector<std::uint8_t>(source.begin(), source.end())};
}

// A data archive on disk holding one script pack, opened as the game's data archive.
class ScriptPackTest : public ::testing::Test {
protected:
    // The archive is closed before its file is removed. The path is still empty when a test ended
    // before OpenDataArchive chose one.
    void TearDown() override
    {
        GetDataArchive().Close();
        if (!path_.empty()) std::filesystem::remove(path_);
    }

    // Builds two layers: the chunks become the entries of the inner pack, and that pack becomes
    // the single entry of the data file. Only the inner layer takes the compression under test.
    void OpenDataArchive(const std::string& packName, const std::vector<kfapack::PackEntry>& chunks,
                         kfapack::Compression compression)
    {
        kfapack::PackOptions packOptions;
        packOptions.scrambled = true;
        packOptions.compression = compression;
        const auto pack = kfapack::PackArchive(chunks, packOptions);
        kfapack::PackOptions dataOptions; // the data file stores its packs as they are
        dataOptions.scrambled = true;
        const auto data = kfapack::PackArchive({{packName, pack}}, dataOptions);

        // The process id keeps test processes running side by side apart, and the counter keeps
        // files within one process apart.
        path_ = std::filesystem::temp_directory_path() /
                ("scriptpack_" + std::to_string(::getpid()) + "_" + std::to_string(++fileCount_) + ".dat");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the archive opens the file.
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), data.size());
        ASSERT_TRUE(GetDataArchive().OpenFromFile(path_.string(), &kArchiveKeyByte));
        ASSERT_TRUE(manager_.Init());
    }

    // Gives "nil" for an unset global, and the text form of a number, so 1 comes back as "1". The
    // global must be nil, a string or a number, because lua_tostring returns null for other types.
    // The pop leaves the stack as it was found.
    std::string Global(const char* name)
    {
        lua_State* state = manager_.GetState();
        lua_getfield(state, LUA_GLOBALSINDEX, name);
        std::string value = lua_isnil(state, -1) ? "nil" : lua_tostring(state, -1);
        lua_pop(state, 1);
        return value;
    }

    ScriptManager manager_;
    std::filesystem::path path_;
    // Static because GoogleTest builds a new fixture object for each test, which would restart a
    // plain member at 0.
    static inline int fileCount_ = 0;
};

class ScriptPackCompressionTest : public ScriptPackTest,
                                  public ::testing::WithParamInterface<kfapack::Compression> {};

TEST_P(ScriptPackCompressionTest, CommonScriptsRunEveryChunkInOrder)
{
    // The second chunk's text holds ソ and 表, whose second bytes are 0x5C.
    OpenDataArchive("adv_common.spk",
                    {Chunk("a", "order = 'a'"), Chunk("b", "order = order .. 'b' text = [[ソ表]]"),
                     Chunk("c", "order = order .. 'c'")},
                    GetParam());
    EXPECT_TRUE(manager_.LoadCommonScripts());
    EXPECT_EQ(Global("order"), "abc");
    // 0x5C is the backslash in ASCII. Lua handles no escapes inside [[ ]], so the two characters
    // must come back as the same four bytes.
    EXPECT_EQ(Global("text"), "\x83\x5c\x95\x5c");
    // Running a pack must leave nothing behind on the Lua stack.
    EXPECT_EQ(lua_gettop(manager_.GetState()), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryPackLayout, ScriptPackCompressionTest,
                         ::testing::Values(kfapack::Compression::Stored, kfapack::Compression::CompressedEach,
                                           kfapack::Compression::Solid));

TEST_F(ScriptPackTest, StopsAtTheFirstChunkThatDoesNotLoad)
{
    OpenDataArchive("adv_common.spk",
                    {Chunk("a", "first = 1"), Chunk("b", "second = = 2"), Chunk("c", "third = 3")},
                    kfapack::Compression::Stored);
    // The second chunk is a syntax error: the chunk before it keeps its effect and the one after
    // it never runs.
    EXPECT_FALSE(manager_.LoadCommonScripts());
    EXPECT_EQ(Global("first"), "1");
    EXPECT_EQ(Global("third"), "nil");
}

TEST_F(ScriptPackTest, AChunkThatFailsWhileRunningStopsTheRunWithoutEndingTheProcess)
{
    OpenDataArchive("adv_common.spk", {Chunk("a", "first = 1 error('broken')"), Chunk("b", "second = 2")},
                    kfapack::Compression::Stored);
    // The first chunk loads and sets its global before it raises the error, so that assignment
    // stays.
    EXPECT_FALSE(manager_.LoadCommonScripts());
    EXPECT_EQ(Global("first"), "1");
    EXPECT_EQ(Global("second"), "nil");
}

TEST_F(ScriptPackTest, MissingPackFailsAndCallbackSeesEachChunk)
{
    OpenDataArchive("item_desc.spk", {Chunk("0", "Desc = 0"), Chunk("1", "Desc = 1"), Chunk("2", "Desc = 2")},
                    kfapack::Compression::CompressedEach);
    EXPECT_FALSE(manager_.LoadCommonScripts()); // no "adv_common.spk" in this data file

    std::vector<std::string> seen;
    lua_State* state = manager_.GetState();
    Kavra::FileArchiver::KaArchiveManager pack;
    ASSERT_TRUE(OpenScriptPack(pack, "item_desc.spk"));
    // The callback runs after its chunk, since Desc already holds that chunk's value. Returning
    // false at index 1 ends the run and makes it report failure, so chunk 2 is never seen although
    // all three were asked for.
    EXPECT_FALSE(RunScriptPackChunks(pack, "item_desc.spk", state, pack.GetEntryCount(), [&](std::uint32_t index) {
        seen.push_back(std::to_string(index) + ":" + Global("Desc"));
        return index < 1; // the caller stops after the second chunk
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"0:0", "1:1"}));
}

} // namespace
