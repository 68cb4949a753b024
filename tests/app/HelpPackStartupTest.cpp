// The program refuses to start on a help pack it cannot read, saying so, as on any other
// required pack. Each case starts the engine, which runs once per process: one test each.

#include "app/AppProgramFixture.h"
#include "app/AppTitle.h"
#include "app/GameRun.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "kfapack/KfaWriter.h"
#include "platform/ByteReader.h"
#include "platform/TextEncoding.h"
#include "support/HelpPackFixture.h"
#include "support/RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace Format = Kavra::FileArchiver::Format;

class HelpPackStartup : public AppProgramFixture {
protected:
    /// Writes a copy of the built data file with its "help.spk" entry renamed to `name` and its
    /// bytes replaced by `pack`, and points the program at it.
    void UseDataFileWith(const std::string& name, const std::vector<std::uint8_t>& pack)
    {
        std::ifstream in(options_.dataFile, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        platform::ByteReader header(bytes.data(), bytes.size());
        header.Skip(6);
        const std::uint16_t count = header.U16();
        ASSERT_EQ(header.U32() & (Format::kFlagNames | Format::kFlagScrambled | Format::kFlagSolid), Format::kFlagNames)
            << "a stored data file with names";
        std::vector<kfapack::PackEntry> entries;
        bool replaced = false;
        for (std::uint32_t i = 0; i < count; ++i) {
            platform::ByteReader record(bytes.data() + Format::kHeaderSize + i * (Format::kRecordSize + Format::kNameSize),
                                        Format::kRecordSize + Format::kNameSize);
            const std::uint32_t size = record.U32(), offset = record.U32();
            record.Skip(4);
            char raw[Format::kNameSize];
            record.Bytes(raw, sizeof raw);
            std::string entryName(raw, strnlen(raw, sizeof raw));
            ASSERT_TRUE(record.Ok() && offset + size <= bytes.size());
            std::vector<std::uint8_t> data(bytes.begin() + offset, bytes.begin() + offset + size);
            if (entryName == "help.spk") {
                entryName = name;
                data = pack;
                replaced = true;
            }
            entries.push_back({entryName, std::move(data)});
        }
        ASSERT_TRUE(replaced);
        const auto packed = kfapack::PackArchive(entries, {});
        options_.dataFile = dir_.File("morvandel4.dat");
        std::ofstream(options_.dataFile, std::ios::binary)
            .write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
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
