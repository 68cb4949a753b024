// The story player driven by scripted keys through the frame pump: scene start, paging,
// fast-forward, auto mode with the voice wait, choices, skip and the settings overlay.

#include "AdventurePlayerFixture.h"

#include "app/GameSetting.h"
#include "engine/media/ScreenFade.h"

#include <filesystem>

#include <unistd.h>

namespace {

using namespace AdventureTesting;
using AS = AdvState;

// A message of about three window lines of 16 px letters.
const std::string kThreePages = std::string(150, 'a');

// A scene counts as started only when it yields at least once. This function returns at its first
// resume, so StartScript gives false, the state stays Open and the picture is left fading in
// instead of staying dark.
TEST_F(AdventurePlayerFixture, ASceneThatReturnsWithoutYieldingDoesNotStartAndTheScreenFadesIn)
{
    ASSERT_TRUE(Load("function scene() AdvSys.regist_background(1) end"));
    EXPECT_FALSE(Start("scene"));
    EXPECT_EQ(player.GetState(), AS::Open);
    EXPECT_EQ(pump.GetScreenFade().state, Kavra::ScreenFade::FadingIn);
    EXPECT_FALSE(player.StartScript(nullptr, coroutine, nullptr)) << "no name";
    ASSERT_TRUE(Load("function broken() error('no') end"));
    // The null name above and this Lua error take the same way out as the scene that returned at
    // once: a false result and the state still Open.
    EXPECT_FALSE(player.StartScript(nullptr, coroutine, "broken")) << "a failing scene ends quietly";
    EXPECT_EQ(player.GetState(), AS::Open);
}

// The text is 150 letters of 16 px, 2400 px in all. Three log lines mean that a line holds from 50
// to 74 letters, so a change of the pitch or of the font width can break the count below.
TEST_F(AdventurePlayerFixture, AThreePageMessageNeedsThreeResumesBeforeTheScriptGoesOn)
{
    ASSERT_TRUE(Load("function scene() AdvSys.msg('" + kThreePages +
                     "', nil, 0); coroutine.yield(); after = 1; coroutine.yield() end"));
    ASSERT_TRUE(Start("scene"));
    ASSERT_EQ(player.pagesLeft, 3) << "the text should take three lines of the log";
    player.Window().textSpeed = MessageWindow::kInstantSpeed;
    ASSERT_TRUE(RunToState(AS::Message));
    pump.Run(15); // the window opens
    // One tap turns one page, although it holds the key for two frames. The script resumes only
    // when the last page is passed: pagesLeft goes 3, 2, 1, and the third tap sets the global.
    Tap(kKeyDecide);
    EXPECT_EQ(player.pagesLeft, 2);
    // The global has not been assigned yet. lua_tonumber turns nil into 0, so 0 here means that
    // the script has not passed its first yield.
    EXPECT_EQ(Global("after"), 0);
    Tap(kKeyDecide);
    EXPECT_EQ(player.pagesLeft, 1);
    EXPECT_EQ(Global("after"), 0);
    Tap(kKeyDecide);
    EXPECT_EQ(Global("after"), 1);
}

TEST_F(AdventurePlayerFixture, HoldingFastForwardPagesEveryTenthOfASecondWithoutVoices)
{
    // count is set between msg and yield, so it changes in the frame that resumes the script, and
    // a change of count marks a new page. Forty lines are far more than the loop below can use up.
    ASSERT_TRUE(Load("count = 0\n"
                     "function scene() for i = 1, 40 do AdvSys.msg('line ' .. i, 'Ann', 2); count = i; "
                     "coroutine.yield() end end"));
    ASSERT_TRUE(Start("scene"));
    ASSERT_TRUE(RunToState(AS::Message));
    pump.Run(15);
    const std::size_t sourcesBefore = device.created.size();
    pump.Keys().Hold(kKeyFastForward);
    std::vector<std::uint64_t> pages;
    double last = Global("count");
    // With a page every 6 frames, 70 frames give about 11 pages, which leaves room for the minimum
    // of ten checked below.
    for (int frame = 0; frame < 70; ++frame) {
        pump.Run(1);
        if (Global("count") != last) {
            last = Global("count");
            pages.push_back(pump.GetFrameNumber());
        }
    }
    pump.Keys().Let(kKeyFastForward);
    ASSERT_GE(pages.size(), 10u);
    // Only the gaps between pages are compared, since the first page may come at another distance
    // from the key press. 6 frames are 0.1 s at the pump's default 60 frames a second.
    for (std::size_t i = 1; i < pages.size(); ++i)
        EXPECT_EQ(pages[i] - pages[i - 1], 6u) << "a page every 0.1 s";
    EXPECT_TRUE(player.DelayedSounds().empty());
    EXPECT_LE(device.created.size(), sourcesBefore + 1) << "no voices for the pages passed over";
}

TEST_F(AdventurePlayerFixture, AStoryLineNamingAVoicePlaysExactlyThatClipOfTheBank)
{
    AdventurePlayer::RegisterVoiceEnum(scripts.GetState());
    // The second resume asks for a named clip and for voice.None in one go, so a source count that
    // rises by just one shows that None made no sound.
    ASSERT_TRUE(Load("function scene() AdvSys.msg('hello', 'Ann', voice.Reimu_voice_01_B_004); coroutine.yield(); "
                     "AdvSys.voice_play(voice.Reimu_voice_01_B_010, 0); AdvSys.voice_play(voice.None, 0); "
                     "coroutine.yield() end"));
    ASSERT_TRUE(Start("scene"));
    ASSERT_TRUE(RunToState(AS::Message));
    pump.Run(15);
    // The count is asserted before the index is used, and it also shows that the line made a
    // single source.
    ASSERT_EQ(device.created.size(), 1u);
    EXPECT_EQ(device.created[0]->head, 5) << "the bank entry the name stands for, not the one before it";
    player.Window().textSpeed = MessageWindow::kInstantSpeed;
    pump.Run(5);
    Tap(kKeyDecide);
    pump.Run(15);
    ASSERT_EQ(device.created.size(), 2u) << "voice.None plays nothing";
    EXPECT_EQ(device.created[1]->head, 11);
}

// The wait has two parts: auto mode holds the page while the clip's source is playing, and then
// counts half a second before it resumes the script.
TEST_F(AdventurePlayerFixture, AutoModeWaitsForTheVoiceThenHalfASecond)
{
    ASSERT_TRUE(Load("function scene() AdvSys.msg('hello', 'Ann', 1); coroutine.yield(); after = 1; "
                     "coroutine.yield() end"));
    ASSERT_TRUE(Start("scene"));
    ASSERT_TRUE(RunToState(AS::Message));
    player.Window().textSpeed = MessageWindow::kInstantSpeed;
    pump.Run(15);
    ASSERT_FALSE(device.created.empty()) << "the voice plays";
    Tap(kKeyAuto);
    ASSERT_TRUE(player.GetFlags() & AdventurePlayer::AutoMode);
    // 120 frames are two seconds, four times the half second, so a timer that ignored the voice
    // would have resumed the script by now.
    pump.Run(120);
    EXPECT_EQ(Global("after"), 0) << "the voice is still playing";
    // Clearing the flag by hand ends the clip at a known frame, and the count below starts from
    // it. Half a second is 30 frames, and up to three more are allowed for the steps around it.
    device.created.back()->playing = false;
    int frames = 0;
    while (Global("after") == 0 && frames < 120) {
        pump.Run(1);
        ++frames;
    }
    EXPECT_EQ(Global("after"), 1);
    EXPECT_GE(frames, 30) << "half a second after the voice";
    EXPECT_LE(frames, 33);
}

// No key ends an unskippable wait: one past a minute (here without end) waits a minute and is
// said with its place and function; a skippable wait keeps its length.
TEST_F(AdventurePlayerFixture, AnUnskippableWaitPastAMinuteWaitsAMinute)
{
    ASSERT_TRUE(Load("function scene() AdvSys.wait(1e30, true); coroutine.yield(); after = 1; AdvSys.wait(90);"
                     " coroutine.yield(); after = 2; coroutine.yield() end"));
    player.SetScriptPlace("waits.spk chunk 1, floor 2");
    // Half-second frames keep the long waits short to run: 60 s take 120 frames, and the skippable
    // 90 s take 180.
    pump.SetFrameSeconds(0.5f);
    // Start runs the scene up to its first yield, so the wait is requested and the warning printed
    // inside that call. The capture has to begin before it.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Start("scene"));
    EXPECT_EQ(player.GetState(), AS::Wait);
    pump.Run(118); // 59 s
    EXPECT_EQ(Global("after"), 0);
    // 118 + 3 = 121 frames are 60.5 s, just past the limit.
    pump.Run(3);
    EXPECT_EQ(Global("after"), 1) << "the wait ended at 60 s";
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "Warning: waits.spk chunk 1, floor 2, function scene: an unskippable wait of 1e+30 seconds waits 60"),
              std::string::npos);
    // 90 s is longer than the minute on purpose: after 65 s a capped wait would be over. The 52
    // frames that follow bring the total to 182, just past the 180 needed.
    pump.Run(130); // 65 s more
    EXPECT_EQ(Global("after"), 1) << "a skippable wait is not cut";
    pump.Run(52);
    EXPECT_EQ(Global("after"), 2);
}

