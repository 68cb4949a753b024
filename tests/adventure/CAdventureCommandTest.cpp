// The "AdvSys" script table and the stage operations it reaches, called from Lua.

#include "AdventurePlayerFixture.h"

#include "adventure/AdvTextureSlot.h"
#include "app/AdvVoiceNames.h"
#include "adventure/CAdventureCommand.h"
#include "engine/media/ScreenFade.h"

namespace {

using namespace AdventureTesting;

// Drives the script functions by running short Lua texts and reads the effects back from the
// player, the pump or a Lua global.
class AdvSysTest : public AdventurePlayerFixture {
protected:
    /// Runs Lua text and returns the global "r" as a number.
    double Eval(const std::string& lua)
    {
        // A text that fails is reported but does not stop the test. Since globals outlive a single
        // text, r may then still hold an earlier result.
        EXPECT_TRUE(Load(lua));
        return Global("r");
    }
};

TEST_F(AdvSysTest, EveryFunctionIsInTheTableAndThePlayerIsPublished)
{
    lua_State* L = scripts.GetState();
    lua_getfield(L, LUA_GLOBALSINDEX, "AdvSys");
    ASSERT_TRUE(lua_istable(L, -1));
    const char* const* names = CAdventureCommand::FunctionNames();
    int count = 0;
    for (int i = 0; i < CAdventureCommand::kFunctionCount; ++i) {
        lua_getfield(L, -1, names[i]);
        EXPECT_TRUE(lua_iscfunction(L, -1)) << names[i];
        lua_pop(L, 1);
    }
    lua_pushnil(L);
    // lua_next replaces the key with the next key and value. Popping only the value leaves the key
    // for the next round, and the last call removes the key itself, so just the table is left to
    // pop.
    while (lua_next(L, -2)) {
        ++count;
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    // The loop above finds every listed name in the table, and this total shows that the table
    // holds nothing besides the 94 functions.
    EXPECT_EQ(count, 94);
    for (const char* name : {"regist_portrait", "image_cellanimstop", "play_movie", "bgm_playing", "ask"})
        EXPECT_TRUE(std::find_if(names, names + 94, [&](const char* n) { return std::string(n) == name; }) !=
                    names + 94)
            << name;
    lua_getfield(L, LUA_GLOBALSINDEX, "AdventureCommand");
    // Light userdata is a bare pointer, so Lua neither owns nor frees what it points to.
    EXPECT_TRUE(lua_islightuserdata(L, -1));
    lua_pop(L, 1);
}

TEST_F(AdvSysTest, RegisteredImagesAreNumberedInOrderAndIdsPastTheEntriesAreRefused)
{
    EXPECT_EQ(Eval("r = AdvSys.regist_image(0, 0, 0, 64, 64, false)"), 0);
    EXPECT_EQ(Eval("r = AdvSys.regist_image(1, 0, 0, 64, 64, true)"), 1);
    EXPECT_EQ(Eval("r = AdvSys.regist_image(105, 0, 0, 64, 64, false)"), 2);
    // Id 105 is the last one accepted. The refused call uses up no number, so the next image gets
    // 3 and not 4.
    EXPECT_EQ(Eval("r = AdvSys.regist_image(106, 0, 0, 64, 64, false)"), -1);
    EXPECT_EQ(Eval("r = AdvSys.regist_image(2, 0, 0, 64, 64, false)"), 3) << "the pool count before the call";
    // The last argument of regist_image puts the image below the portraits, by way of its starting
    // priority.
    EXPECT_EQ(player.Image(1)->priority, CAdvImage::kBelowPortraits);
    ASSERT_TRUE(Load("AdvSys.image_position(9, 5, 5)")) << "a handle past the pool does nothing";
}

TEST_F(AdvSysTest, PortraitsTakeTheFourSlotsInTurn)
{
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(Eval("r = AdvSys.regist_portrait(" + std::to_string(slot) + ", 0, 0, 0)"), slot);
    EXPECT_EQ(Eval("r = AdvSys.regist_portrait(4, 0, 0, 0)"), -1) << "every slot taken";
    ASSERT_TRUE(Load("AdvSys.release_portrait(2)"));
    // Slot 2 has just been released, so this refusal comes from the character number and not from
    // a lack of slots.
    EXPECT_EQ(Eval("r = AdvSys.regist_portrait(21, 0, 0, 0)"), -1) << "no such character";
    EXPECT_EQ(Eval("r = AdvSys.regist_portrait(-5, 0, 0, 0)"), -5) << "a negative character comes back";
    EXPECT_EQ(Eval("r = AdvSys.regist_portrait(5, 0, 0, 0)"), 2) << "the released slot is free again";
    // select('#') counts the returned values: a slot outside 0 to 3 gives none at all, not even
    // nil.
    EXPECT_EQ(Eval("r = select('#', AdvSys.portrait_getscale(4))"), 0);
    EXPECT_EQ(Eval("r = AdvSys.portrait_getposition(4)"), 0);
}

TEST_F(AdvSysTest, AskKeepsTheFirstFourAnswers)
{
    ASSERT_TRUE(Load("AdvSys.ask('Pick', nil, 0, 'a', 'b', 'c', 'd', 'e', 'f')"));
    EXPECT_EQ(player.Choices().count, 4);
    EXPECT_EQ(player.Choices().answers[3], "d");
    ASSERT_TRUE(Load("AdvSys.msg(nil, 'x', 0)"));
    EXPECT_EQ(player.Log().GetCount(), 1) << "a message without text adds nothing";
    EXPECT_TRUE(player.DelayedSounds().empty()) << "voice 0 is none";
}

// The top bit, 0x8000, says whether the image lies below the portraits and survives a change of
// priority. The other 15 bits take the script's number: 3 on a below image becomes 0x8003. Numbers
// out of range become 0x7FFF, and that includes negative ones, so -5 gives the highest value and
// not 0.
TEST_F(AdvSysTest, ImagePriorityKeepsTheBelowBitAndLimitsTheRest)
{
    ASSERT_TRUE(Load("AdvSys.regist_image(0, 0, 0, 8, 8, false); AdvSys.regist_image(1, 0, 0, 8, 8, true)"));
    struct Case {
        // The priority is text because it is pasted into the Lua call.
        int handle;
        const char* priority;
        std::uint16_t stored;
    };
    for (const Case& c : {Case{0, "-5", 0x7FFF}, Case{1, "-5", 0xFFFF}, Case{1, "0x9000", 0xFFFF},
                          Case{0, "10", 10}, Case{1, "3", 0x8003}}) {
        ASSERT_TRUE(Load("AdvSys.image_priority(" + std::to_string(c.handle) + ", " + c.priority + ")"));
        EXPECT_EQ(player.Image(c.handle)->priority, c.stored) << c.handle << " " << c.priority;
    }
    // Setting a priority marks the draw order as out of date.
    EXPECT_TRUE(player.GetFlags() & AdventurePlayer::ImagesUnsorted);
}

TEST_F(AdvSysTest, SpeakerFocusAndPortraitOrder)
{
    // The scene yields at once and so stays unfinished while the calls below act on it from
    // outside.
    ASSERT_TRUE(Load("function scene() coroutine.yield() end"));
    ASSERT_TRUE(Start("scene"));
    // Turns the order list of portraits into slot numbers, from the back to the front.
    auto order = [&] {
        std::vector<int> slots;
        for (int i = 0; i < 4; ++i)
            slots.push_back(player.SlotOf(player.PortraitOrder()[i]));
        return slots;
    };
    // The focused portrait moves to the end of the order, in front of the others, which are dimmed
    // to half brightness.
    ASSERT_TRUE(Load("AdvSys.portrait_focus(2)"));
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 3, 2}));
    EXPECT_FLOAT_EQ(player.Portrait(2).color[0], 1.0f);
    EXPECT_FLOAT_EQ(player.Portrait(0).color[0], 0.5f);
    ASSERT_TRUE(Load("AdvSys.portrait_focus(-1)"));
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 3, 2})) << "unfocusing keeps the order";
    EXPECT_FLOAT_EQ(player.Portrait(0).color[0], 1.0f);
    // The argument is a slot number, not a position: slot 3 stands at position 2 and moves to the
    // start. Position 3 holds slot 2, which would have given 2, 0, 1, 3.
    ASSERT_TRUE(Load("AdvSys.portrait_btmmost(3)"));
    EXPECT_EQ(order(), (std::vector<int>{3, 0, 1, 2})) << "the slot at position 2 goes to the back";
}

