// The real program, headless, twice in one folder: the first start begins a new game and
// leaves once the home floor (saved as it starts) is in play; the save is then cut short, and
// the next start's title tells the player the save could not be read, keeps the damaged file
// aside under another name and goes on without a save to continue.

#include "app/AppProgramFixture.h"
#include "app/GameProgressData.h"
#include "app/HeadlessRun.h"
#include "app/KaSceneController.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/CDungeonScene.h"
#include "dungeon/run/GameSceneKinds.h"
#include "engine/thread/WorkerThreadPool.h"
#include "items/ItemLibrary.h"
#include "platform/TextEncoding.h"
#include "support/ProgramRun.h"
#include "support/RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int kDamagedSaveProgramTestConfirm = 43;

std::vector<char> DamagedSaveProgramTestReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using DamagedSaveProgram = AppProgramFixture;

TEST_F(DamagedSaveProgram, ATruncatedSaveIsReportedOnTheTitleAndKeptAside)
{
    InstallItemLibrary(); // as the program's entry does
    bool playing = false;
    HeadlessRunRequest first = test::LockStepRun(options_, 60, 60000);
    // Past the opening and the title animation, then "new game", then the home floor's prologue.
    first.keysOfFrame = [](std::uint64_t frame) {
        return frame >= 20 && frame % 20 < 2 ? std::vector<int>{kDamagedSaveProgramTestConfirm} : std::vector<int>{};
    };
    first.frameHook = [&](CGameManager& game, std::uint64_t, bool) {
        CDungeon* run = test::RunOf(game);
        if (!playing && run && run->GetState() == CDungeon::kFloorPlay) {
            playing = true;
            WorkerThreadPool::WaitIdle(); // the floor start's save is written
            game.RequestClose();
        }
    };
    ASSERT_EQ(RunHeadless(first).exitCode, 0);
    ASSERT_TRUE(playing) << "the new game never reached the home floor";
    const std::filesystem::path slot = dir_.Path() / "000.sav";
    ASSERT_TRUE(std::filesystem::exists(slot));
    std::vector<char> bytes = DamagedSaveProgramTestReadAll(slot);
    ASSERT_GT(bytes.size(), 64u);
    bytes.resize(bytes.size() / 2);
    std::ofstream(slot, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    test::RecordedMessages().Take();
    std::uint32_t flagsAtEnd = 0;
    HeadlessRunRequest next = first;
    next.frames = 200; // the title loads the slot as it opens
    next.keysOfFrame = [](std::uint64_t) { return std::vector<int>{}; };
    next.frameHook = [&](CGameManager& game, std::uint64_t, bool) {
        flagsAtEnd = game.GetProgressData()->Flags;
    };
    ASSERT_EQ(RunHeadless(next).exitCode, 0);
    const auto messages = test::RecordedMessages().Take();
    const std::string told = platform::Cp932ToUtf8("セーブデータの読み込みに失敗しました。");
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&](const auto& message) { return message.text == told; }))
        << messages.size() << " messages";
    EXPECT_FALSE(std::filesystem::exists(slot)) << "the damaged save is still the slot";
    const std::filesystem::path aside = dir_.Path() / "000.sav.broken-1";
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(DamagedSaveProgramTestReadAll(aside), bytes) << "the kept file is the damaged one, unchanged";
    EXPECT_EQ(flagsAtEnd & GameProgressData::kFlagResumeFloor, 0u);
}

} // namespace
