#include "ui/menus/KeyConfigWindow.h"

#include "app/GameSetting.h"
#include "app/IGameServices.h"
#include "dungeon/DungeonGuide.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/input_system/KaDI8GamePadDevice.h"
#include "engine/input_system/KaGameKeyBinds.h"
#include "engine/input_system/KaGamePadDevice.h"
#include "engine/input_system/KaVirtualKey.h"
#include "ui/DungeonMenuController.h"
#include "ui/MenuDrawing.h"
#include "ui/menus/ConfigurationMenu.h"
#include "ui/menus/ConfigurationParts.h"
#include "ui/menus/KeyCaptureOrder.h"
#include "ui/menus/KeyboardKeyNames.h"

#include <array>

namespace {

using Kavra::InputSystem::IKavraKeyBase;
using Kavra::InputSystem::KaGamePadDevice;

constexpr std::int32_t kKeyConfigWindowButtonUp = 0, kKeyConfigWindowButtonDown = 2, kKeyConfigWindowButtonConfirm = 5;
constexpr std::int32_t kGuideKeys = 2, kGuideKeyboardPrompt = 7, kGuidePadPrompt = 8;
constexpr std::int32_t kApplyKeys = 2;
// Positions in the virtual keys' device list, as the game binds them.
constexpr std::int32_t kKeyboardPosition = 0, kPadPosition = 1;
// The keyboard's Escape leaves a capture: it is never taken as a button's key, so a player who
// started a capture by mistake is not held until twelve keys are pressed.
constexpr std::int32_t kLeaveCaptureKey = 0;

constexpr std::array<const char*, KeyConfigWindow::kCommandCount> kCommands{
    "キーボードのボタン設定をする", "ゲームパッドのボタン設定をする", "キーボードのボタン設定をリセットする",
    "ゲームパッドのボタン設定をリセットする"};
constexpr const char* kKeyboardResetQuestion = "キーボードの設定をリセットしますか？";
constexpr const char* kPadResetQuestion = "ゲームパッドの設定をリセットしますか？";

constexpr float kKeyConfigWindowWindowX = 228, kKeyConfigWindowWindowY = 249, kKeyConfigWindowWindowW = 827, kKeyConfigWindowWindowH = 301;
constexpr float kRowX = 263, kKeyConfigWindowRowTop = 278, kKeyConfigWindowRowPitch = 66, kRowW = 751, kRowH = 46, kCommandTextW = 803;
constexpr float kKeyConfigWindowCursorColour[3] = {0.945f, 0.996f, 0.306f};
constexpr KaRectF kControllerPlace{269, 225, 269 + 752, 225 + 372};
constexpr float kKeyConfigWindowBoxW = 236, kKeyConfigWindowBoxH = 71;
constexpr float kKeyConfigWindowNumberX = 34, kNumberY = 14, kKeyConfigWindowNumberW = 32;
constexpr float kKeyConfigWindowNameX = 80, kKeyConfigWindowNameY = 12, kNameW = 129, kNameH = 46;
constexpr float kButtonNameX = 6, kButtonNameY = 47, kButtonNameW = 72;

// Whether the pad is there to be read: not the stand-in for a missing pad, and for a real pad
// not found lost (unplugged) by its last poll.
bool IsPadConnected(const IKavraKeyBase* device)
{
    const auto* pad = dynamic_cast<const KaGamePadDevice*>(device);
    if (!pad || pad->IsNull())
        return false;
    const auto* real = dynamic_cast<const Kavra::InputSystem::KaDI8GamePadDevice*>(pad);
    return !real || (real->IsAcquired() && real->IsPolled());
}

// The twelve codes of a list, the defaults standing in for a list that does not hold them all.
std::vector<std::int32_t>& Complete(std::vector<std::int32_t>& codes, bool keyboard)
{
    if (codes.size() != GameSetting::kGameKeyCount) {
        const auto& defaults = keyboard ? GameSetting::kDefaultKeyboardKeys : GameSetting::kDefaultPadKeys;
        codes.assign(defaults.begin(), defaults.end());
    }
    return codes;
}

} // namespace

