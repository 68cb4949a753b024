/*
 * Hosts four windows behind a row of tabs and keeps exactly one of them current while open.
 * SwitchTab is the one place that changes the current window, closing the old before opening the
 * new, and both Open and the tab buttons go through it. Each frame the window sees the input
 * before the menu does, and UpdateTransition advances the window and the icon pulse. The selected
 * tab's icon is flagged hidden in the header parts because DrawTabs draws it separately at a
 * pulsing size.
 */
#include "ui/menus/ConfigurationMenu.h"

#include "app/GameSetting.h"
#include "dungeon/DungeonGuide.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "ui/MenuMakers.h"
#include "ui/MenuWindow.h"
#include "ui/menus/BacklogMessageWindow.h"
#include "ui/menus/ConfigurationParts.h"
#include "ui/menus/GameManualWindow.h"
#include "ui/menus/GameSettingWindow.h"
#include "ui/menus/KeyConfigWindow.h"

#include <cmath>
#include <numbers>

namespace {

constexpr std::int32_t kConfigurationMenuButtonCancel = 6, kButtonPreviousTab = 8, kButtonNextTab = 9;
constexpr float kHeaderX = 228, kHeaderY = 12, kHeaderW = 829, kHeaderH = 124;
constexpr float kConfigurationMenuLabelX = 591, kLabelY = 26, kLabelSpacing = 2;
constexpr float kPulseGrowth = 0.28f;

} // namespace

ConfigurationMenu::ConfigurationMenu(const UiServices& ui, DungeonMenuController& menus)
    : ui_(ui), menus_(menus), header_(ConfigurationParts::HeaderParts())
{
    // The menu owns all four windows for its whole life; current_ only points at one of them.
    // Three receive the menu itself, through which they can hide the tabs or reach the controller.
    windows_[TabBacklog] = std::make_unique<BacklogMessageWindow>(ui, menus);
    windows_[TabSettings] = std::make_unique<GameSettingWindow>(ui, *this);
    windows_[TabKeys] = std::make_unique<KeyConfigWindow>(ui, *this);
    windows_[TabManual] = std::make_unique<GameManualWindow>(ui, *this);
}

// Defined here because the header only forward-declares MenuWindow, and destroying the unique_ptr
// members needs the complete type.
ConfigurationMenu::~ConfigurationMenu() = default;

void ConfigurationMenu::Open(std::int32_t argument)
{
    const bool remember = ui_.setting && ui_.setting->RemindSelect;
    if (!remember)
        tab_ = argument < 0 ? TabBacklog : argument;
    Menu::Open(argument);
    // tab_ may just have been overwritten, and SwitchTab unhides only the icon of the current
    // tab_. Without this loop the icon selected last time could stay hidden.
    for (std::size_t i = 0; i < kTabCount; ++i)
        header_[ConfigurationParts::kFirstTabPart + i].flags &= ~SpritePart::kHidden;
    SwitchTab(tab_);
}

void ConfigurationMenu::SwitchTab(std::int32_t index)
{
    if (index < 0)
        index = kTabCount - 1;
    else if (index >= kTabCount)
        index = 0;
    header_[ConfigurationParts::kFirstTabPart + static_cast<std::size_t>(tab_)].flags &= ~SpritePart::kHidden;
    tab_ = index;
    header_[ConfigurationParts::kFirstTabPart + static_cast<std::size_t>(tab_)].flags |= SpritePart::kHidden;
    pulse_ = 0;
    // No window is current on the first opening or after Close, so there is nothing to close then.
    if (current_)
        current_->Close();
    current_ = windows_[static_cast<std::size_t>(tab_)].get();
    current_->Open();
}

void ConfigurationMenu::Close()
{
    state_ = StateClosing;
    timer_ = 0;
    if (current_)
        current_->Close();
    // With no current window, the closing transition neither updates nor draws one, and the next
    // SwitchTab does not close it a second time.
    current_ = nullptr;
    if (ui_.guide)
        ui_.guide->Hide();
}

