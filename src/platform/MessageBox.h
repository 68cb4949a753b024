#pragma once
// Message boxes, the program's way to speak to the user outside its window. Every message
// goes to stderr in UTF-8; it is also shown as a modal box when the program runs on a real
// display. A sink installed in place of the screen (tests record there) takes every message
// instead of the box, so nothing can wait for a click that never comes.

#include <string>
#include <string_view>

namespace platform {

/// Where messages go instead of the screen.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    /// Takes one message, caption and text in UTF-8.
    virtual void Show(const std::string& caption, const std::string& text) = 0;
};

/// Installs sink in place of the screen (null: the screen again); answers the previous one.
MessageSink* InstallMessageSink(MessageSink* sink);

/// Takes the program's own Shift-JIS caption and text, and a UTF-8 detail (a file name, a
/// reason) shown on its own line after the text. Writes the message to stderr, then shows
/// it in a modal box with an OK button, or hands it to the installed sink; callable from
/// any thread. No box is shown on the offscreen or dummy video driver.
void ShowMessageBox(std::string_view caption, std::string_view text, std::string_view utf8Detail = {});

/// Takes the program's own Shift-JIS text. Shows a modal message box with Yes and No buttons;
/// true for Yes. The question also goes to stderr; with a sink installed, on the offscreen or
/// dummy driver, or when no box can be shown, the answer is No, which leaves everything as it was.
bool AskYesNo(std::string_view caption, std::string_view text);

} // namespace platform