KeyConfigWindow::KeyConfigWindow(const UiServices& ui, ConfigurationMenu& owner) : MenuWindow(ui), owner_(owner) {}

void KeyConfigWindow::Open()
{
    cursor_ = 0;
    state_ = StateCommands;
    pads_ = ui_.keys && IsPadConnected(ui_.keys->GetDevice(kPadPosition)) ? 1 : 0;
    if (ui_.guide)
        ui_.guide->Select(kGuideKeys);
}

void KeyConfigWindow::Close()
{
    escapeUntilUp_ = false;
    TakeEscape(false);
    if (ui_.guide)
        ui_.guide->Hide();
}

std::int32_t KeyConfigWindow::HandleInput(float seconds)
{
    // The Escape that left a capture stays the game's until it is let go: the window may read
    // its press after the capture has ended, and must not close the game on it then.
    if (escapeUntilUp_ && !EscapeDown()) {
        escapeUntilUp_ = false;
        TakeEscape(false);
    }
    switch (state_) {
    case StateCommands:
        HandleMenuInput();
        return -1;
    case StateCaptureKeyboard:
    case StateCapturePad:
        UpdateCapture(seconds);
        return 1;
    default:
        return -1;
    }
}

void KeyConfigWindow::HandleMenuInput()
{
    if (ui_.IsRepeat(kKeyConfigWindowButtonUp)) {
        cursor_ = cursor_ == 0 ? kCommandCount - 1 : cursor_ - 1;
        ui_.PlaySE(SECursor);
        return;
    }
    if (ui_.IsRepeat(kKeyConfigWindowButtonDown)) {
        cursor_ = cursor_ == kCommandCount - 1 ? 0 : cursor_ + 1;
        ui_.PlaySE(SECursor);
        return;
    }
    if (!ui_.IsPressed(kKeyConfigWindowButtonConfirm) || !ui_.setting)
        return;
    const bool needsPad = cursor_ == CapturePad || cursor_ == ResetPad;
    if (needsPad && pads_ == 0) {
        ui_.PlaySE(SERefuse);
        return;
    }
    switch (cursor_) {
    case CaptureKeyboard:
    case CapturePad: {
        state_ = cursor_ == CaptureKeyboard ? StateCaptureKeyboard : StateCapturePad;
        before_ = Complete(*CaptureList(), state_ == StateCaptureKeyboard);
        captureDelay_ = 0;
        TakeEscape(true);
        if (ui_.guide)
            ui_.guide->Select(state_ == StateCaptureKeyboard ? kGuideKeyboardPrompt : kGuidePadPrompt);
        break;
    }
    case ResetKeyboard:
        state_ = StateAskKeyboardReset;
        owner_.Controller().ShowDialog(DialogWindow::YesNo, kKeyboardResetQuestion);
        break;
    default:
        state_ = StateAskPadReset;
        owner_.Controller().ShowDialog(DialogWindow::YesNo, kPadResetQuestion);
        break;
    }
    cursor_ = 0;
    ui_.DisableKeys();
    ui_.PlaySE(SEConfirm);
    owner_.SetTabsHidden(true);
}

std::vector<std::int32_t>* KeyConfigWindow::CaptureList() const
{
    if (!ui_.setting)
        return nullptr;
    return state_ == StateCapturePad ? &ui_.setting->PadKeys : &ui_.setting->KeyboardKeys;
}

void KeyConfigWindow::UpdateCapture(float seconds)
{
    if (state_ == StateCapturePad) {
        if (!ui_.keys || !IsPadConnected(ui_.keys->GetDevice(kPadPosition))) {
            EndCapture(CaptureEnd::PadLost);
            return;
        }
    }
    const IKavraKeyBase* keyboard = ui_.keys ? ui_.keys->GetDevice(kKeyboardPosition) : nullptr;
    if (keyboard && keyboard->IsPressed(kLeaveCaptureKey)) {
        EndCapture(CaptureEnd::Left);
        escapeUntilUp_ = true;
        TakeEscape(true);
        return;
    }
    if (captureDelay_ > 0) {
        captureDelay_ -= seconds;
        return;
    }
    const std::int32_t key = CaptureKey();
    if (key < 0)
        return;
    Assign(*CaptureList(), key);
    ++cursor_;
    captureDelay_ = kCaptureDelay;
    ui_.PlaySE(SEConfirm);
    if (cursor_ >= kKeyCaptureSteps)
        EndCapture(CaptureEnd::Completed);
}

