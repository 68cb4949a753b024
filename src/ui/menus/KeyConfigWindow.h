#pragma once
// The configuration menu's third tab: assigns the twelve game buttons to keyboard keys or to
// buttons of the first game pad, and puts either set back to its defaults. A capture asks for
// the buttons one after the other (KeyCaptureOrder) and takes the next newly pressed key for
// each; a key already held by another button swaps with it. The new set is written to
// "./config.ini" and bound when the capture ends or a reset is confirmed. A pad unplugged
// during its capture ends the capture with the old pad set kept and nothing written; so does
// the keyboard's Escape, which leaves either capture without pressing all twelve keys.

#include "ui/MenuDrawing.h"
#include "ui/MenuWindow.h"

#include <cstdint>
#include <vector>

class ConfigurationMenu;

class KeyConfigWindow : public MenuWindow {
public:
    enum State : std::int32_t {
        StateCommands = 0,
        StateCaptureKeyboard = 1,
        StateCapturePad = 2,
        StateAskKeyboardReset = 3,
        StateAskPadReset = 4,
    };
    enum Command : std::int32_t { CaptureKeyboard = 0, CapturePad = 1, ResetKeyboard = 2, ResetPad = 3 };
    static constexpr std::int32_t kCommandCount = 4;
    /// Seconds after an accepted key during which no key is taken.
    static constexpr float kCaptureDelay = 0.2f;
    /// The first pad key number of the axis and hat directions.
    static constexpr std::int32_t kPadExtraKeyBase = 128;

    KeyConfigWindow(const UiServices& ui, ConfigurationMenu& owner);

    /// In the reset questions, reads the dialog's answer.
    void Update(float seconds) override;
    void Draw() override;
    /// The command view on command 0; counts the pads and selects the guide.
    void Open() override;
    void Close() override;
    /// Command view: -1; capturing: 1 (all input is the capture's); asking: -1.
    std::int32_t HandleInput(float seconds) override;

    std::int32_t GetState() const { return state_; }
    std::int32_t GetCursor() const { return cursor_; }
    std::uint32_t GetPadCount() const { return pads_; }

private:
    void HandleMenuInput();
    void UpdateCapture(float seconds);
    /// The key newly pressed on the capture's device this frame, or -1.
    std::int32_t CaptureKey() const;
    void Assign(std::vector<std::int32_t>& keys, std::int32_t key) const;
    enum class CaptureEnd { Completed, Left, PadLost };
    void EndCapture(CaptureEnd end);
    void BackToCommands(std::int32_t command);
    /// Whether the keyboard's Escape is the capture's rather than the window's.
    void TakeEscape(bool taken) const;
    bool EscapeDown() const;
    void SaveAndBind() const;
    void DrawMenu(UiDrawer& drawer, UiTexture* sheet, float alpha) const;
    void DrawCapture(UiDrawer& drawer, UiTexture* sheet, float alpha) const;
    std::vector<std::int32_t>* CaptureList() const;

    ConfigurationMenu& owner_;
    std::int32_t cursor_ = 0;
    std::int32_t state_ = StateCommands;
    std::uint32_t pads_ = 0;
    float captureDelay_ = 0;
    /// The Escape that left a capture is still down: it stays the game's until let go.
    bool escapeUntilUp_ = false;
    /// The list being captured as it was, put back when the capture cannot finish.
    std::vector<std::int32_t> before_;
};
