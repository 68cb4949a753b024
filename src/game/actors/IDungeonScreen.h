#pragma once
// What the leader's controller asks of the dungeon screen around the floor: the dungeon
// menus, the head-up display's flags and turn guide, the button guide, the monster-house
// overlay and the message log's scrolling. The dungeon scene implements it; the controller
// holds it through the run's shared parts. (The minimap and the darkness belong to the map.)

#include <cstdint>


class IDungeonScreen {
public:
    virtual ~IDungeonScreen() = default;

    // Dungeon menus.
    /// Whether a menu holds the input (menu mode).
    virtual bool IsMenuMode() const = 0;
    /// Opens a menu (0 the main menu, 3 the second one) in a mode.
    virtual void OpenMenu(std::int32_t menu, std::int32_t mode) = 0;
    /// Closes the menu on top, when one is open.
    virtual void CloseCurrentMenu() = 0;
    /// Whether any menu issued an action; and forgetting those actions.
    virtual bool HasIssuedAction() const = 0;
    virtual void ClearIssuedActions() = 0;
    /// Whether the menus reopen the inventory for this turn (true when they did).
    virtual bool ReopenInventory() = 0;
    /// The menu controller's flag word (0x2 keeps the minimap's visibility while a menu hides it).
    virtual void SetMenuFlag(std::uint32_t mask, bool on) = 0;

    // Head-up display.
    /// Display flags: 0x2 diagonal marker, 0x8 a window holds the input, 0x10 room-dash marker.
    virtual void SetDisplayFlags(std::uint32_t mask, bool on) = 0;
    virtual bool HasDisplayFlag(std::uint32_t mask) const = 0;
    /// Shows the eight facings around the leader (direction mode).
    virtual void ShowTurnGuide() = 0;
    /// Selects a line of the button guide.
    virtual void SelectGuideLine(std::int32_t line) = 0;

    /// Starts the overlay presentation (0 the monster house).
    virtual void PlayOverlay(std::int32_t kind) = 0;
    /// Hides the message window at once: nothing half-shown comes back when a menu closes.
    virtual void HideMessageWindow() = 0;
};
