// The real program, headless, continuing a save whose floor no longer matches the data it runs
// with (as after a content update under a kept save). The first start begins a new game and
// leaves once the home floor (saved as it starts) is in play; the save is then rewritten, and
// the next start continues it from the title:
// - a save whose run names a floor of another size still holds the whole map: the floor comes
//   back as it was saved, leader and all;
// - a save whose floor map cannot be read back is handled as any unreadable save: the player
//   is told, the file is kept aside and the title offers no save to continue, rather than a
//   floor without a leader.

#include "app/AppProgramFixture.h"
#include "app/CTitleScene.h"
#include "app/GameProgressData.h"
#include "app/HeadlessRun.h"
#include "app/KaSceneController.h"
#include "app/SaveFileCodec.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/CDungeonScene.h"
#include "dungeon/run/GameSceneKinds.h"
#include "engine/thread/WorkerThreadPool.h"
#include "game/actors/CActor.h"
#include "items/ItemLibrary.h"
#include "platform/TextEncoding.h"
#include "support/ProgramRun.h"
#include "support/RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kResumeUnderChangedFloorProgramTestConfirm = 43;
constexpr std::int32_t kResumeUnderChangedFloorProgramTestSampleDungeon = 0;

std::vector<std::uint8_t> ResumeUnderChangedFloorProgramTestReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// The leader's cell and the floor's size, as one line.
std::string FloorLine(CDungeon& run)
{
    CDungeonMap& map = *run.GetMap();
    const auto* leader = static_cast<const CActor*>(map.Leader);
    return std::to_string(map.GetWidth()) + "x" + std::to_string(map.GetHeight()) + " leader " +
           (leader ? std::to_string(leader->cell.x) + "," + std::to_string(leader->cell.y) : std::string("none"));
}

bool Told(const std::vector<test::RecordingMessageSink::Message>& messages, const char* text)
{
    const std::string wanted = platform::Cp932ToUtf8(text);
    return std::any_of(messages.begin(), messages.end(), [&](const auto& message) { return message.text == wanted; });
}

class ResumeUnderChangedFloorProgram : public AppProgramFixture {
protected:
    /// Starts a new game, leaves once the home floor is in play and its save written, and
    /// answers that floor's line.
    std::string PlayToHomeFloor()
    {
        InstallItemLibrary(); // as the program's entry does
        std::string line;
        HeadlessRunRequest first = test::LockStepRun(options_, 60, 60000);
        // Past the opening and the title animation, then "new game", then the home floor's prologue.
        first.keysOfFrame = [](std::uint64_t frame) {
            return frame >= 20 && frame % 20 < 2 ? std::vector<int>{kResumeUnderChangedFloorProgramTestConfirm} : std::vector<int>{};
        };
        first.frameHook = [&](CGameManager& game, std::uint64_t, bool) {
            CDungeon* run = test::RunOf(game);
            if (line.empty() && run && run->GetState() == CDungeon::kFloorPlay) {
                WorkerThreadPool::WaitIdle(); // the floor start's save is written
                line = FloorLine(*run);
                game.RequestClose();
            }
        };
        EXPECT_EQ(RunHeadless(first).exitCode, 0);
        return line;
    }

    /// Rewrites the slot's game record through `change`, keeping its format version.
    void RewriteSave(const std::function<void(std::vector<std::uint8_t>&)>& change)
    {
        std::vector<std::uint8_t> payload, file;
        std::uint32_t version = 0;
        ASSERT_TRUE(SaveFileCodec::Decode(ResumeUnderChangedFloorProgramTestReadAll(Slot()), payload, version));
        change(payload);
        ASSERT_TRUE(SaveFileCodec::Encode(payload, 0x5a, version, file));
        WriteAll(Slot(), file);
    }

    std::filesystem::path Slot() const { return dir_.Path() / "000.sav"; }

