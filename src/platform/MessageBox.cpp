/*
 * Converts the program's text to UTF-8, writes it to stderr, and then picks one outlet: the
 * installed sink, nothing on a headless driver, or an SDL box. Because stderr is written and
 * flushed first, the words are out before a modal box blocks the caller. AskYesNo follows the same
 * path but answers No wherever nobody can click.
 */
#include "platform/MessageBox.h"

#include "platform/TextEncoding.h"
#include "platform/window/NativeWindow.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <string>

namespace platform {

namespace {

// Atomic because messages can come from different threads. The sink is not owned here, so it must
// outlive its time in this slot.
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
    // The detail is UTF-8 already, so it joins after the conversion; passing it through
    // Cp932ToUtf8 would garble non-ASCII file names.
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

bool AskYesNo(std::string_view caption, std::string_view text)
{
    const std::string utf8Caption = Cp932ToUtf8(caption);
    const std::string utf8Text = Cp932ToUtf8(text);
    std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
    std::fflush(stderr);
    // A recorded or unseen question is answered No, which leaves everything as it was.
    if (MessageSink* sink = g_sink.load()) {
        sink->Show(utf8Caption, utf8Text);
        return false;
    }
    if (HeadlessVideoRequested())
        return false;
    constexpr int kYes = 1, kNo = 0;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNo, "No"},
    };
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING, nullptr, utf8Caption.c_str(), utf8Text.c_str(),
                                 SDL_arraysize(buttons), buttons, nullptr};
    int answer = kNo;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        std::fprintf(stderr, "(no box could be shown: answered No)\n");
        return false;
    }
    // Compared with kYes, since SDL can report -1 for a box closed without a button, which must
    // count as No.
    return answer == kYes;
}

} // namespace platform
