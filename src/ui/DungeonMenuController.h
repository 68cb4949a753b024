#pragma once
// The dungeon screen's menus: owns the twelve menus and the dialog box, opens a menu when the
// player asks for one, gives the frame's input to the one current menu (or to the dialog while
// it is shown), switches menus as the current one asks, lets closing menus finish and draws
// every menu that is not closed. While menus or the dialog are up it is in menu mode and the
// minimap is hidden.

#include "ui/DialogWindow.h"
#include "ui/Menu.h"

#include <array>
#include <cstdint>
#include <memory>

class CActionManager;
class HeadupDisplay;

class DungeonMenuController {
public:
    static constexpr std::uint32_t kMenuMode = 0x01;
    static constexpr std::uint32_t kMinimapWasShown = 0x02;
    /// The run's exit flags that end the floor (NextFloor, NextDungeon).
    static constexpr std::uint32_t kFloorEnding = 0x04 | 0x08;

    explicit DungeonMenuController(const UiServices& ui);
    ~DungeonMenuController();
    DungeonMenuController(const DungeonMenuController&) = delete;
    DungeonMenuController& operator=(const DungeonMenuController&) = delete;

    /// The run's parts the controller reads and changes: the minimap's shown flag, the run's
    /// exit flags and the head-up display (its tactic quick-select); each may be null.
    void Bind(bool* minimapShown, std::uint32_t* exitFlags, HeadupDisplay* hud);
    /// The bound head-up display, or null.
    HeadupDisplay* Hud() const { return hud_; }
    /// Builds the dungeon menus in eMenuIndex order; a menu that is not made leaves its place
    /// empty, and opening it leaves no current menu.
    void CreateMenus(CActionManager& actions);
    /// Puts a menu in its place (replacing any before).
    void SetMenu(std::int32_t index, std::unique_ptr<Menu> menu);
    Menu* GetMenu(std::int32_t index) const;

    /// Enters menu mode (minimap hidden) and opens the menu with the argument; an index above 11
    /// or an empty place leaves no current menu.
    void OpenMenu(std::int32_t index, std::int32_t argument);
    /// Closes the current menu and opens another (none above 11), menu mode untouched.
    void SwitchMenu(std::int32_t index, std::int32_t argument);
    /// Reopens the inventory when it asked for it; true when it did.
    bool ReopenInventory();
    /// The inventory's request to be reopened at the player's next turn.
    void RequestInventoryReopen() { reopenInventory_ = true; }
    /// The frame's step in menu mode; true once no menu is current or moving and no dialog is up.
    bool Update(float seconds);
    /// Leaves menu mode: the minimap flag back, and the play guide line unless the floor ends.
    void EndMenus();
    void Draw();
    void ClearIssuedActions();
    /// Whether a menu pushed an action since the last ClearIssuedActions.
    bool AnyIssuedAction() const;
    /// Tells every menu the leader at a floor start.
    void SetActor(CActor* leader);

    /// Shows the dialog (entering menu mode with no menu when it is off).
    void ShowDialog(std::int32_t mode, const char* text);
    bool IsDialogShown() const { return dialog_.IsShown(); }
    std::int32_t GetDialogResult() const { return dialog_.GetResult(); }
    /// Hides the dialog; with no current menu menu mode ends.
    void CloseDialog();

    /// The run's exit flags (eGameFlags); 0 when none are bound.
    std::uint32_t GetExitFlags() const { return exitFlags_ ? *exitFlags_ : 0; }
    /// Adds exit flags to the run's; nothing when none are bound.
    void AddExitFlags(std::uint32_t bits)
    {
        if (exitFlags_)
            *exitFlags_ |= bits;
    }

    std::uint32_t GetFlags() const { return flags_; }
    /// Raises or lowers controller flags (kMinimapWasShown: the minimap comes back when the
    /// menus close).
    void SetFlag(std::uint32_t mask, bool on) { flags_ = on ? (flags_ | mask) : (flags_ & ~mask); }
    /// Gives the first menu its floor-long disable bits (0x70, or 0 to clear them).
    void SetFloorLock(std::uint8_t highNibble);
    bool IsMenuMode() const { return (flags_ & kMenuMode) != 0; }
    Menu* GetCurrentMenu() const { return current_; }
    Menu* GetPreviousMenu() const { return previous_; }
    DialogWindow& Dialog() { return dialog_; }

private:
    void EnterMenuMode();
    void ChangeCurrent(std::int32_t index, std::int32_t argument);

    UiServices ui_;
    std::uint32_t flags_ = 0;
    std::array<std::unique_ptr<Menu>, Menu::kMenuCount> menus_;
    Menu* current_ = nullptr;
    Menu* previous_ = nullptr;
    DialogWindow dialog_;
    bool* minimapShown_ = nullptr;
    std::uint32_t* exitFlags_ = nullptr;
    HeadupDisplay* hud_ = nullptr;
    bool reopenInventory_ = false;
};
