#pragma once
// The strip at the bottom right of the screen that shows which buttons do what: one of the
// fixed guide lines, a row of button icons each followed by a short text. It slides in from
// the right edge over 0.2 s, stays, and slides out over 0.2 s when hidden or replaced.

#include <array>
#include <cstdint>

namespace Kavra {
class CTexCache;
}
namespace Kavra::FontLib {
class CBmpFont;
}
namespace Kavra::Graphics {
class IKavraSpriteDraw;
}

class GameSetting;

class DungeonGuide {
public:
    enum State : std::int32_t { Hidden = 0, SlidingIn = 1, SlidingOut = 2, Shown = 3 };
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kScreenWidth = 1280;

    /// A hidden guide drawing with the drawer and font (the game's second font; may be null),
    /// reading "HelpShowing" from the settings; all outlive it.
    DungeonGuide(Kavra::Graphics::IKavraSpriteDraw& drawer, Kavra::FontLib::CBmpFont* font, const GameSetting& setting);

    /// The interface texture set, whose texture 0 holds the icons and the strip (null: none).
    void SetTextures(Kavra::CTexCache* textures) { textures_ = textures; }
    /// Asks for a line, shown once any shown line has slid out; nothing while help is off.
    void Select(std::int32_t line);
    /// Slides a shown or sliding line out; nothing while hidden.
    void Hide();
    /// The update of the current state.
    void Update(float seconds);
    /// The draw of the current state (nothing while hidden).
    void Draw();

    /// The width of a line: per item 16, its icon's width, and for a text 4 + its width with
    /// letter spacing 2.
    float LineWidth(std::int32_t line) const;
    /// Draws the line's icons and texts from x in the drawer's colour.
    void DrawLine(float x, std::int32_t line);

    State GetState() const { return state_; }
    std::int32_t CurrentLine() const { return current_; }
    std::int32_t RequestedLine() const { return requested_; }

private:
    using StateUpdate = void (DungeonGuide::*)(float);
    using StateDraw = void (DungeonGuide::*)();

    void UpdateHidden(float seconds);
    void UpdateSlidingIn(float seconds);
    void UpdateSlidingOut(float seconds);
    void UpdateShown(float seconds);
    void DrawSlidingIn();
    void DrawSlidingOut();
    void DrawShown();
    void DrawStrip(float x, float alpha);

    static const std::array<StateUpdate, 4> kUpdates;
    static const std::array<StateDraw, 4> kDraws;

    Kavra::Graphics::IKavraSpriteDraw& drawer_;
    Kavra::FontLib::CBmpFont* font_;
    const GameSetting& setting_;
    Kavra::CTexCache* textures_ = nullptr;
    State state_ = Hidden;
    std::int32_t requested_ = -1;
    std::int32_t current_ = -1;
    float elapsed_ = 0;
};