std::int32_t KeyConfigWindow::CaptureKey() const
{
    const IKavraKeyBase* device = ui_.keys ? ui_.keys->GetDevice(state_ == StateCapturePad ? kPadPosition : kKeyboardPosition) : nullptr;
    if (!device)
        return -1;
    for (std::int32_t k = 0; k < device->GetKeyCount(); ++k)
        if (device->IsPressed(k))
            return k;
    // Of the pad's extra keys only the four directions (128 up to 131 left) are codes the
    // settings keep.
    if (state_ == StateCapturePad)
        for (std::int32_t k = Kavra::InputSystem::kPadUpKey; k <= Kavra::InputSystem::kPadLeftKey; ++k)
            if (device->IsPressed(k))
                return k;
    return -1;
}

void KeyConfigWindow::Assign(std::vector<std::int32_t>& keys, std::int32_t key) const
{
    const auto button = [](std::int32_t step) {
        return static_cast<std::size_t>(KeyCaptureOrder[static_cast<std::size_t>(step)].button);
    };
    const std::size_t current = button(cursor_);
    for (std::int32_t step = 0; step < kKeyCaptureSteps; ++step)
        if (keys[button(step)] == key) {
            keys[button(step)] = keys[current];
            break;
        }
    keys[current] = key;
}

void KeyConfigWindow::EndCapture(CaptureEnd end)
{
    const bool keyboard = state_ == StateCaptureKeyboard;
    if (end == CaptureEnd::Completed) {
        SaveAndBind();
    } else {
        *CaptureList() = before_;
        ui_.PlaySE(end == CaptureEnd::Left ? SECancel : SERefuse);
        // The pad is gone: its commands refuse from now on.
        if (end == CaptureEnd::PadLost)
            pads_ = 0;
    }
    BackToCommands(keyboard ? CaptureKeyboard : CapturePad);
}

void KeyConfigWindow::BackToCommands(std::int32_t command)
{
    cursor_ = command;
    state_ = StateCommands;
    TakeEscape(false);
    if (ui_.guide)
        ui_.guide->Select(kGuideKeys);
    owner_.SetTabsHidden(false);
}

bool KeyConfigWindow::EscapeDown() const
{
    const IKavraKeyBase* keyboard = ui_.keys ? ui_.keys->GetDevice(kKeyboardPosition) : nullptr;
    return keyboard && keyboard->IsDown(kLeaveCaptureKey);
}

void KeyConfigWindow::TakeEscape(bool taken) const
{
    // Without this the window would close the whole game on the Escape that leaves a capture.
    if (ui_.game)
        ui_.game->SetEscapeTaken(taken);
}

void KeyConfigWindow::SaveAndBind() const
{
    if (ui_.setting)
        ui_.setting->Save();
    if (ui_.game)
        ui_.game->ApplySetting(kApplyKeys);
}

void KeyConfigWindow::Update(float)
{
    if (state_ != StateAskKeyboardReset && state_ != StateAskPadReset)
        return;
    DungeonMenuController& menus = owner_.Controller();
    const std::int32_t answer = menus.GetDialogResult();
    if (answer == DialogWindow::Pending)
        return;
    if (answer == DialogWindow::Confirmed && ui_.setting) {
        if (state_ == StateAskKeyboardReset)
            ui_.setting->ResetKeyboardKeys();
        else
            ui_.setting->ResetPadKeys();
        SaveAndBind();
    }
    menus.CloseDialog();
    BackToCommands(state_ == StateAskKeyboardReset ? ResetKeyboard : ResetPad);
}

void KeyConfigWindow::Draw()
{
    if (!ui_.drawer)
        return;
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    const float alpha = drawer.GetColor()[3];
    if (state_ == StateCommands)
        DrawMenu(drawer, sheet, alpha);
    else if (state_ == StateCaptureKeyboard || state_ == StateCapturePad)
        DrawCapture(drawer, sheet, alpha);
}

