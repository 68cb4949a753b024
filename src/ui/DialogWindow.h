#pragma once
// The modal confirmation box: up to four centred lines of text over a row of one or two
// buttons ("はい" / "いいえ"). Its result is 0 while pending, 1 confirmed, 2 cancelled; once set
// it stays until the box is hidden. While shown it hides the button guide and gives the guide
// its line back when hidden.

#include "ui/MenuWindow.h"

#include <array>
#include <cstdint>

class DialogWindow : public MenuWindow {
public:
    static constexpr std::int32_t kMaxLines = 4;
    static constexpr std::size_t kLineBytes = 128;
    enum Mode : std::int32_t { YesNo = 0, Notice = 1 };
    enum Result : std::int32_t { Pending = 0, Confirmed = 1, Cancelled = 2 };

    explicit DialogWindow(const UiServices& ui) : MenuWindow(ui) {}

    /// Shows the text (lines split at '\n', at most four, each cut to 127 bytes on a character
    /// boundary) with the mode's buttons; remembers the guide line that was up or pending.
    void Show(const char* text, std::int32_t mode);
    /// Hides the box, clears the result and gives the guide its remembered line back.
    void Hide();
    /// Reads confirm (and cancel in mode 0) until a result is set; always -1.
    std::int32_t HandleInput(float seconds) override;
    void Draw() override;

    bool IsShown() const { return shown_; }
    std::int32_t GetMode() const { return mode_; }
    std::int32_t GetResult() const { return result_; }
    std::int32_t GetLineCount() const { return lineCount_; }
    const char* GetLine(std::int32_t i) const { return lines_[static_cast<std::size_t>(i)].data(); }
    std::int32_t GetWidestLine() const { return widest_; }
    std::int32_t GetSavedGuideLine() const { return savedGuide_; }

private:
    bool shown_ = false;
    std::int32_t mode_ = YesNo;
    std::int32_t result_ = Pending;
    std::array<std::array<char, kLineBytes>, kMaxLines> lines_{};
    std::int32_t lineCount_ = 0;
    std::int32_t widest_ = 0;
    std::int32_t savedGuide_ = -1;
};

/// Copies at most limit - 1 bytes of text[0, length) into out with a NUL, never splitting a
/// two-byte Shift-JIS character; returns the bytes copied.
std::size_t CopyShiftJisCut(char* out, std::size_t limit, const char* text, std::size_t length);
