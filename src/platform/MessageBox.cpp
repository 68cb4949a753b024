#include "platform/MessageBox.h"

#include "platform/TextEncoding.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace platform {

void ShowMessageBox(std::string_view caption, std::string_view text)
{
    const std::string utf8Caption = Cp932ToUtf8(caption);
    const std::string utf8Text = Cp932ToUtf8(text);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, utf8Caption.c_str(),
                                 utf8Text.c_str(), nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
}

bool AskYesNo(std::string_view caption, std::string_view text)
{
    const std::string utf8Caption = Cp932ToUtf8(caption);
    const std::string utf8Text = Cp932ToUtf8(text);
    constexpr int kYes = 1, kNo = 0;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNo, "No"},
    };
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING, nullptr, utf8Caption.c_str(), utf8Text.c_str(),
                                 SDL_arraysize(buttons), buttons, nullptr};
    int answer = kNo;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        std::fprintf(stderr, "%s: %s (answered No)\n", utf8Caption.c_str(), utf8Text.c_str());
        return false;
    }
    return answer == kYes;
}

} // namespace platform
