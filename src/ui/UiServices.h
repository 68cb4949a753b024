#pragma once
// What the dungeon screen's menus, windows and displays draw with and read: the sprite drawer,
// the game's three bitmap fonts, the virtual keys, the sound effects, the settings, the button
// guide and the holder of the interface sheets (texture 0 the UI sheet, texture 1 the sheet of
// the guide arrow). Every pointer may be null; what needs a missing part is skipped.

#include <cstdint>

namespace Kavra {
class CTexCache;
}
namespace Kavra::FontLib {
class CBmpFont;
}
namespace Kavra::Graphics {
class IKavraSpriteDraw;
class IKavraTexture;
} // namespace Kavra::Graphics
namespace Kavra::InputSystem {
class KaVirtualKey;
}

class DungeonGuide;
class GameProgressData;
class GameSetting;
class IGameServices;
class SoundManager;

/// Sound effects of the menus by their bank ids.
enum eMenuSound : std::int32_t {
    SEConfirm = 0,
    SECancel = 1,
    SECursor = 2,
    SERefuse = 3,
    SEAnswerDecided = 198, ///< "SE1011": an answer of a menu's choice box decided
};

/// The entry of the common bank "dungeon_common.cat" that holds the UI sheet (texture 0) and the
/// guide arrow (texture 1): the run acquires it as the interface's sheet holder.
inline constexpr std::int32_t kUiSheetBankEntry = 1;

struct UiServices {
    Kavra::Graphics::IKavraSpriteDraw* drawer = nullptr;
    /// The game's three fonts in a row, or null.
    Kavra::FontLib::CBmpFont* fonts = nullptr;
    Kavra::InputSystem::KaVirtualKey* keys = nullptr;
    SoundManager* sound = nullptr;
    GameSetting* setting = nullptr;
    DungeonGuide* guide = nullptr;
    Kavra::CTexCache* sheets = nullptr;
    /// The holder of the story window atlas (texture 0), whose plates the menus' choice boxes
    /// are drawn with; set by the run.
    Kavra::CTexCache* windows = nullptr;
    GameProgressData* progress = nullptr;
    /// The game itself, for what only it does (putting settings into effect, a device reset).
    IGameServices* game = nullptr;

    /// The game's parts from its services; the guide and the sheet holder come from the run.
    static UiServices From(IGameServices& services, DungeonGuide* guide, Kavra::CTexCache* sheets);

    /// UiFont 0, 1 or 2, or null.
    Kavra::FontLib::CBmpFont* Font(std::int32_t index) const;
    /// Sheet texture 0 or 1 under the holder's try-lock; null when the lock is busy or missing.
    Kavra::Graphics::IKavraTexture* Sheet(std::int32_t index = 0) const;
    void PlaySE(std::int32_t id) const;
    bool IsPressed(std::int32_t button) const;
    bool IsDown(std::int32_t button) const;
    bool IsRepeat(std::int32_t button) const;
    bool IsReleased(std::int32_t button) const;
    /// Consumes the rest of the frame's input.
    void DisableKeys() const;
    bool HelpShowing() const;
    bool DashMode() const;
};
