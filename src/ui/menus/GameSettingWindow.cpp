/*
 * Edits the GameSetting object behind ui_.setting in place, with cursor_ naming the current row.
 * HandleInput moves the cursor, then hands left and right to that row's Change method, which
 * writes the value and starts its effect, such as a device reset, a volume update or a new minimap
 * layout. Draw keeps no copy of the values but reads the same object, so a change shows at the
 * next drawing.
 */
#include "ui/menus/GameSettingWindow.h"

#include "app/AdvVoiceNames.h"
#include "app/GameSetting.h"
#include "app/IGameServices.h"
#include "app/SoundManager.h"
#include "dungeon/DungeonGuide.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CBmpFont.h"
#include "ui/DungeonMenuController.h"
#include "ui/MenuDrawing.h"
#include "ui/menus/ConfigurationMenu.h"
#include "ui/menus/ConfigurationParts.h"

#include <array>
#include <cstdio>

namespace {

constexpr std::int32_t kGameSettingWindowButtonUp = 0, kGameSettingWindowButtonRight = 1, kGameSettingWindowButtonDown = 2, kGameSettingWindowButtonLeft = 3;
constexpr std::int32_t kGuideSettings = 1;
constexpr std::int32_t kVolumeStep = 10, kMaxVolume = 100;
// The positions double as indices into the minimap row's choices, so their order must stay left,
// centre, right.
constexpr std::int32_t kMinimapLeft = 0, kMinimapRight = 2;
constexpr std::int32_t kApplyVolumes = 1;

constexpr float kGameSettingWindowWindowX = 228, kGameSettingWindowWindowY = 148, kGameSettingWindowWindowW = 829, kGameSettingWindowWindowH = 523;
constexpr float kGameSettingWindowRowTop = 174, kGameSettingWindowRowPitch = 71, kRowHeight = 43;
constexpr float kGameSettingWindowLabelX = 256, kLabelW = 230;
// Pitch and width are equal, so the ten blocks touch and run from 500 to 940, just short of the
// number at 963.
constexpr float kBlockX = 500, kBlockPitch = 44, kBlockW = 44, kBlockRise = 5, kBlockH = 54;
constexpr float kGameSettingWindowNumberX = 963, kGameSettingWindowNumberW = 80;
constexpr float kGameSettingWindowCursorColour[3] = {0.945f, 0.996f, 0.306f};

// Indexed by the Row values, so a new or moved row must change both in step.
constexpr std::array<const char*, GameSettingWindow::kRowCount> kLabels{
    "画面サイズ", "BGM", "SE", "ボイス", "マップ表示", "カーソルきおく", "ヘルプ表示"};

// The values of a two- or three-way row, left to right, and where each is written.
struct Choice {
    const char* text;
    float x;
};
struct ChoiceRow {
    std::int32_t row;
    std::array<Choice, 3> choices;
    std::int32_t count;
};
// A two-way row leaves its third choice with a null text, and count keeps DrawChoices from
// reaching it.
constexpr std::array<ChoiceRow, 4> kChoiceRows{{
    {GameSettingWindow::RowScreen, {{{"ウインドウ", 510}, {"フルスクリーン", 720}}}, 2},
    {GameSettingWindow::RowMinimap, {{{"ひだり", 515}, {"ちゅうおう", 660}, {"みぎ", 870}}}, 3},
    {GameSettingWindow::RowRemindSelect, {{{"ON", 610}, {"OFF", 806}}}, 2},
    {GameSettingWindow::RowHelp, {{{"ON", 610}, {"OFF", 806}}}, 2},
}};

// Row 6 starts at 174 + 71 * 6 = 600 and ends at 643, inside the window's lower edge at 671.
float RowY(std::int32_t row) { return kGameSettingWindowRowTop + kGameSettingWindowRowPitch * static_cast<float>(row); }

} // namespace

GameSettingWindow::GameSettingWindow(const UiServices& ui, ConfigurationMenu& owner) : MenuWindow(ui), owner_(owner) {}

void GameSettingWindow::Open()
{
    cursor_ = 0;
    if (ui_.guide)
        ui_.guide->Select(kGuideSettings);
}

void GameSettingWindow::Close()
{
    if (ui_.guide)
        ui_.guide->Hide();
    if (ui_.setting)
        ui_.setting->Save();
}