void KeyConfigWindow::DrawMenu(UiDrawer& drawer, UiTexture* sheet, float alpha) const
{
    DrawFrame(MenuSheet::WindowBack, drawer, sheet, kKeyConfigWindowWindowX, kKeyConfigWindowWindowY, kKeyConfigWindowWindowW, kKeyConfigWindowWindowH);
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, kKeyConfigWindowWindowX, kKeyConfigWindowWindowY, kKeyConfigWindowWindowW, kKeyConfigWindowWindowH);
    const float cursor[4] = {kKeyConfigWindowCursorColour[0], kKeyConfigWindowCursorColour[1], kKeyConfigWindowCursorColour[2], alpha};
    const float top = kKeyConfigWindowRowTop + kKeyConfigWindowRowPitch * static_cast<float>(cursor_);
    const KaRectF bar{kRowX, top, kRowX + kRowW, top + kRowH};
    drawer.FillRect(cursor, &bar);
    for (std::int32_t row = 0; row < kCommandCount; ++row)
        DrawFrame(MenuSheet::Row, drawer, sheet, kRowX, kKeyConfigWindowRowTop + kKeyConfigWindowRowPitch * static_cast<float>(row), kRowW, kRowH);
    UiFont* font = ui_.Font(0);
    if (!font)
        return;
    for (std::int32_t row = 0; row < kCommandCount; ++row) {
        const bool grey = pads_ == 0 && (row == CapturePad || row == ResetPad);
        const float shade = grey ? 0.5f : 1.0f;
        DrawTextLabelCentred({kCommands[static_cast<std::size_t>(row)], kKeyConfigWindowWindowX, kKeyConfigWindowRowTop + kKeyConfigWindowRowPitch * static_cast<float>(row) + 8, 0,
                              {shade, shade, shade, alpha}},
                             drawer, *font, kCommandTextW);
    }
}

void KeyConfigWindow::DrawCapture(UiDrawer& drawer, UiTexture* sheet, float alpha) const
{
    DrawSprite(drawer, sheet, kControllerPlace, ConfigurationParts::ControllerPicture);
    const bool keyboard = state_ == StateCaptureKeyboard;
    const std::vector<std::int32_t>* keys = CaptureList();
    const float cursor[4] = {kKeyConfigWindowCursorColour[0], kKeyConfigWindowCursorColour[1], kKeyConfigWindowCursorColour[2], alpha};
    UiFont* font = ui_.Font(0);
    UiFont* small = ui_.Font(2);
    for (std::int32_t step = 0; step < kKeyCaptureSteps; ++step) {
        const KeyCaptureStep& box = KeyCaptureOrder[static_cast<std::size_t>(step)];
        DrawFrame(MenuSheet::WindowBack, drawer, sheet, box.left, box.top, kKeyConfigWindowBoxW, kKeyConfigWindowBoxH);
        DrawFrame(MenuSheet::WindowFrame, drawer, sheet, box.left, box.top, kKeyConfigWindowBoxW, kKeyConfigWindowBoxH);
        const KaRectF name{box.left + kKeyConfigWindowNameX, box.top + kKeyConfigWindowNameY, box.left + kKeyConfigWindowNameX + kNameW, box.top + kKeyConfigWindowNameY + kNameH};
        if (step == cursor_)
            drawer.FillRect(cursor, &name);
        if (!font)
            continue;
        DrawTextLabelCentred({box.number, box.left + kKeyConfigWindowNumberX, box.top + kNumberY, 0, {1, 1, 1, alpha}}, drawer, *font, kKeyConfigWindowNumberW);
        if (small)
            DrawTextLabelCentred({box.buttonName, box.left + kButtonNameX, box.top + kButtonNameY, 0, {0.8f, 0.9f, 1, alpha}},
                                 drawer, *small, kButtonNameW);
        const std::size_t button = static_cast<std::size_t>(box.button);
        if (!keys || button >= keys->size())
            continue;
        const std::int32_t code = (*keys)[button];
        const char* text = keyboard ? KeyboardKeyName(code) : KeyName(code);
        DrawTextLabelCentred({text, name.left, name.top + 8, 0, {1, 1, 1, alpha}}, drawer, *font, kNameW);
    }
}
