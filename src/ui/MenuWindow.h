#pragma once
// A window shown inside a menu (the dialog box, the backlog, the settings ...): it draws from
// the dungeon's UI sheet with the sprite drawer and the game's first font.

#include "ui/UiServices.h"

#include <cstdint>

class MenuWindow {
public:
    explicit MenuWindow(const UiServices& ui) : ui_(ui) {}
    virtual ~MenuWindow() = default;
    virtual void Update(float) {}
    virtual void Draw() {}
    virtual void Open() {}
    virtual void Close() {}
    /// The window's own input handling; -1 leaves the keys to the owning menu.
    virtual std::int32_t HandleInput(float) { return -1; }

protected:
    UiServices ui_;
};
