#pragma once
// The configuration menu's fourth tab: the manual from the help pack. A topic list, then the
// pages of the chosen topic (eleven names at a time) beside the chosen page's text. Pages
// whose story flags are not all set are left out; topics and pages holding unread text are
// listed in green, and the pages seen are marked read in the progress record when the window
// closes.

#include "app/HelpFile.h"
#include "ui/MenuDrawing.h"
#include "ui/MenuWindow.h"

#include <cstdint>
#include <vector>

class ConfigurationMenu;

class GameManualWindow : public MenuWindow {
public:
    enum View : std::int32_t { ViewTopics = 0, ViewPages = 1 };
    static constexpr std::int32_t kPageRows = 11;
    static constexpr float kIconTurnSeconds = 2.1f;
    /// The page text: font 0 at this scale from this left edge, its lines as wide as the text
    /// panel (871 wide from x 375) less the same margin on either side.
    static constexpr float kPageTextX = 410, kPageTextScale = 0.92f, kPageTextWidth = 871 - 2 * (kPageTextX - 375);

    GameManualWindow(const UiServices& ui, ConfigurationMenu& owner);
    ~GameManualWindow() override;

    /// Turns the page cursor's icon in the page view.
    void Update(float seconds) override;
    void Draw() override;
    /// Rebuilds the window's list from the pack's topics and the story flags set now.
    void Open() override;
    /// Back to the topic list; every page seen is marked read in the progress record.
    void Close() override;
    /// Topic list: -1 (cancel is the menu's). Page view: 0 when cancel went back to the topics
    /// (the menu stays), else -1.
    std::int32_t HandleInput(float seconds) override;

    std::int32_t GetView() const { return view_; }
    std::int32_t GetCursor() const { return cursor_; }
    std::int32_t GetTopic() const { return topic_; }
    std::int32_t GetPageTop() const { return pageTop_; }
    const std::vector<HelpTopic>& GetTopics() const { return topics_; }

private:
    void HandleTopicInput();
    std::int32_t HandlePageInput();
    bool IsFlagSet(std::int32_t flag) const;
    bool IsRead(std::int32_t readFlag) const;
    void DrawTopics(UiDrawer& drawer, UiTexture* sheet, float alpha) const;
    void DrawPages(UiDrawer& drawer, UiTexture* sheet, float alpha) const;

    [[maybe_unused]] ConfigurationMenu& owner_;
    std::int32_t view_ = ViewTopics;
    std::int32_t cursor_ = 0;
    std::int32_t topic_ = 0;
    std::int32_t pageTop_ = 0;
    float iconTimer_ = 0;
    std::vector<HelpTopic> topics_;
};