// A story's unskippable waits share one minute: a wait past what is left waits only that, later
// ones nothing (said once); a wait of no length gives nothing back; the next story has its own.
TEST_F(AdventurePlayerFixture, TheUnskippableWaitsOfOneStoryLastAMinuteInAll)
{
    // The waits of -1e9 and of 0/0, which is NaN, come first: if either changed the time left, the
    // 40 s and 20 s measured later would be wrong. In the loop, the four waits of 40 s then get
    // 40, 20, 0 and 0 seconds.
    ASSERT_TRUE(Load("function scene() AdvSys.wait(-1e9, true) coroutine.yield() AdvSys.wait(0/0, true) "
                     "coroutine.yield() for i = 1, 4 do after = i AdvSys.wait(40, true) coroutine.yield() end "
                     "after = 5 end "
                     "function next() AdvSys.wait(30, true) coroutine.yield() after = 6 end"));
    player.SetScriptPlace("waits.spk chunk 1, floor 2");
    pump.SetFrameSeconds(0.5f);
    // Counts the frames until the global reaches the value. Each call goes on from where the last
    // one stopped, so the results are the lengths of successive waits; the limit of 1000 frames
    // ends the loop if the script is stuck.
    const auto framesUntil = [&](double value) {
        int frames = 0;
        while (Global("after") < value && frames < 1000) {
            pump.Run(1);
            ++frames;
        }
        return frames;
    };
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Start("scene"));
    EXPECT_LE(framesUntil(1), 4) << "a wait of no length waits nothing";
    EXPECT_NEAR(framesUntil(2), 80, 2) << "40 s";
    EXPECT_NEAR(framesUntil(3), 40, 2) << "the 20 s left of the minute";
    // This spans the third and fourth waits of the loop, both of which find the minute used up.
    EXPECT_LE(framesUntil(5), 6) << "nothing once the minute is spent";
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string cut = "Warning: waits.spk chunk 1, floor 2, function scene: the story's unskippable waits pass "
                            "60 seconds in all: the rest are not waited";
    EXPECT_NE(said.find(cut), std::string::npos) << said;
    // The first and the last occurrence are at the same place, so the text appears once, although
    // two waits came after the minute was spent.
    EXPECT_EQ(said.find(cut), said.rfind(cut)) << "said once";

    ASSERT_TRUE(RunToState(AS::Open));
    // Start overwrites the handle and TearDown releases just the one it finds there, so the first
    // story's coroutine has to be released here, once the player is back in Open.
    scripts.ReleaseCoroutine(coroutine);
    coroutine = nullptr;
    ASSERT_TRUE(Start("next"));
    // 30 s are 60 frames. If the spent minute carried over from the first story, this wait would
    // end at once.
    EXPECT_NEAR(framesUntil(6), 60, 2) << "a new story waits its own 30 s";
}