std::int32_t ConfigurationMenu::Update(float seconds)
{
    // A result of 0 or more means the window used the input, so cancel and the tab buttons are not
    // read in that frame.
    if (current_ && current_->HandleInput(seconds) >= 0)
        return kStay;
    if (ui_.IsPressed(kConfigurationMenuButtonCancel)) {
        ui_.PlaySE(SECancel);
        return kLeaveAll;
    }
    if (ui_.IsPressed(kButtonPreviousTab)) {
        SwitchTab(tab_ - 1);
        ui_.PlaySE(SECursor);
    } else if (ui_.IsPressed(kButtonNextTab)) {
        SwitchTab(tab_ + 1);
        ui_.PlaySE(SECursor);
    }
    return kStay;
}

bool ConfigurationMenu::UpdateTransition(float seconds)
{
    pulse_ += seconds;
    // A loop copes with frames longer than one period: 0.7 plus 1.0 gives 1.7, which comes down to
    // 0.1.
    while (pulse_ >= kPulseSeconds)
        pulse_ -= kPulseSeconds;
    if (current_)
        current_->Update(seconds);
    return Menu::UpdateTransition(seconds);
}

float ConfigurationMenu::SelectedIconScale() const
{
    // The quarter-turn offset starts the sine at its peak, so a pulse of 0 gives the largest size;
    // at 0.2 s the sine is 0 and the scale 1.14, and at 0.4 s it reaches 1.0.
    const float phase = 2 * std::numbers::pi_v<float> * pulse_ / kPulseSeconds + std::numbers::pi_v<float> / 2;
    return 1 + kPulseGrowth * (0.5f + 0.5f * std::sin(phase));
}

void ConfigurationMenu::Draw()
{
    if (progress_ <= 0 || !ui_.drawer)
        return;
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    const float white[4] = {1, 1, 1, progress_};
    drawer.SetColor(white);
    const float dim[4] = {0, 0, 0, progress_ * 0.5f};
    static constexpr KaRectF kScreen{0, 0, 1280, 720};
    drawer.FillRect(dim, &kScreen);
    if (!tabsHidden_) {
        DrawFrame(MenuSheet::WindowBack, drawer, sheet, kHeaderX, kHeaderY, kHeaderW, kHeaderH);
        DrawFrame(MenuSheet::WindowFrame, drawer, sheet, kHeaderX, kHeaderY, kHeaderW, kHeaderH);
        DrawTabs(drawer, sheet);
    }
    if (current_)
        current_->Draw();
    drawer.ResetState();
}

void ConfigurationMenu::DrawTabs(UiDrawer& drawer, UiTexture* sheet)
{
    // The selected icon is drawn first and scaled; its hidden flag keeps the range calls below
    // from drawing it again at normal size. Those ranges include both ends: the rules and dividers
    // after the tabs, the switch buttons before them, then the tabs.
    const SpritePart& selected = header_[ConfigurationParts::kFirstTabPart + static_cast<std::size_t>(tab_)];
    DrawSpritePartScaled(selected, drawer, sheet, selected.x, selected.y, SelectedIconScale());
    const auto first = static_cast<std::int32_t>(ConfigurationParts::kFirstTabPart);
    DrawSpriteParts(first + kTabCount, static_cast<std::int32_t>(header_.size()) - 1, drawer, sheet, header_.data());
    DrawSpriteParts(0, first - 1, drawer, sheet, header_.data());
    DrawSpriteParts(first, first + kTabCount - 1, drawer, sheet, header_.data());
    if (UiFont* font = ui_.Font(0)) {
        const float white[4] = {1, 1, 1, progress_};
        DrawPlainText(*font, "項目きりかえ", kConfigurationMenuLabelX, kLabelY, white, kLabelSpacing);
    }
}

std::unique_ptr<Menu> MakeConfigurationMenu(const UiServices& ui, CActionManager&, DungeonMenuController& menus)
{
    return std::make_unique<ConfigurationMenu>(ui, menus);
}
