#pragma once
// The base of the small menus that end a floor or a run (stair, suspend, route): they decide
// by adding exit flags to the run through the menu controller, close by hiding the button
// guide, and the stair and suspend menus ask inside the same framed box.

#include "ui/Menu.h"
#include "ui/UiServices.h"

#include <cstdint>

class DungeonMenuController;

class DecisionMenu : public Menu {
public:
    DecisionMenu(const UiServices& ui, DungeonMenuController& menus) : ui_(ui), menus_(menus) {}
    /// State 2, timer 0, and the button guide slides out.
    void Close() override;

protected:
    /// One button of the box's row: its icon (0 confirm, 1 cancel, 3 the menu button), its
    /// place and its label.
    struct BoxButton {
        std::int32_t icon;
        float x;
        const char* label;
    };
    /// The framed box over (332, 249), 636 x 206, with the question and a row of buttons at
    /// y 378 whose labels start 41 px right of their icons.
    void DrawBox(const char* question, const BoxButton* buttons, std::int32_t count) const;
    /// Selects a guide line (the guide skips it while help is off).
    void SelectGuide(std::int32_t line) const;

    UiServices ui_;
    DungeonMenuController& menus_;
};
