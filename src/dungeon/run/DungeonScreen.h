#pragma once
// The dungeon screen around the floor as the leader's controller and the floor map see it:
// the menus, the head-up display, the button guide, the alarm overlay and the message log.
// The run owns the parts; this answers for them (a part that is missing answers as idle).

#include "game/actors/IDungeonScreen.h"
#include "game/commands/IMessageWindow.h"

#include <string>

class CPandaemonium;
class DungeonGuide;
class DungeonMenuController;
class DungeonMessageWindow;
class HeadupDisplay;

class DungeonScreen : public IDungeonScreen, public IMessageWindow {
public:
    DungeonScreen(DungeonMenuController* menus, HeadupDisplay* hud, DungeonGuide* guide, CPandaemonium* overlay,
                  DungeonMessageWindow* messages)
        : menus_(menus), hud_(hud), guide_(guide), overlay_(overlay), messages_(messages)
    {
    }

    bool IsMenuMode() const override;
    void OpenMenu(std::int32_t menu, std::int32_t mode) override;
    void CloseCurrentMenu() override;
    bool HasIssuedAction() const override;
    void ClearIssuedActions() override;
    bool ReopenInventory() override;
    void SetMenuFlag(std::uint32_t mask, bool on) override;
    void SetDisplayFlags(std::uint32_t mask, bool on) override;
    bool HasDisplayFlag(std::uint32_t mask) const override;
    void ShowTurnGuide() override;
    void SelectGuideLine(std::int32_t line) override;
    void PlayOverlay(std::int32_t kind) override;
    void HideMessageWindow() override;

    /// Appends a line to the message log and shows it (quiet: stored only).
    void AddMessage(const std::string& text, std::uint8_t style = 0) override;

private:
    DungeonMenuController* menus_;
    HeadupDisplay* hud_;
    DungeonGuide* guide_;
    CPandaemonium* overlay_;
    DungeonMessageWindow* messages_;
};