    /// Continues from the title. Answers the resumed floor's line once it is in play (empty if
    /// it never is); `backAtTitle` tells whether the title came back after the run began.
    std::string Continue(bool& backAtTitle, std::uint32_t& flagsAtEnd)
    {
        std::string line;
        bool runSeen = false;
        std::uint64_t titleFrame = 0;
        backAtTitle = false;
        HeadlessRunRequest next = test::LockStepRun(options_, 60, 6000);
        // Past the opening and the title animation, then "continue" (the first choice with a
        // save); then the floor's prologue while a run is on.
        next.keysOfFrame = [&](std::uint64_t frame) {
            const bool press = frame % 20 < 2 && frame >= 20;
            return press && (frame <= 101 || (runSeen && !backAtTitle)) ? std::vector<int>{kResumeUnderChangedFloorProgramTestConfirm}
                                                                         : std::vector<int>{};
        };
        next.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
            flagsAtEnd = game.GetProgressData()->Flags;
            CDungeon* run = test::RunOf(game);
            runSeen = runSeen || run;
            if (runSeen && !backAtTitle &&
                std::dynamic_pointer_cast<CTitleScene>(game.GetSceneController()->GetTopScene())) {
                backAtTitle = true;
                titleFrame = frame;
            }
            if (backAtTitle && frame > titleFrame + 300)
                game.RequestClose(); // the title settled without a save
            if (run && line.empty() && test::FloorInPlay(*run)) {
                line = FloorLine(*run);
                game.RequestClose();
            }
        };
        EXPECT_EQ(RunHeadless(next).exitCode, 0);
        return line;
    }
};

TEST_F(ResumeUnderChangedFloorProgram, AFloorOfAnotherSizeComesBackFromTheMapInTheSave)
{
    const std::string saved = PlayToHomeFloor();
    ASSERT_FALSE(saved.empty()) << "the new game never reached the home floor";
    // The run now names the sample dungeon's first floor, 64x40 where the home floor is smaller.
    RewriteSave([](std::vector<std::uint8_t>& payload) {
        ASSERT_GE(payload.size(), GameProgressData::kStreamSize + 4);
        std::memcpy(payload.data() + GameProgressData::kStreamSize, &kResumeUnderChangedFloorProgramTestSampleDungeon, 4);
    });

    test::RecordedMessages().Take();
    bool backAtTitle = false;
    std::uint32_t flags = 0;
    const std::string resumed = Continue(backAtTitle, flags);
    const auto messages = test::RecordedMessages().Take();
    EXPECT_EQ(resumed, saved);
    EXPECT_FALSE(backAtTitle);
    EXPECT_FALSE(Told(messages, "セーブに失敗しました。"));
    EXPECT_FALSE(Told(messages, "セーブデータの読み込みに失敗しました。"));
}

TEST_F(ResumeUnderChangedFloorProgram, AFloorMapThatCannotBeReadBackIsReportedAndKeptAside)
{
    ASSERT_FALSE(PlayToHomeFloor().empty()) << "the new game never reached the home floor";
    // The map record loses its last bytes (the handle lists): everything before it still reads.
    RewriteSave([](std::vector<std::uint8_t>& payload) { payload.resize(payload.size() - 6); });
    const std::vector<std::uint8_t> kept = ResumeUnderChangedFloorProgramTestReadAll(Slot());

    test::RecordedMessages().Take();
    bool backAtTitle = false;
    std::uint32_t flags = 0;
    const std::string resumed = Continue(backAtTitle, flags);
    const auto messages = test::RecordedMessages().Take();
    EXPECT_TRUE(resumed.empty()) << "a floor was played: " << resumed;
    EXPECT_TRUE(backAtTitle) << "the run did not give way to the title";
    EXPECT_TRUE(Told(messages, "セーブデータの読み込みに失敗しました。")) << messages.size() << " messages";
    EXPECT_FALSE(Told(messages, "セーブに失敗しました。"));
    EXPECT_FALSE(std::filesystem::exists(Slot())) << "the unreadable save is still the slot";
    ASSERT_TRUE(std::filesystem::exists(dir_.Path() / "000.sav.broken-1"));
    EXPECT_EQ(ResumeUnderChangedFloorProgramTestReadAll(dir_.Path() / "000.sav.broken-1"), kept) << "the kept file is the unreadable one, unchanged";
    EXPECT_EQ(flags & GameProgressData::kFlagResumeFloor, 0u);
}

} // namespace