std::int32_t GameSettingWindow::HandleInput(float)
{
    if (ui_.IsRepeat(kGameSettingWindowButtonUp)) {
        cursor_ = cursor_ == 0 ? kRowCount - 1 : cursor_ - 1;
        ui_.PlaySE(SECursor);
    } else if (ui_.IsRepeat(kGameSettingWindowButtonDown)) {
        cursor_ = cursor_ == kRowCount - 1 ? 0 : cursor_ + 1;
        ui_.PlaySE(SECursor);
    }
    // The Change methods use ui_.setting without testing it and rely on this check. Without
    // settings the cursor still moves.
    if (!ui_.setting)
        return -1;
    switch (cursor_) {
    case RowScreen:
        ChangeScreenMode();
        break;
    case RowBgm:
    case RowSe:
    case RowVoice:
        ChangeVolume(cursor_);
        break;
    case RowMinimap:
        ChangeMinimap();
        break;
    case RowRemindSelect:
        ChangeRemindSelect();
        break;
    case RowHelp:
        ChangeHelp();
        break;
    default:
        break;
    }
    return -1;
}

void GameSettingWindow::ChangeScreenMode()
{
    GameSetting& setting = *ui_.setting;
    // Reacts to the button's release, so holding it cannot switch the mode repeatedly. The two
    // conditions need opposite values of Fullscreen and are never both true, which lets
    // toFullscreen serve as the new value below.
    const bool toWindow = ui_.IsReleased(kGameSettingWindowButtonLeft) && setting.Fullscreen;
    const bool toFullscreen = ui_.IsReleased(kGameSettingWindowButtonRight) && !setting.Fullscreen;
    if (!toWindow && !toFullscreen)
        return;
    // Stored before the reset is requested, so the new mode is in place whenever the reset is
    // carried out.
    setting.Fullscreen = toFullscreen;
    if (ui_.game)
        ui_.game->RequestDeviceReset();
    ui_.PlaySE(SEConfirm);
}

void GameSettingWindow::ChangeVolume(std::int32_t row)
{
    std::int32_t step = 0;
    if (ui_.IsRepeat(kGameSettingWindowButtonLeft))
        step = -kVolumeStep;
    else if (ui_.IsRepeat(kGameSettingWindowButtonRight))
        step = kVolumeStep;
    if (step == 0)
        return;
    GameSetting& setting = *ui_.setting;
    const std::int32_t volume = row == RowBgm ? setting.BGMVolume : row == RowSe ? setting.SEVolume : setting.VoiceVolume;
    const std::int32_t next = volume + step;
    // A step that would leave 0 to 100 is refused, not shortened: 95 stays at 95 on the way up,
    // and 5 stays at 5 on the way down.
    if (next < 0 || next > kMaxVolume)
        return;
    if (row == RowBgm)
        setting.SetBGMVolume(next);
    else if (row == RowSe)
        setting.SetSEVolume(next);
    else
        setting.SetVoiceVolume(next);
    // The voice row answers with a spoken sample in place of the cursor sound, so the player hears
    // the kind of sound being adjusted.
    if (row == RowVoice) {
        if (ui_.sound) {
            // A handle below 0 would stop every voice, so only a sample still held is stopped.
            if (sampleVoice_ >= 0)
                ui_.sound->StopSound(sampleVoice_, SoundCategoryVoice);
            // The handle is kept so that the next step can stop this sample; otherwise a held
            // button would pile up overlapping voices.
            sampleVoice_ = ui_.sound->PlayVoice(AdvVoiceNames::IdOf(AdvVoiceNames::kVolumeSample));
        }
    } else {
        ui_.PlaySE(SECursor);
    }
    if (ui_.game)
        ui_.game->ApplySetting(kApplyVolumes);
}

void GameSettingWindow::ChangeMinimap()
{
    const bool left = ui_.IsPressed(kGameSettingWindowButtonLeft);
    // Left wins when both are pressed in the same frame.
    const bool right = !left && ui_.IsPressed(kGameSettingWindowButtonRight);
    if (!left && !right)
        return;
    std::int32_t& position = ui_.setting->MinimapPosition;
    if (left && position > kMinimapLeft) {
        --position;
        ui_.PlaySE(SECursor);
    } else if (right && position < kMinimapRight) {
        ++position;
        ui_.PlaySE(SECursor);
    }
    // Also runs when the position was already at its end, where no sound is played and the value
    // is unchanged.
    owner_.Controller().UpdateMinimapLayout();
}

void GameSettingWindow::ChangeRemindSelect()
{
    bool& remember = ui_.setting->RemindSelect;
    // ON is written on the left and OFF on the right, so a press towards the value already set
    // does nothing.
    if ((ui_.IsPressed(kGameSettingWindowButtonLeft) && !remember) || (ui_.IsPressed(kGameSettingWindowButtonRight) && remember)) {
        remember = !remember;
        ui_.PlaySE(SECursor);
    }
}

