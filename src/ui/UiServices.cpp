/*
 * Gathers the game's shared parts into one value and wraps the calls menus make most, so that a
 * menu need not test for a missing part itself. Without keys no button reads as pressed, without
 * settings both switches read as off, and sounds are skipped.
 */
#include "ui/UiServices.h"

#include "app/GameSetting.h"
#include "app/IGameServices.h"
#include "app/SoundManager.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/media/CBmpFont.h"
#include "engine/media/CTexCache.h"

UiServices UiServices::From(IGameServices& services, DungeonGuide* guide, Kavra::CTexCache* sheets)
{
    // windows keeps its null default here, so the caller has to fill it in afterwards.
    UiServices ui;
    ui.drawer = services.GetSpriteDraw();
    ui.fonts = services.GetFonts();
    ui.keys = services.GetVirtualKey();
    ui.sound = services.GetSoundManager();
    ui.setting = &services.GetSetting();
    ui.guide = guide;
    ui.sheets = sheets;
    ui.progress = services.GetProgressData();
    ui.game = &services;
    return ui;
}

Kavra::FontLib::CBmpFont* UiServices::Font(std::int32_t index) const
{
    // The index is checked before the pointer is moved, since fonts + 3 would already lie past the
    // three fonts.
    return fonts && index >= 0 && index < 3 ? fonts + index : nullptr;
}

Kavra::Graphics::IKavraTexture* UiServices::Sheet(std::int32_t index) const
{
    return sheets ? sheets->TryGetTexture(index) : nullptr;
}

void UiServices::PlaySE(std::int32_t id) const
{
    if (sound)
        sound->PlaySE(id);
}

bool UiServices::IsPressed(std::int32_t button) const { return keys && keys->IsPressed(button); }
bool UiServices::IsDown(std::int32_t button) const { return keys && keys->IsDown(button); }
bool UiServices::IsRepeat(std::int32_t button) const { return keys && keys->IsRepeat(button); }
bool UiServices::IsReleased(std::int32_t button) const { return keys && keys->IsReleased(button); }

void UiServices::DisableKeys() const
{
    if (keys)
        keys->Disable();
}

bool UiServices::HelpShowing() const { return setting && setting->HelpShowing; }
bool UiServices::DashMode() const { return setting && setting->IDashMode; }