TEST_F(AdventurePlayerFixture, AChoiceOfFourWrapsDecidesAfterItsFlashAndTheScriptReadsTheIndex)
{
    // picked starts at -1 because 0 is a valid answer index; the loop below can then tell "not
    // answered yet" from the first answer.
    ASSERT_TRUE(Load("picked = -1\n"
                     "function scene() AdvSys.ask('Which?', nil, 0, 'one', 'two', 'three', 'four'); "
                     "coroutine.yield(); picked = AdvSys.answer(); coroutine.yield() end"));
    ASSERT_TRUE(Start("scene"));
    player.Window().textSpeed = MessageWindow::kInstantSpeed;
    ASSERT_TRUE(RunToState(AS::Choice));
    pump.Run(15);
    Tap(kKeyUp);
    EXPECT_EQ(player.Choices().cursor, 3) << "up on the first answer selects the last";
    Tap(kKeyDown);
    EXPECT_EQ(player.Choices().cursor, 0) << "down on the last selects the first";
    Tap(kKeyUp);
    // The key is held for a single frame instead of tapped, so the count below starts right at the
    // decision. 0.9 s are 54 frames.
    pump.Keys().Hold(kKeyDecide);
    pump.Run(1);
    pump.Keys().Let(kKeyDecide);
    ASSERT_TRUE(player.Choices().flags & ChoiceBox::Decided);
    int frames = 0;
    while (Global("picked") < 0 && frames < 120) {
        pump.Run(1);
        ++frames;
    }
    EXPECT_EQ(Global("picked"), 3);
    EXPECT_GE(frames, 53) << "the decision flashes for 0.9 s";
    EXPECT_LE(frames, 56);
    const RichTextLine* answer = player.Log().GetLine(0);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->nameWidth, 0) << "the answer is logged without a name";
    EXPECT_EQ(answer->textLength, 4) << "and without brackets";
}

