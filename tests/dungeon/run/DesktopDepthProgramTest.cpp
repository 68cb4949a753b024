// The real program on an X desktop of 16-bit colour, a virtual display of the test's own: it
// starts, plays the title and draws its frames, though its device draws in 8-bit colour. The
// off-screen driver always reports a 32-bit desktop, so only a real X server shows this.

#include "app/AppProgramFixture.h"
#include "platform/gl/DisplayModes.h"
#include "platform/picture/Picture.h"
#include "support/ProgramRun.h"
#include "support/RecordingMessageSink.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

namespace {

using DesktopDepthProgram = AppProgramFixture;

constexpr std::uint64_t kDesktopDepthFrames = 120;

TEST_F(DesktopDepthProgram, StartsAndDrawsOnASixteenBitDesktop)
{
    if (test::VirtualDisplay::ServerProgram().empty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs the Debian package xvfb): "
                        "the program is not tried on a 16-bit desktop";
    const test::VirtualDisplay display(1280, 1024, 16);
    ASSERT_FALSE(display.Name().empty()) << display.Failure();
    const test::VirtualDisplay::Use use(display);
    const auto displays = platform::gl::ListDisplayAdapters();
    ASSERT_FALSE(displays.empty()) << "no display on " << display.Name();
    ASSERT_EQ(displays[0].current.format, platform::gl::kFormatR5G6B5) << "the desktop is not shown as 16-bit";

    HeadlessRunRequest request = test::LockStepRun(options_, 1, kDesktopDepthFrames);
    platform::picture::Picture last;
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool drawn) {
        if (drawn && frame + 1 >= kDesktopDepthFrames)
            test::ReadProgramFrame(game, last);
    };
    test::RecordedMessages().Take();
    const HeadlessRunResult result = RunHeadless(request);
    std::string shown;
    for (const auto& message : test::RecordedMessages().Take())
        shown += "\n  " + message.caption + ": " + message.text;
    EXPECT_EQ(result.exitCode, 0) << "messages:" << shown;
    EXPECT_GE(result.framesDrawn, kDesktopDepthFrames) << "messages:" << shown;
    // The title's opening fills the frame: a device that drew nothing would leave it black.
    ASSERT_EQ(last.width, 1280u) << "the last frame could not be read back";
    std::size_t lit = 0;
    for (std::size_t at = 0; at + 3 < last.rgba.size(); at += 4)
        lit += last.rgba[at] + last.rgba[at + 1] + last.rgba[at + 2] > 60;
    EXPECT_GT(lit, last.rgba.size() / 8) << "lit pixels of the last frame";
}

} // namespace
