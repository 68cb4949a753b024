#pragma once
// The configuration menu: a header of four tabs over one window at a time, the message
// backlog, the settings, the key configuration and the manual. The tab buttons (8 and 9) move
// between the tabs with wrap-around, cancel leaves every menu at once; the shown window reads
// each frame's input first and may use it up.

#include "ui/Menu.h"
#include "ui/MenuDrawing.h"
#include "ui/UiServices.h"

#include <array>
#include <cstdint>
#include <memory>

class DungeonMenuController;
class MenuWindow;

class ConfigurationMenu : public Menu {
public:
    enum Tab : std::int32_t { TabBacklog = 0, TabSettings = 1, TabKeys = 2, TabManual = 3 };
    static constexpr std::int32_t kTabCount = 4;
    /// What Update returns to leave every menu.
    static constexpr std::int32_t kLeaveAll = 2147483647;
    static constexpr float kPulseSeconds = 0.8f;

    ConfigurationMenu(const UiServices& ui, DungeonMenuController& menus);
    ~ConfigurationMenu() override;

    std::int32_t GetMenuIndex() const override { return MenuConfiguration; }
    /// The selected tab.
    std::int32_t GetResult() const override { return tab_; }
    /// Moves the tab pulse and the shown window on, then the base transition.
    bool UpdateTransition(float seconds) override;
    void Draw() override;
    /// Selects the argument's tab (0 for a negative one) unless "RemindSelect" keeps the last.
    void Open(std::int32_t argument) override;
    /// Closes the shown window (the settings are written then) and hides the guide.
    void Close() override;
    /// The window's input first; then cancel leaves, buttons 8 and 9 switch tabs.
    std::int32_t Update(float seconds) override;

    /// Selects a tab (-1 wraps to 3, 4 to 0): the old window closes, the new one opens, and the
    /// tab's icon starts its pulse.
    void SwitchTab(std::int32_t index);
    /// The selected icon's scale now: 1.28 just after a switch, down to 1.0 and back every 0.8 s.
    float SelectedIconScale() const;

    std::int32_t GetTab() const { return tab_; }
    MenuWindow* GetCurrentWindow() const { return current_; }
    MenuWindow* GetWindow(std::int32_t tab) const { return windows_[static_cast<std::size_t>(tab)].get(); }
    /// While set the header is not drawn (the key configuration captures keys or asks).
    void SetTabsHidden(bool hidden) { tabsHidden_ = hidden; }
    bool AreTabsHidden() const { return tabsHidden_; }
    DungeonMenuController& Controller() const { return menus_; }

private:
    void DrawTabs(UiDrawer& drawer, UiTexture* sheet);

    UiServices ui_;
    DungeonMenuController& menus_;
    bool tabsHidden_ = false;
    std::int32_t tab_ = TabBacklog;
    float pulse_ = 0;
    std::array<SpritePart, 10> header_;
    std::array<std::unique_ptr<MenuWindow>, kTabCount> windows_;
    MenuWindow* current_ = nullptr;
};
