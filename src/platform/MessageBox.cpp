#include "platform/MessageBox.h"

#include "platform/TextEncoding.h"
#include "platform/window/NativeWindow.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <string>

namespace platform {

namespace {

std::atomic<MessageSink*> g_sink{nullptr};

} // namespace

MessageSink* InstallMessageSink(MessageSink* sink)
{
    return g_sink.exchange(sink);
}

void ShowMessageBox(std::string_view caption, std::string_view text, std::string_view utf8Detail)
{
    const std::string utf8Caption = Cp932ToUtf8(caption);
    std::string utf8Text = Cp932ToUtf8(text);
    if (!utf8Detail.empty()) {
        utf8Text += '\n';
        utf8Text += utf8Detail;
    }
    std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
    std::fflush(stderr);

    if (MessageSink* sink = g_sink.load()) {
        sink->Show(utf8Caption, utf8Text);
        return;
    }
    // Without a screen nobody could close the box; stderr has the message already.
    if (HeadlessVideoRequested())
        return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, utf8Caption.c_str(), utf8Text.c_str(), nullptr);
}

} // namespace platform
