// The program refuses to start on a help pack it cannot read, saying so, as on any other
// required pack. Each case starts the engine, which runs once per process: one test each.

#include "app/AppProgramFixture.h"
#include "app/AppTitle.h"
#include "app/GameRun.h"
#include "platform/TextEncoding.h"
#include "support/DataFileEntries.h"
#include "support/HelpPackFixture.h"
#include "support/RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HelpPackStartup : public AppProgramFixture {
protected:
    /// Writes a copy of the built data file with its "help.spk" entry renamed to `name` and its
    /// bytes replaced by `pack`, and points the program at it.
    void UseDataFileWith(const std::string& name, const std::vector<std::uint8_t>& pack)
    {
        std::vector<kfapack::PackEntry> entries = test::ReadDataFileEntries(options_.dataFile);
        kfapack::PackEntry* help = test::FindEntry(entries, "help.spk");
        ASSERT_NE(help, nullptr);
        help->name = name;
        help->data = pack;
        options_.dataFile = dir_.File("morvandel4.dat");
        test::WriteDataFile(options_.dataFile, entries);
    }

    /// Runs the program; the message that ended it once it exited with the failure code.
    std::string FailureMessage()
    {
        test::RecordedMessages().Take();
        testing::internal::CaptureStderr();
        const int exitCode = RunGame(options_);
        testing::internal::GetCapturedStderr();
        const auto messages = test::RecordedMessages().Take();
        EXPECT_EQ(exitCode, 1);
        return messages.empty() ? "no message" : messages.back().text;
    }

    void ExpectHelpPackFailure()
    {
        const std::string text = FailureMessage();
        EXPECT_EQ(text.rfind(platform::Cp932ToUtf8(kStartupFailedText) + "\n", 0), 0u) << text;
        EXPECT_NE(text.find("script start-up failed"), std::string::npos) << text;
        EXPECT_NE(text.find("help.spk"), std::string::npos) << text;
    }
};

std::vector<std::uint8_t> PackOf(const std::string& chunk)
{
    return TestDataArchive::ScriptPack({chunk});
}

TEST_F(HelpPackStartup, AMissingPackStopsStartUp)
{
    UseDataFileWith("help.old", PackOf("num_items = 0\nHelp = {}"));
    ExpectHelpPackFailure();
}

TEST_F(HelpPackStartup, AChunkThatDoesNotLoadStopsStartUp)
{
    UseDataFileWith("help.spk", PackOf("Help = {"));
    ExpectHelpPackFailure();
}

TEST_F(HelpPackStartup, AReadMarkOutsideTheRecordStopsStartUp)
{
    using namespace test;
    UseDataFileWith("help.spk", PackOf(HelpChunk({HelpTopicSource("t", {HelpPage("p", "0", 300, "x")})})));
    ExpectHelpPackFailure();
}

} // namespace
