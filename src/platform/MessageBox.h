#pragma once
// Message boxes, the program's way to speak to the user outside its window.

#include <string_view>

namespace platform {

/// Takes the program's own Shift-JIS text. Shows a modal message box with an OK button; callable from any thread. Without a
/// display the message goes to stderr instead.
void ShowMessageBox(std::string_view caption, std::string_view text);

/// Takes the program's own Shift-JIS text. Shows a modal message box with Yes and No buttons;
/// true for Yes. Without a display the question goes to stderr and the answer is No, which
/// leaves everything as it was.
bool AskYesNo(std::string_view caption, std::string_view text);

} // namespace platform
