// The real program, headless, played by the scripted player from the title into the sample
// dungeon, whose first floor is here a hall with an omikuji card lying by the start: the
// player picks it up, declares it through the item screen as a person would, and the card's
// scene plays over the floor. A frame of the scene is kept as "fortune.png" beside the test.

#include "app/AppProgramFixture.h"
#include "app/GameProgressData.h"
#include "app/HeadlessRun.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/DungeonFloorView.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "items/ItemLibrary.h"
#include "platform/picture/PictureCodec.h"
#include "support/DataFileEntries.h"
#include "support/ProgramRun.h"
#include "support/ScriptedPlayer.h"
#include "support/TestOutputs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kCardProgramSampleDungeon = 0;
/// The dimmed backdrop the omikuji's scene lays over the floor first.
constexpr std::int32_t kFortuneBackdrop = 276;
/// The use command of the item screen.
constexpr std::int32_t kCardProgramUse = 4;

const std::string kFortuneHall = test::StairsHall("  Dungeon.create_item(eItemCategory.Card, 36, 0, 4, 3)\n");

class CardProgram : public AppProgramFixture {
protected:
    /// Points the program at a copy of the built data file whose first floor is the card hall.
    void UseCardHall()
    {
        const std::string copy = dir_.File("morvandel4.dat");
        ASSERT_TRUE(test::WriteSampleWithHalls(options_.dataFile, {kFortuneHall}, copy));
        options_.dataFile = copy;
    }
};

/// Whether one of the floor's effects shows the picture.
bool Showing(CDungeon& run, std::int32_t effectId)
{
    for (IGameObj* object = run.GetObjects()->First(kGameObjEffect); object; object = CGameObjManager::Next(object)) {
        const auto* effect = dynamic_cast<const CEffect*>(object);
        if (effect && effect->GetEffectId() == effectId && effect->visible)
            return true;
    }
    return false;
}

TEST_F(CardProgram, TheScriptedPlayerPicksUpTheOmikujiAndDeclaresItsScene)
{
    UseCardHall();
    InstallItemLibrary(); // as the program's entry does
    ScriptedPlayer player;
    std::vector<int> keys;
    bool sceneSeen = false, kept = false;
    std::uint64_t sceneFrame = 0;
    HeadlessRunRequest request = test::LockStepRun(options_, 20, 40000);
    request.keysOfFrame = [&](std::uint64_t) { return keys; };
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool drawn) {
        CDungeon* run = test::RunOf(game);
        std::optional<DungeonFloorView> view;
        if (run && run->GetMap() && run->GetTurns())
            view.emplace(*run);
        keys = player.NextKeys(view ? &*view : nullptr);
        if (!view || game.GetProgressData()->RunState.DungeonId != kCardProgramSampleDungeon)
            return;
        if (view->FloorNumber() > 1 || (kept && player.ItemCommands(kCardProgramUse) > 0)) {
            game.RequestClose();
            return;
        }
        if (!sceneFrame && Showing(*run, kFortuneBackdrop)) {
            sceneSeen = true;
            sceneFrame = frame;
        }
        // Nearly two seconds in, the tier's line shows under the fireworks.
        if (sceneFrame && !kept && drawn && frame >= sceneFrame + 110) {
            platform::picture::Picture picture;
            kept = test::ReadProgramFrame(game, picture) &&
                   platform::picture::SavePictureFile(picture, test::TestOutputPath("fortune.png"),
                                                     platform::picture::ImageFileFormat::Png);
        }
    };
    const HeadlessRunResult result = RunHeadless(request);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(player.ItemCommands(kCardProgramUse), 1) << "the card was never declared";
    EXPECT_TRUE(sceneSeen) << "the omikuji's scene never showed";
    EXPECT_TRUE(kept) << "no frame of the scene was kept";
}

} // namespace
