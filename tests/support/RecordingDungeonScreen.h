#pragma once
// The dungeon screen as the leader's controller sees it, recording what it was asked: the
// display flags it holds, the guide lines and menus, and a menu mode and
// issued action the test sets.

#include "game/actors/IDungeonScreen.h"

#include <cstdint>
#include <vector>

class RecordingDungeonScreen : public IDungeonScreen {
public:
    bool IsMenuMode() const override { return MenuMode; }
    void OpenMenu(std::int32_t menu, std::int32_t mode) override { Menus.push_back(menu), MenuArguments.push_back(mode); }
    void CloseCurrentMenu() override { ++MenusClosed; }
    bool HasIssuedAction() const override { return IssuedAction; }
    void ClearIssuedActions() override { IssuedAction = false; }
    bool ReopenInventory() override { return Reopen; }
    void SetMenuFlag(std::uint32_t mask, bool on) override { MenuFlags = on ? MenuFlags | mask : MenuFlags & ~mask; }
    void SetDisplayFlags(std::uint32_t mask, bool on) override
    {
        DisplayFlags = on ? DisplayFlags | mask : DisplayFlags & ~mask;
    }
    bool HasDisplayFlag(std::uint32_t mask) const override { return (DisplayFlags & mask) != 0; }
    void ShowTurnGuide() override { ++TurnGuides; }
    void SelectGuideLine(std::int32_t line) override { GuideLines.push_back(line); }
    void PlayOverlay(std::int32_t kind) override { Overlays.push_back(kind); }
    void HideMessageWindow() override { ++MessageWindowHides; }

    bool MenuMode = false;
    /// The argument of each menu opened, in the order of Menus.
    std::vector<std::int32_t> MenuArguments;
    bool IssuedAction = false;
    bool Reopen = false;
    std::uint32_t MenuFlags = 0;
    std::uint32_t DisplayFlags = 0;
    std::int32_t MenusClosed = 0, TurnGuides = 0, MessageWindowHides = 0;
    std::vector<std::int32_t> Menus, GuideLines, Overlays;
};