TEST_F(AdvSysTest, BackgroundIdsAndWholeScreenFades)
{
    ASSERT_TRUE(Load("AdvSys.regist_background(3)"));
    EXPECT_NE(player.Background().texture, nullptr);
    EXPECT_TRUE(player.Background().flags & CAdvImage::Visible);
    // A refused id leaves the present background in place, while -1 below takes it away.
    ASSERT_TRUE(Load("AdvSys.regist_background(30)"));
    EXPECT_EQ(player.Background().texture->entry, 3) << "30 is past the backgrounds";
    ASSERT_TRUE(Load("AdvSys.regist_background(-1)"));
    EXPECT_EQ(player.Background().texture, nullptr);
    // With these zeros the screen is covered within the call, without any frame being run.
    ASSERT_TRUE(Load("AdvSys.fadeout(0, 0, 0, 0, false)"));
    EXPECT_EQ(pump.GetScreenFade().state, Kavra::ScreenFade::Covered);
    EXPECT_FLOAT_EQ(pump.GetScreenFade().color[3], 1.0f);
    ASSERT_TRUE(Load("AdvSys.transition_filter(0, 0.1, 1, 1, 1)"));
    EXPECT_EQ(player.OwnFade().state, Kavra::ScreenFade::FadingOut) << "without the post effect a plain fade";
}

TEST(AdvVoiceNames, NamesFollowTheVoiceBank)
{
    // The position in the list is the voice id, and 0 is kept for no voice. The first bank
    // therefore starts at 1, and its number 019 has the id 20.
    const auto& names = AdvVoiceNames::All();
    ASSERT_EQ(names.size(), 3486u);
    EXPECT_EQ(names[0], "None");
    EXPECT_EQ(names[1], "Reimu_voice_01_B_000");
    EXPECT_EQ(names[20], "Reimu_voice_01_B_019");
    EXPECT_EQ(names[2715], "Sanae_voice_System_000");
    EXPECT_EQ(names[3481], "Config_voice_00");
    EXPECT_EQ(names[3485], "Config_voice_04");
    // The lookup by name answers the same ids, and -1 for a name the bank does not hold.
    EXPECT_EQ(AdvVoiceNames::IdOf("Sanae_voice_System_000"), 2715);
    EXPECT_EQ(AdvVoiceNames::IdOf("None"), 0);
    EXPECT_EQ(AdvVoiceNames::IdOf("Config_voice_05"), -1);
}

TEST_F(AdvSysTest, TheVoiceTableIsPublished)
{
    AdventurePlayer::RegisterVoiceEnum(scripts.GetState());
    // MaxVoice is the number of names including "None", one more than the last id, 3485.
    EXPECT_EQ(Eval("r = voice.MaxVoice"), 3486);
    EXPECT_EQ(Eval("r = voice.Sanae_voice_System_000"), 2715);
}

} // namespace
