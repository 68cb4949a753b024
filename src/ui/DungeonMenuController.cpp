/*
 * Sends each frame's step to the dialog or, when none is shown, to the current menu, and keeps the
 * minimap flag and the button guide in step with menu mode. OpenMenu enters menu mode and
 * SwitchMenu changes menus inside it; Update reports when everything has come to rest, and
 * EndMenus then restores the screen. The array owns the menus, while current_ and previous_ merely
 * point into it.
 */
#include "ui/DungeonMenuController.h"

#include "dungeon/DungeonGuide.h"
#include "ui/HeadupDisplay.h"
#include "ui/MenuMakers.h"

namespace {

// One maker per eMenuIndex; a menu joins by filling its place.
constexpr std::array<MenuMaker, Menu::kMenuCount> kMenuMakers{
    &MakeCrossMenu, &MakeInventoryMenu, &MakeConfigurationMenu, &MakeSuspendMenu, &MakeStairMenu, &MakeRouteSelectMenu,
    &MakeCashBoxMenu, &MakePartnerCrossMenu, &MakePartnerMenu, &MakeDispenserMenu, &MakeNpcMenu, &MakeStorageMenu,
};

constexpr std::int32_t kDungeonMenuControllerGuidePlay = 11;
constexpr std::int32_t kDungeonMenuControllerGuideDash = 12;
constexpr std::int32_t kGuideTacticSelect = 15;
constexpr std::int32_t kOpenInventoryArgument = 9;

bool LeavesMenus(std::int32_t index)
{
    // The unsigned comparison rejects negative indices too, since -1 becomes the largest 32-bit
    // value.
    return static_cast<std::uint32_t>(index) >= static_cast<std::uint32_t>(Menu::kMenuCount);
}

} // namespace

DungeonMenuController::DungeonMenuController(const UiServices& ui) : ui_(ui), dialog_(ui) {}

DungeonMenuController::~DungeonMenuController() = default;

void DungeonMenuController::Bind(bool* minimapShown, std::uint32_t* exitFlags, HeadupDisplay* hud)
{
    minimapShown_ = minimapShown;
    exitFlags_ = exitFlags;
    hud_ = hud;
}

void DungeonMenuController::BindRunViews(RichTextBuffer* messageLog, std::function<void()> updateMinimapLayout)
{
    messageLog_ = messageLog;
    updateMinimapLayout_ = std::move(updateMinimapLayout);
}

void DungeonMenuController::CreateMenus(CActionManager& actions)
{
    for (std::size_t i = 0; i < kMenuMakers.size(); ++i)
        if (kMenuMakers[i])
            menus_[i] = kMenuMakers[i](ui_, actions, *this);
}

void DungeonMenuController::SetMenu(std::int32_t index, std::unique_ptr<Menu> menu)
{
    // Replacing a menu destroys the old one without touching current_ or previous_, so neither may
    // still point at it.
    if (!LeavesMenus(index))
        menus_[static_cast<std::size_t>(index)] = std::move(menu);
}

Menu* DungeonMenuController::GetMenu(std::int32_t index) const
{
    return LeavesMenus(index) ? nullptr : menus_[static_cast<std::size_t>(index)].get();
}

void DungeonMenuController::EnterMenuMode()
{
    // Records the minimap's state before hiding it. Run again during the same stay in menu mode,
    // it would record the minimap as hidden, which is why SwitchMenu and a dialog over an open
    // menu bypass it.
    if (minimapShown_) {
        flags_ = (flags_ & ~kMinimapWasShown) | (*minimapShown_ ? kMinimapWasShown : 0);
        *minimapShown_ = false;
    }
}

void DungeonMenuController::ChangeCurrent(std::int32_t index, std::int32_t argument)
{
    // The old menu closes before the new one opens, and stays in the array so that Update can
    // finish its closing transition.
    if (current_)
        current_->Close();
    previous_ = current_;
    current_ = GetMenu(index);
    if (current_)
        current_->Open(argument);
}

void DungeonMenuController::OpenMenu(std::int32_t index, std::int32_t argument)
{
    EnterMenuMode();
    ChangeCurrent(index, argument);
    flags_ |= kMenuMode;
}

void DungeonMenuController::SwitchMenu(std::int32_t index, std::int32_t argument) { ChangeCurrent(index, argument); }

bool DungeonMenuController::ReopenInventory()
{
    if (!reopenInventory_)
        return false;
    // Cleared before opening, so that one request opens the inventory once.
    reopenInventory_ = false;
    OpenMenu(MenuInventory, kOpenInventoryArgument);
    return true;
}

bool DungeonMenuController::Update(float seconds)
{
    if (dialog_.IsShown()) {
        dialog_.Update(seconds);
        dialog_.HandleInput(seconds);
    } else if (current_) {
        // The next menu's argument must come from the menu that asked, so its pointer is held
        // apart from current_, which the switch replaces.
        Menu* menu = current_;
        const std::int32_t next = menu->Update(seconds);
        if (next != Menu::kStay)
            SwitchMenu(next, menu->GetNextMenuArg());
    }
    // Transitions advance even under the dialog, and after any switch, so a newly opened menu
    // starts moving in the same frame.
    std::int32_t moving = 0;
    for (auto& menu : menus_)
        if (menu && menu->GetState() != Menu::StateClosed && menu->UpdateTransition(seconds))
            ++moving;
    return !current_ && moving == 0 && !dialog_.IsShown();
}

void DungeonMenuController::EndMenus()
{
    if (minimapShown_)
        *minimapShown_ = (flags_ & kMinimapWasShown) != 0;
    flags_ &= ~kMenuMode;
    // A floor that is ending gets its minimap flag back but no new guide line.
    if (exitFlags_ && (*exitFlags_ & kFloorEnding))
        return;
    if (!ui_.guide)
        return;
    if (hud_ && hud_->IsTacticSelectOpen())
        ui_.guide->Select(kGuideTacticSelect);
    else
        ui_.guide->Select(ui_.DashMode() ? kDungeonMenuControllerGuideDash : kDungeonMenuControllerGuidePlay);
}

void DungeonMenuController::Draw()
{
    for (auto& menu : menus_)
        if (menu && menu->GetState() != Menu::StateClosed)
            menu->Draw();
    if (dialog_.IsShown())
        dialog_.Draw();
}

void DungeonMenuController::ClearIssuedActions()
{
    for (auto& menu : menus_)
        if (menu)
            menu->ClearIssuedAction();
}

bool DungeonMenuController::AnyIssuedAction() const
{
    for (const auto& menu : menus_)
        if (menu && menu->HasIssuedAction())
            return true;
    return false;
}

void DungeonMenuController::SetFloorLock(std::uint8_t highNibble)
{
    if (menus_[0])
        menus_[0]->SetFloorLock(highNibble);
}

void DungeonMenuController::SetActor(CActor* leader)
{
    for (auto& menu : menus_)
        if (menu)
            menu->SetActor(leader);
}

void DungeonMenuController::ShowDialog(std::int32_t mode, const char* text)
{
    dialog_.Show(text, mode);
    // In menu mode the current menu stays in place and gets the input back after the dialog.
    // Otherwise menu mode starts with no menu, which lets CloseDialog end it.
    if (IsMenuMode())
        return;
    EnterMenuMode();
    if (current_)
        current_->Close();
    previous_ = current_;
    current_ = nullptr;
    flags_ |= kMenuMode;
}

void DungeonMenuController::CloseDialog()
{
    dialog_.Hide();
    if (!current_)
        EndMenus();
}