TEST_F(AdventurePlayerFixture, SkipFadesOutInAThirdOfASecondAndEndsTheScene)
{
    // The second message is never reached: the skip ends the scene while the coroutine is still
    // waiting at its first yield.
    ASSERT_TRUE(Load("function scene() AdvSys.msg('hello', nil, 0); coroutine.yield(); "
                     "AdvSys.msg('more', nil, 0); coroutine.yield() end"));
    ASSERT_TRUE(Start("scene"));
    ASSERT_TRUE(RunToState(AS::Message));
    pump.Run(15);
    Tap(kKeySkip);
    ASSERT_EQ(player.GetState(), AS::SkipConfirm);
    pump.Keys().Hold(kKeyDecide);
    pump.Run(1);
    pump.Keys().Let(kKeyDecide);
    ASSERT_EQ(player.GetState(), AS::End);
    EXPECT_EQ(pump.GetScreenFade().state, Kavra::ScreenFade::FadingOut);
    EXPECT_FLOAT_EQ(pump.GetScreenFade().duration, 0.3f);
    int frames = 0;
    // The state stays End while the picture fades out; 0.3 s are 18 frames. On reaching Open the
    // fade turns round.
    while (player.GetState() != AS::Open && frames < 60) {
        pump.Run(1);
        ++frames;
    }
    EXPECT_EQ(player.GetState(), AS::Open);
    EXPECT_NEAR(frames, 18, 2);
    EXPECT_EQ(pump.GetScreenFade().state, Kavra::ScreenFade::FadingIn);
    EXPECT_FLOAT_EQ(pump.GetScreenFade().duration, 0.3f) << "the scene fades back in over 0.3 s";
}

TEST_F(AdventurePlayerFixture, TheSettingsOverlayStepsVolumesByTenAndWritesTheFileOnlyWhenClosed)
{
    // The process id in the name keeps test runs side by side apart, and the file is removed first
    // because the test relies on its absence.
    const auto file = std::filesystem::temp_directory_path() / ("adv_settings_" + std::to_string(::getpid()) + ".ini");
    std::filesystem::remove(file);
    GameSetting& setting = pump.GetSetting();
    setting.SetPath(file.string());
    ASSERT_TRUE(Load("function scene() AdvSys.msg('hello', nil, 0); coroutine.yield() end"));
    ASSERT_TRUE(Start("scene"));
    ASSERT_TRUE(RunToState(AS::Message));
    pump.Run(15);
    Tap(kKeySettings);
    ASSERT_EQ(player.GetState(), AS::Settings);
    Tap(kKeyDown);
    ASSERT_EQ(player.Overlay().row, 1);
    struct Step {
        std::int32_t from;
        std::int32_t key;
        std::int32_t to;
    };
    // Each step sets the volume directly and taps once, so the cases do not depend on each other.
    // 95 + 10 stops at 100, 5 - 10 stops at 0, and both limits hold when pressed again.
    for (const Step& step : {Step{95, kKeyRight, 100}, Step{100, kKeyRight, 100}, Step{5, kKeyLeft, 0},
                             Step{0, kKeyLeft, 0}, Step{40, kKeyLeft, 30}, Step{40, kKeyRight, 50}}) {
        setting.BGMVolume = step.from;
        Tap(step.key);
        EXPECT_EQ(setting.BGMVolume, step.to) << step.from;
    }
    // The last step left the setting at 50, and the sound manager already follows it as 0.5 while
    // the overlay is still open.
    EXPECT_FLOAT_EQ(sound.GetBGMVolume(), 0.5f);
    Tap(kKeyUp);
    ASSERT_EQ(player.Overlay().row, 0);
    Tap(kKeyRight);
    EXPECT_TRUE(setting.Fullscreen);
    EXPECT_EQ(pump.deviceResetRequests, 1) << "full screen asks for a device reset";
    Tap(kKeyRight);
    EXPECT_EQ(pump.deviceResetRequests, 1) << "already full screen";
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written while the overlay is open";
    Tap(kKeyCancel);
    EXPECT_EQ(player.GetState(), AS::Message);
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
}

