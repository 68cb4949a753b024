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

} // namespace platform
