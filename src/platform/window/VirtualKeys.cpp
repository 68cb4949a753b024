/*
 * Translates SDL key symbols to virtual-key codes: letters, digits and F1 to F12 by arithmetic,
 * the rest by searching a small table.
 */
#include "platform/window/VirtualKeys.h"

#include "platform/window/WindowMessage.h"

#include <SDL_keycode.h>

namespace platform {
namespace {

struct SymKey {
    SDL_Keycode sym;
    std::uintptr_t key;
};

// Several symbols may share one code: left and right Shift, Ctrl and Alt are not told apart, nor
// are the two Enter keys.
constexpr SymKey kNamedKeys[] = {
    {SDLK_BACKSPACE, vk::kBack}, {SDLK_TAB, vk::kTab}, {SDLK_RETURN, vk::kReturn},
    {SDLK_KP_ENTER, vk::kReturn}, {SDLK_LSHIFT, vk::kShift}, {SDLK_RSHIFT, vk::kShift},
    {SDLK_LCTRL, vk::kControl}, {SDLK_RCTRL, vk::kControl}, {SDLK_LALT, vk::kMenu},
    {SDLK_RALT, vk::kMenu}, {SDLK_PAUSE, vk::kPause}, {SDLK_ESCAPE, vk::kEscape},
    {SDLK_SPACE, vk::kSpace}, {SDLK_PAGEUP, vk::kPageUp}, {SDLK_PAGEDOWN, vk::kPageDown},
    {SDLK_END, vk::kEnd}, {SDLK_HOME, vk::kHome}, {SDLK_LEFT, vk::kLeft},
    {SDLK_UP, vk::kUp}, {SDLK_RIGHT, vk::kRight}, {SDLK_DOWN, vk::kDown},
    {SDLK_INSERT, vk::kInsert}, {SDLK_DELETE, vk::kDelete},
};

} // namespace

std::uintptr_t VirtualKeyOf(std::int32_t sym)
{
    // SDL names letters by their lowercase character, virtual keys by the uppercase one: SDLK_c is
    // 2 past SDLK_a and gives 'A' + 2, which is 'C'.
    if (sym >= SDLK_a && sym <= SDLK_z)
        return 'A' + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return '0' + (sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return vk::kF1 + (sym - SDLK_F1);
    for (const SymKey& entry : kNamedKeys)
        if (entry.sym == sym)
            return entry.key;
    // For 0 the event translation queues no message, though the keyboard state is still updated.
    return 0;
}

} // namespace platform
