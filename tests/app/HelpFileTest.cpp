/*
 * Checks how the Lua chunk of a help pack becomes the topic list that HelpTopics() returns. The
 * chunk tests assemble Lua source with HelpChunk, HelpTopicSource and HelpPage, pass it to
 * LoadHelpChunk and read the list back. That list outlives the load that filled it, so a test has
 * to load its own chunk before it reads any topics. The last two tests go through LoadHelpFile
 * instead, which needs an initialised ScriptManager and a data archive to find the pack in.
 */
#include "support/HelpPackFixture.h"

#include "app/HelpFile.h"
#include "app/ScriptManager.h"
#include "engine/file_archiver/KaArchiveManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using test::HelpChunk;
using test::HelpPage;
using test::HelpTopicSource;
using test::LoadHelpChunk;

TEST(HelpFile, ReadsTopicsPagesFlagsAndTexts)
{
    const std::string chunk = HelpChunk({
        HelpTopicSource("first", {HelpPage("a", "0", 0, "\\nA\\tB"), HelpPage("b", "2, 12, 511", 255, "xline1\\nline2")}),
        "{ name = 'second', flag = {1, 7}, num_info = 1.9, infos = { " + HelpPage("c", "1, 3", 4, "") + " } }",
    });
    ASSERT_TRUE(LoadHelpChunk(chunk));
    const auto& topics = HelpTopics();
    ASSERT_EQ(topics.size(), 2u);
    EXPECT_EQ(topics[0].name, "first");
    ASSERT_EQ(topics[0].entries.size(), 2u);
    EXPECT_EQ(topics[0].entries[0].text, "AB") << "the first byte and the tab are dropped";
    EXPECT_EQ(topics[0].entries[1].text, "line1\nline2");
    // The first number in a flag list is a count, not a flag: "2, 12, 511" yields the two flags 12
    // and 511, and "0" yields none.
    EXPECT_EQ(topics[0].entries[1].flags, (std::vector<std::int32_t>{12, 511}));
    EXPECT_EQ(topics[0].entries[1].readFlag, 255);
    EXPECT_TRUE(topics[0].entries[0].flags.empty());
    EXPECT_EQ(topics[1].flags, std::vector<std::int32_t>{7});
    ASSERT_EQ(topics[1].entries.size(), 1u) << "num_info is truncated";
    // An empty text has no first byte to drop and must simply stay empty.
    EXPECT_EQ(topics[1].entries[0].text, "");
    EXPECT_TRUE(topics[1].allRead);
    EXPECT_FALSE(topics[1].entries[0].viewed);
}

TEST(HelpFile, LongStringsAreCutOnACharacterBoundary)
{
    // 1022 single bytes, then a two-byte character (0x82 0xA0, by Lua's decimal escapes) that
    // would end past the limit.
    const std::string name = std::string(1022, 'n') + "\\130\\160";
    ASSERT_TRUE(LoadHelpChunk(HelpChunk({HelpTopicSource(name, {HelpPage("p", "0", 0, std::string(2000, 't'))})})));
    const auto& topics = HelpTopics();
    ASSERT_EQ(topics.size(), 1u);
    // The name is 1022 + 2 = 1024 bytes long. Both bytes of the last character go together, as
    // half a character would be left otherwise.
    EXPECT_EQ(topics[0].name, std::string(1022, 'n'));
    // The cut has to come before the drop: done the other way round, 2000 bytes would still fill
    // the whole limit.
    EXPECT_EQ(topics[0].entries[0].text.size(), kHelpStringLimit - 1) << "cut, then its first byte dropped";
}

