/*
 * Runs script packs out of a test data archive and checks when a run gives up. Each test needs the
 * data archive first, then an initialised ScriptManager for the Lua state, then the pack opened by
 * name. Effects are read from a Lua global, from the callback's record of chunks and from what was
 * written to stderr.
 */
#include "app/ScriptPackRunner.h"

#include "app/ScriptManager.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "support/TempDirectory.h"
#include "support/TestDataArchive.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

using Kavra::FileArchiver::KaArchiveManager;

TEST(ScriptPackRunner, RunsChunksInOrderUntilOneFails)
{
    for (const auto compression : {kfapack::Compression::Stored, kfapack::Compression::CompressedEach}) {
        TestDataArchive data({{"pack.spk", TestDataArchive::ScriptPack({"n = 1", "n = n * 10", "n = = 3", "n = 4"}, compression)}});
        ScriptManager scripts;
        ASSERT_TRUE(scripts.Init());
        KaArchiveManager pack;
        ASSERT_TRUE(OpenScriptPack(pack, "pack.spk"));

        std::vector<std::uint32_t> ran;
        testing::internal::CaptureStderr();
        // Chunks 0 and 1 leave n at 1 * 10 = 10. Chunk 2 is a syntax error, so neither it nor
        // chunk 3 reaches the callback, and n never becomes 4.
        EXPECT_FALSE(RunScriptPackChunks(pack, "pack.spk", scripts.GetState(), 4, [&](std::uint32_t chunk) {
            ran.push_back(chunk);
            return true;
        })) << "the third chunk does not load";
        const std::string said = testing::internal::GetCapturedStderr();
        // Chunks are counted from 0 in the message, so the third one is reported as chunk 2.
        EXPECT_NE(said.find("pack.spk chunk 2: [string \"?\"]:1:"), std::string::npos) << said;
        EXPECT_EQ(ran, (std::vector<std::uint32_t>{0, 1}));
        lua_getglobal(scripts.GetState(), "n");
        EXPECT_EQ(lua_tointeger(scripts.GetState(), -1), 10);
    }
}

TEST(ScriptPackRunner, MissingPackOrChunkFails)
{
    TestDataArchive data({{"pack.spk", TestDataArchive::ScriptPack({"x = 1"})}});
    ScriptManager scripts;
    ASSERT_TRUE(scripts.Init());
    KaArchiveManager missing;
    EXPECT_FALSE(OpenScriptPack(missing, "other.spk"));

    KaArchiveManager pack;
    ASSERT_TRUE(OpenScriptPack(pack, "pack.spk"));
    // The pack holds one chunk, so index 1 is missing. The callback returns true, so it cannot be
    // the cause of the failure.
    EXPECT_FALSE(RunScriptPackChunks(pack, "pack.spk", scripts.GetState(), 2, [](std::uint32_t) { return true; }))
        << "chunk 1 is past the pack";
}
