#pragma once
// The dungeon's message window: it pops up the newest lines of the run's message log one after
// another (0.5 s apart), holds the last one for 2 s and fades it out over 0.8 s. A quiet
// message is kept in the log for the backlog without popping the window up.

#include "game/commands/IMessageWindow.h"
#include "ui/UiServices.h"

#include <cstdint>
#include <memory>
#include <string>

class RichTextBuffer;

class DungeonMessageWindow : public IMessageWindow {
public:
    static constexpr float kRevealSeconds = 0.5f;
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.8f;

    explicit DungeonMessageWindow(const UiServices& ui);
    ~DungeonMessageWindow() override;
    DungeonMessageWindow(const DungeonMessageWindow&) = delete;
    DungeonMessageWindow& operator=(const DungeonMessageWindow&) = delete;

    /// Makes the log over the game's fonts with the window's layout; false without fonts.
    bool Init();
    /// The log's letter spacing (the run sets 3).
    void SetLetterSpacing(std::int16_t spacing);
    /// Appends a message (Shift-JIS) to the log and starts or extends the pop-up; a non-zero
    /// style stores it quietly. Returns the entries added.
    std::int32_t AddMessage(const char* text, bool quiet);
    void AddMessage(const std::string& text, std::uint8_t style) override { AddMessage(text.c_str(), style != 0); }
    void Update(float seconds);
    void Draw();
    /// Hides the window at once (the player's controller does when it opens a menu).
    void HideNow();

    RichTextBuffer* Buffer() const { return buffer_.get(); }
    std::int32_t GetCursor() const { return cursor_; }
    std::uint16_t GetPending() const { return pending_; }
    float GetTimer() const { return timer_; }
    float GetFadeTimer() const { return fade_; }
    /// The alpha the window draws with now (0 when hidden).
    float Alpha() const;

private:
    void StartRevealing(std::int32_t entries);
    std::int32_t NextEntryToShow() const;
    std::int32_t LogCount() const;

    UiServices ui_;
    std::unique_ptr<RichTextBuffer> buffer_;
    std::int16_t cursor_ = -1;
    std::uint16_t pending_ = 0;
    float timer_ = 0;
    float fade_ = 0;
};