void GameSettingWindow::ChangeHelp()
{
    bool& help = ui_.setting->HelpShowing;
    if (ui_.IsPressed(kGameSettingWindowButtonLeft) && !help) {
        // The setting is switched on before the line is selected, because the guide skips lines
        // while help is off.
        help = true;
        if (ui_.guide)
            ui_.guide->Select(kGuideSettings);
        ui_.PlaySE(SECursor);
    } else if (ui_.IsPressed(kGameSettingWindowButtonRight) && help) {
        help = false;
        if (ui_.guide)
            ui_.guide->Hide();
        ui_.PlaySE(SECursor);
    }
}

void GameSettingWindow::Draw()
{
    if (!ui_.drawer || !ui_.setting)
        return;
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    // Taken before the first SetColor and kept in a member, because DrawVolume builds the colour
    // of its number from it.
    alpha_ = drawer.GetColor()[3];
    DrawFrame(MenuSheet::WindowBack, drawer, sheet, kGameSettingWindowWindowX, kGameSettingWindowWindowY, kGameSettingWindowWindowW, kGameSettingWindowWindowH);
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, kGameSettingWindowWindowX, kGameSettingWindowWindowY, kGameSettingWindowWindowW, kGameSettingWindowWindowH);
    const float cursor[4] = {kGameSettingWindowCursorColour[0], kGameSettingWindowCursorColour[1], kGameSettingWindowCursorColour[2], alpha_};
    const KaRectF bar{kGameSettingWindowLabelX, RowY(cursor_), kGameSettingWindowLabelX + kLabelW, RowY(cursor_) + kRowHeight};
    drawer.FillRect(cursor, &bar);
    const float white[4] = {1, 1, 1, alpha_};
    const float grey[4] = {0.5f, 0.5f, 0.5f, alpha_};
    drawer.SetColor(white);
    if (UiFont* font = ui_.Font(0))
        for (std::int32_t row = 0; row < kRowCount; ++row)
            DrawLabelBox(*font, drawer, sheet, kLabels[static_cast<std::size_t>(row)], kGameSettingWindowLabelX, RowY(row), kLabelW,
                         kRowHeight, 0);

    const GameSetting& setting = *ui_.setting;
    // The second argument is a position in the row's choices, not the setting itself. Full screen
    // is the right-hand choice, 1, while the ON of the two switches is the left-hand one, 0.
    DrawChoices(RowScreen, setting.Fullscreen ? 1 : 0, white, grey);
    DrawChoices(RowMinimap, setting.MinimapPosition, white, grey);
    DrawChoices(RowRemindSelect, setting.RemindSelect ? 0 : 1, white, grey);
    DrawChoices(RowHelp, setting.HelpShowing ? 0 : 1, white, grey);
    DrawVolume(RowBgm, setting.BGMVolume, white, grey);
    DrawVolume(RowSe, setting.SEVolume, white, grey);
    DrawVolume(RowVoice, setting.VoiceVolume, white, grey);
    drawer.SetColor(white);
}

void GameSettingWindow::DrawChoices(std::int32_t row, std::int32_t chosen, const float* white, const float* grey)
{
    UiFont* font = ui_.Font(0);
    if (!font)
        return;
    for (const ChoiceRow& choices : kChoiceRows) {
        if (choices.row != row)
            continue;
        for (std::int32_t i = 0; i < choices.count; ++i) {
            const Choice& choice = choices.choices[static_cast<std::size_t>(i)];
            DrawPlainText(*font, choice.text, choice.x, RowY(row) + 4, i == chosen ? white : grey, 2);
        }
    }
}

void GameSettingWindow::DrawVolume(std::int32_t row, std::int32_t volume, const float* white, const float* grey)
{
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    const float y = RowY(row);
    for (std::int32_t k = 0; k < 10; ++k) {
        // Block k is lit while 10 * k is below the volume: 30 lights three blocks, 35 lights four,
        // 0 none and 100 all ten.
        drawer.SetColor(kVolumeStep * k < volume ? white : grey);
        const float x = kBlockX + kBlockPitch * static_cast<float>(k);
        DrawSprite(drawer, sheet, {x, y - kBlockRise, x + kBlockW, y - kBlockRise + kBlockH}, ConfigurationParts::VolumeBlock);
    }
    drawer.SetColor(white);
    if (UiFont* font = ui_.Font(0)) {
        // Sixteen characters hold any 32-bit number with its sign and end mark.
        char number[16];
        std::snprintf(number, sizeof number, "%d", volume);
        DrawTextLabelCentred({number, kGameSettingWindowNumberX, y + 4, 0, {1, 1, 1, alpha_}}, drawer, *font, kGameSettingWindowNumberW);
    }
}