TEST(HelpFile, BadPacksFailAndLeaveTheTopicsAsTheyWere)
{
    // Gives the failing loads something to lose. The cases run without reloading it, so a single
    // load that touched the list would show.
    ASSERT_TRUE(LoadHelpChunk(HelpChunk({HelpTopicSource("kept", {HelpPage("p", "0", 0, "x")})})));
    // The number cases sit just outside what the first test accepts: read mark 255 and flag 511
    // load, while -1, 300 and flag 512 do not. "3, 1" announces three flags but supplies one.
    const struct {
        const char* what;
        std::string chunk;
    } cases[] = {
        {"a chunk that does not load", "Help = {"},
        {"a chunk that fails", "error('no')"},
        {"read mark 300", HelpChunk({HelpTopicSource("t", {HelpPage("p", "0", 300, "x")})})},
        {"read mark -1", HelpChunk({HelpTopicSource("t", {HelpPage("p", "0", -1, "x")})})},
        {"flag past the record", HelpChunk({HelpTopicSource("t", {HelpPage("p", "1, 512", 0, "x")})})},
        {"flag count past its table", HelpChunk({HelpTopicSource("t", {HelpPage("p", "3, 1", 0, "x")})})},
        {"more topics than the table", "num_items = 2\nHelp = { " + HelpTopicSource("t", {}) + " }"},
        {"more pages than the table", "num_items = 1\nHelp = { { name = 't', flag = {0}, num_info = 2, infos = { " +
                                          HelpPage("p", "0", 0, "x") + " } } }"},
        {"no Help table", "num_items = 1"},
        {"more topics than the game reads", "num_items = 5000\nHelp = {}\nfor i = 1, 5000 do Help[i] = " +
                                                 HelpTopicSource("t", {HelpPage("p", "0", 0, "x")}) + " end"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(LoadHelpChunk(c.chunk)) << c.what;
        ASSERT_EQ(HelpTopics().size(), 1u) << c.what;
        EXPECT_EQ(HelpTopics()[0].name, "kept") << c.what;
    }
}

TEST(HelpFile, MissingPackFailsAndThePackIsClosed)
{
    // The archive is present but has no help pack, so the failure comes from the absent entry and
    // not from an absent data file.
    TestDataArchive data({{"other.spk", TestDataArchive::ScriptPack({"x = 1"})}});
    ScriptManager scripts;
    ASSERT_TRUE(scripts.Init());
    Kavra::FileArchiver::KaArchiveManager pack;
    EXPECT_FALSE(LoadHelpFile(pack, scripts));
    EXPECT_FALSE(pack.IsOpen());
}

TEST(HelpFile, TheGamesOwnPackLoadsWithinTheManualsLimits)
{
    auto& data = Kavra::FileArchiver::GetDataArchive();
    // Looks beside the test executable, so the result does not depend on the working directory.
    // The /proc link exists on Linux only.
    const auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / Kavra::FileArchiver::kDataArchiveName;
    ASSERT_TRUE(data.OpenFromFile(path.string(), &Kavra::FileArchiver::kArchiveKeyByte));
    ScriptManager scripts;
    ASSERT_TRUE(scripts.Init());
    Kavra::FileArchiver::KaArchiveManager pack;
    const bool loaded = LoadHelpFile(pack, scripts);
    // Closed before the assertion below, which leaves the test at once on failure and would
    // otherwise keep the shared archive open for later tests.
    data.Close();
    ASSERT_TRUE(loaded);
    const auto& topics = HelpTopics();
    EXPECT_GE(topics.size(), 1u);
    EXPECT_LE(topics.size(), 7u) << "the topic list does not scroll";
    bool gated = false, shared = false;
    // One counter per read mark. The loader refuses marks outside 0 to 255, so every loaded mark
    // is a valid index.
    std::vector<int> marks(256, 0);
    for (const HelpTopic& topic : topics) {
        EXPECT_FALSE(topic.entries.empty()) << topic.name;
        EXPECT_TRUE(topic.entries.front().flags.empty()) << "every topic opens on a page always shown";
        for (const HelpEntry& entry : topic.entries) {
            gated = gated || !entry.flags.empty();
            // Becomes true when some mark is counted a second time; for marks 4, 9, 4 that is the
            // third page. Counting stops from then on, because one shared mark is enough.
            shared = shared || ++marks[static_cast<std::size_t>(entry.readFlag)] == 2;
            EXPECT_FALSE(entry.text.empty()) << entry.name;
        }
    }
    EXPECT_TRUE(gated) << "some pages wait for story flags";
    EXPECT_TRUE(shared) << "some pages share a read mark";
}

} // namespace
