/*
 * Passes each request on to the menu controller, head-up display, guide, overlay or message window
 * given to the constructor. The pointer concerned is tested on every call, so with a missing part
 * a command does nothing and a query answers false. Nothing is cached here, so a query gives what
 * the part itself reports at that moment.
 */
#include "dungeon/run/DungeonScreen.h"

#include "dungeon/DungeonGuide.h"
#include "game/presentation/CPandaemonium.h"
#include "ui/DungeonMenuController.h"
#include "ui/DungeonMessageWindow.h"
#include "ui/HeadupDisplay.h"
#include "ui/Menu.h"

bool DungeonScreen::IsMenuMode() const
{
    return menus_ && menus_->IsMenuMode();
}

void DungeonScreen::OpenMenu(std::int32_t menu, std::int32_t mode)
{
    if (menus_)
        menus_->OpenMenu(menu, mode);
}

void DungeonScreen::CloseCurrentMenu()
{
    // A controller can be present with no menu open, so its current menu is tested as well before
    // it is closed.
    if (menus_ && menus_->GetCurrentMenu())
        menus_->GetCurrentMenu()->Close();
}

bool DungeonScreen::HasIssuedAction() const
{
    return menus_ && menus_->AnyIssuedAction();
}

void DungeonScreen::ClearIssuedActions()
{
    if (menus_)
        menus_->ClearIssuedActions();
}

bool DungeonScreen::ReopenInventory()
{
    return menus_ && menus_->ReopenInventory();
}

void DungeonScreen::SetMenuFlag(std::uint32_t mask, bool on)
{
    if (menus_)
        menus_->SetFlag(mask, on);
}

void DungeonScreen::SetDisplayFlags(std::uint32_t mask, bool on)
{
    if (hud_)
        hud_->SetFlags(mask, on);
}

bool DungeonScreen::HasDisplayFlag(std::uint32_t mask) const
{
    // One shared bit is enough: with flags 0b0100, the mask 0b0110 answers true and 0b0011 false.
    return hud_ && (hud_->GetFlags() & mask) != 0;
}

void DungeonScreen::ShowTurnGuide()
{
    if (hud_)
        hud_->ShowTurnGuide();
}

void DungeonScreen::SelectGuideLine(std::int32_t line)
{
    if (guide_)
        guide_->Select(line);
}

void DungeonScreen::PlayOverlay(std::int32_t kind)
{
    // The number is cast without a range check, so callers must pass a value of eEffectType.
    if (overlay_)
        overlay_->Play(static_cast<CPandaemonium::eEffectType>(kind));
}

void DungeonScreen::AddMessage(const std::string& text, std::uint8_t style)
{
    // The window takes only a yes or no here, so the styles 1 and 2 have the same effect.
    if (messages_)
        messages_->AddMessage(text.c_str(), style != 0);
}

void DungeonScreen::HideMessageWindow()
{
    if (messages_)
        messages_->HideNow();
}
