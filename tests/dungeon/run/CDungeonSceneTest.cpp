/*
 * Enters and leaves the dungeon scene through a frame pump and checks who holds the dungeon
 * meanwhile. Entering makes the scene's dungeon the game's current one, and moving on to another
 * scene clears both. The scene kinds have to be registered with the factory first, or asking for
 * the dungeon ends the frame loop.
 */
#include "dungeon/run/CDungeonScene.h"

#include "dungeon/run/CDungeon.h"
#include "app/CSceneFactory.h"
#include "engine/input_system/KaVirtualKey.h"
#include "dungeon/run/GameSceneKinds.h"
#include "support/FramePump.h"
#include "support/TestDataArchive.h"

#include <gtest/gtest.h>

namespace {

constexpr int kUpArrow = 120; // game button 0 by default

TEST(CDungeonScene, OwnsTheCurrentDungeonUntilItExitsAndIgnoresTheKeyThatChoseIt)
{
    const TestDataArchive archive({{"dungeon00.spk", TestDataArchive::ScriptPack({"DungeonDesc = {}"})},
                                   {"adv_common.spk", TestDataArchive::ScriptPack({})},
                                   {"actor.spk", TestDataArchive::ScriptPack({"Status = {}"})}});
    Kavra::Testing::FramePump game;
    RegisterGameSceneKinds(game.Factory());
    game.Keys().Hold(kUpArrow);
    ASSERT_TRUE(game.Run(1));
    // The key must count as down before the scene changes, or its silence afterwards would prove
    // nothing.
    ASSERT_TRUE(game.GetVirtualKey()->IsDown(0));

    ASSERT_TRUE(game.Enter(CSceneFactory::kDungeon));
    auto scene = std::dynamic_pointer_cast<CDungeonScene>(game.GetSceneController()->GetTopScene());
    ASSERT_TRUE(scene && scene->GetDungeon());
    EXPECT_EQ(game.GetCurrentDungeon(), scene->GetDungeon());
    EXPECT_EQ(scene->GetDungeon()->GetServices(), &game);
    EXPECT_EQ(game.frameTimerResets, 1) << "loading time is no lateness";
    ASSERT_TRUE(game.Run(3));
    EXPECT_FALSE(game.GetVirtualKey()->IsDown(0)) << "held since before the dungeon, the key does not act in it";
    // One frame has to pass with the key up, so that holding it again is a new press.
    game.Keys().Let(kUpArrow);
    ASSERT_TRUE(game.Run(1));
    game.Keys().Hold(kUpArrow);
    ASSERT_TRUE(game.Run(1));
    EXPECT_TRUE(game.GetVirtualKey()->IsPressed(0)) << "pressed again, it does";

    ASSERT_TRUE(game.Enter(CSceneFactory::kResult));
    EXPECT_EQ(game.GetCurrentDungeon(), nullptr);
    // The local pointer keeps the scene object alive after its exit, so it can still be asked
    // here.
    EXPECT_EQ(scene->GetDungeon(), nullptr);
}

TEST(CDungeonScene, TheProgramFactoryMakesNoDungeonUntilTheGameRegistersIt)
{
    Kavra::Testing::FramePump game;
    game.GetSceneController()->RequestScene(CSceneFactory::kDungeon);
    EXPECT_FALSE(game.Step()) << "an unknown scene ends the frame loop";
}

} // namespace
