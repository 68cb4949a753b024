// The sample story scene packed into the data file plays from start to end with the decide
// key alone: its messages, its choice, its portraits, its background transition and its movie
// (which cannot open without a render device, so the scene goes on past it).

#include "adventure/AdventurePlayer.h"
#include "app/CSceneFactory.h"
#include "app/ScriptManager.h"
#include "app/ScriptPackRunner.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/media/CBmpFont.h"
#include "support/FramePump.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace {

using Kavra::FileArchiver::KaArchiveManager;

TEST(AdventureSampleScene, TheProloguePlaysToItsEndWithTheDecideKey)
{
    // The same key code as kKeyDecide in the player fixture, which this test does not include.
    constexpr std::int32_t kDecideKey = 43;
    const auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() /
                      Kavra::FileArchiver::kDataArchiveName;
    // This is the shared archive that GetDataArchive hands out, not a local one, so it is closed
    // by hand at the end.
    KaArchiveManager& data = Kavra::FileArchiver::GetDataArchive();
    ASSERT_TRUE(data.OpenFromFile(path.string(), &Kavra::FileArchiver::kArchiveKeyByte));

    Kavra::Testing::FramePump pump;
    std::array<Kavra::FontLib::CBmpFont, 3> fonts;
    {
        KaArchiveManager bank;
        ASSERT_TRUE(OpenScriptPack(bank, "font.cat"));
        for (std::uint32_t i = 0; i < fonts.size(); ++i) {
            // The fonts are at the even entries of the bank: 0, 2 and 4.
            const auto bytes = Kavra::FileArchiver::ReadArchiveData(&bank, 2 * i);
            ASSERT_TRUE(bytes);
            fonts[i].SetRenderer(pump.GetRenderer());
            ASSERT_TRUE(fonts[i].Load(bytes.Data(), bytes.Size()));
        }
    }
    ScriptManager scripts;
    {
        // The inner block makes the player go away before the script manager is closed and the
        // fonts it was given are unloaded.
        AdventurePlayer player(pump);
        // The player is opened on the script manager before Init, as in the fixture. The voice
        // names go into the Lua state next, ahead of the common scripts.
        ASSERT_TRUE(player.Open(scripts, data, fonts.data()));
        ASSERT_TRUE(scripts.Init());
        AdventurePlayer::RegisterVoiceEnum(scripts.GetState());
        ASSERT_TRUE(scripts.LoadCommonScripts());
        player.Log().SetDefaultPitch(AdventurePlayer::kLogPitch);
        // The part refers to the player by reference, so no frame may be pumped once this block
        // ends.
        pump.Frame().AddPart("adventure", [&](float dt) { player.Update(dt); });
        ASSERT_TRUE(pump.Enter(CSceneFactory::kResult));

        CoroutineHandle* coroutine = scripts.CreateCoroutine();
        ASSERT_TRUE(player.StartScript(nullptr, coroutine, "prologue"));
        std::vector<std::int32_t> states;
        std::uint64_t frame = 0;
        EXPECT_TRUE(pump.RunUntil([&] {
            // Records a state only when it differs from the last one, so the list is the path
            // through the scene and not one item per frame.
            if (states.empty() || states.back() != player.GetState())
                states.push_back(player.GetState());
            ++frame;
            // Presses the key at counts 12, 24 and so on and lets it go two counts later. The ten
            // counts without it make each press a new one.
            if (frame % 12 == 0)
                pump.Keys().Hold(kDecideKey);
            else if (frame % 12 == 2)
                pump.Keys().Let(kDecideKey);
            return player.GetState() == AdvState::Open;
        }));
        scripts.ReleaseCoroutine(coroutine);
        // Passing through these states shows that the scene really played its parts and did not
        // just fall through to Open.
        for (std::int32_t state : {AdvState::Message, AdvState::Choice, AdvState::WaitAnim})
            EXPECT_NE(std::find(states.begin(), states.end(), state), states.end()) << state;
        EXPECT_GE(player.Log().GetCount(), 6) << "five messages and the answer";
        player.Close();
    }
    scripts.Close();
    for (auto& font : fonts)
        font.Unload();
    data.Close();
}

} // namespace