TEST_F(AdventurePlayerFixture, TheBacklogOpensOnThePageShownAndReplaysAVoiceOnDecide)
{
    // Only the first message names a voice; the other two pass 0. The replay further down can thus
    // come only from the oldest line.
    ASSERT_TRUE(Load("function scene() AdvSys.msg('first', 'Ann', 2); coroutine.yield(); "
                     "AdvSys.msg('second', nil, 0); coroutine.yield(); AdvSys.msg('third', nil, 0); "
                     "coroutine.yield() end"));
    ASSERT_TRUE(Start("scene"));
    player.Window().textSpeed = MessageWindow::kInstantSpeed;
    ASSERT_TRUE(RunToState(AS::Message));
    pump.Run(15);
    Tap(kKeyDecide);
    Tap(kKeyDecide);
    ASSERT_EQ(player.Log().GetCount(), 3);
    Tap(kKeyBacklog);
    ASSERT_EQ(player.GetState(), AS::Backlog);
    EXPECT_EQ(player.BacklogPanel().cursor, 0) << "on the page being shown";
    Tap(kKeyUp);
    Tap(kKeyUp);
    // The cursor counts back from the newest line: 0 is "third" and 2 is "first".
    EXPECT_EQ(player.BacklogPanel().cursor, 2);
    Tap(kKeyUp);
    EXPECT_EQ(player.BacklogPanel().cursor, 2) << "not past the oldest line";
    EXPECT_EQ(player.BacklogPanel().firstVisible, 0) << "three lines stay in view";
    // Taken after the first playback, so the comparison below counts the replay alone.
    const std::size_t sources = device.created.size();
    Tap(kKeyDecide);
    ASSERT_EQ(device.created.size(), sources + 1) << "the first line's voice plays again";
    Tap(kKeyCancel);
    EXPECT_EQ(player.GetState(), AS::Message);
}

TEST(AdvSettingsOverlay, VolumeStepsStayWithinZeroToAHundred)
{
    EXPECT_EQ(StepVolumeValue(5, -1), 0);
    // 11 becomes 1, not 0 or 10: the step subtracts ten and does not round to a multiple of ten.
    EXPECT_EQ(StepVolumeValue(11, -1), 1);
    EXPECT_EQ(StepVolumeValue(95, +1), 100);
    EXPECT_EQ(StepVolumeValue(50, +1), 60);
}

TEST(ChoiceBox, AnswersCursorAndDecision)
{
    ChoiceBox box;
    // The list type is spelled out because it cannot be deduced from string literals mixed with
    // nullptr. The box keeps a, b, c and d.
    for (const char* answer : std::initializer_list<const char*>{"a", "b", nullptr, "c", "d", "e"})
        box.AddAnswer(answer);
    EXPECT_EQ(box.count, 4) << "a null text and a fifth answer are ignored";
    box.SetCursor(-1);
    EXPECT_EQ(box.cursor, 3);
    // Any index past the end goes to the first answer; it is no remainder, as 7 modulo 4 would
    // give 3.
    box.SetCursor(7);
    EXPECT_EQ(box.cursor, 0);
    box.Decide();
    box.Update(0.5f);
    EXPECT_FALSE(box.IsDecided());
    // The two updates add up to 1.0 s, but the timer stops at the 0.9 s of the flash.
    box.Update(0.5f);
    EXPECT_TRUE(box.IsDecided());
    EXPECT_FLOAT_EQ(box.timer, 0.9f);
    EXPECT_FLOAT_EQ(ChoiceBox::FirstRow(4), 48.0f);
    // Halfway, the usual smooth step curve gives 0.5 * 0.5 * (3 - 2 * 0.5) = 0.5, which is 1 on
    // the way from 0 to 2.
    EXPECT_FLOAT_EQ(SmoothStep(0.5f, 0, 2), 1.0f);
    box.Clear();
    EXPECT_EQ(box.count, 0);
}

} // namespace
