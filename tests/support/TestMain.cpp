// The main of every test program. Tests run headless whoever starts them, from ctest or by
// hand on a desktop: the video and audio drivers are forced before anything starts SDL, and
// messages are recorded instead of shown.
// Its own object in the support library, so a program with a main of its own (tools/screens)
// does not take this one in with the support code it uses:
// kavra: no-unity

#include "support/RecordingMessageSink.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace test {

RecordingMessageSink& RecordedMessages()
{
    static RecordingMessageSink sink;
    return sink;
}

} // namespace test

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::InstallMessageSink(&test::RecordedMessages());
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
