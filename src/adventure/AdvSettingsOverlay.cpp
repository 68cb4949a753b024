/*
 * Lets the player change seven settings over a story scene and draws them as a panel. OpenOverlay
 * sets the starting row and flags. Each Update first advances the guide animation, then moves the
 * row, then hands left and right to the code for the row it ended on. Changes go straight into the
 * player's GameSetting and on to the sound manager or the player, so Draw reads the current values
 * back from there and holds no copy. Without an open flag and a bound player, Update and Draw do
 * nothing.
 */
#include "adventure/AdvSettingsOverlay.h"

#include "adventure/AdvButton.h"
#include "adventure/AdventurePlayer.h"
#include "adventure/GuideRow.h"
#include "app/AdvVoiceNames.h"
#include "app/GameSetting.h"
#include "app/SoundManager.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/media/CBmpFont.h"

#include <cstdio>

namespace {

struct RowLabel {
    const char* text;
    float x, y;
};
// Labels stand 71 pixels apart, 132 + 71 * row, the same step Draw uses for frames, cursor and
// values, so the spacing has to change in all of them together.
const RowLabel kLabels[AdvSettingsOverlay::kRows] = {
    {"画面サイズ", 304, 132}, {"BGM", 335, 203},           {"SE", 350, 274},         {"ボイス", 332, 345},
    {"ボイスウェイト", 278, 416}, {"ルビ表示", 319, 487}, {"ヘルプ表示", 305, 558},
};
// The overlay's button guide: each icon after the label before it, so none covers a letter.
constexpr GuideRowItem kOverlayGuide[] = {
    {730, 762, 160, 202, 192, 234, "カーソルいどう", 764},
    {920, 952, 128, 202, 160, 234, "せっていへんこう", 954},
    {1132, 1164, 0, 128, 32, 160, "キャンセル", 1166},
};
constexpr float kWhite[4] = {1, 1, 1, 1};
constexpr float kGrey[4] = {0.5f, 0.5f, 0.5f, 1};

} // namespace

// Clamps as it steps, so an odd value still reaches both ends: 95 goes up to 100 and 8 goes down
// to 0, while 11 goes down to 1. Zero or a positive direction counts as up.
std::int32_t StepVolumeValue(std::int32_t value, int direction)
{
    if (direction < 0)
        return value < 11 ? 0 : value - 10;
    return value + 10 > 100 ? 100 : value + 10;
}

// Assigning flags, not adding to them, drops a slide left over from an earlier opening. The zero
// timer starts the guide fully off to the right.
void AdvSettingsOverlay::OpenOverlay(bool helpShowing)
{
    row = 0;
    flags = Open;
    guideTimer = 0;
    if (helpShowing)
        flags |= GuideShown | GuideAppearing;
}

// Expects row 1, 2 or 3, as any other row would be taken for the voice volume. The setting is
// changed even without a sound manager, which takes the same volume as a fraction, 70 becoming
// 0.7.
void AdvSettingsOverlay::StepVolume(int direction)
{
    GameSetting& setting = player->Setting();
    SoundManager* sound = player->Sound();
    std::int32_t value = row == 1 ? setting.BGMVolume : row == 2 ? setting.SEVolume : setting.AdvVoiceVolume;
    // At either end a held key neither sets the volume again nor repeats the sound.
    if ((direction < 0 && value == 0) || (direction > 0 && value == 100))
        return;
    value = StepVolumeValue(value, direction);
    if (row == 1) {
        setting.SetBGMVolume(value);
        if (sound)
            sound->SetBGMVolume(value / 100.0f);
    } else if (row == 2) {
        setting.SetSEVolume(value);
        if (sound)
            sound->SetSEVolume(value / 100.0f);
    } else {
        setting.AdvVoiceVolume = std::uint8_t(value);
        if (sound) {
            sound->SetVoiceVolume(value / 100.0f);
            // The voice row plays a sample at the new volume in place of the cursor sound. Voices
            // are stopped first so that samples do not pile up while the key repeats.
            sound->StopSound(-1, SoundCategoryVoice);
            sound->PlayVoice(AdvVoiceNames::IdOf(AdvVoiceNames::kVolumeSample));
        }
        return;
    }
    player->PlaySE(AdventurePlayer::kSECursor);
}

// Expects row 4, 5 or 6. Choosing the value already set does nothing, and the help row goes on to
// start the guide's slide.
void AdvSettingsOverlay::ToggleSwitch(bool on)
{
    GameSetting& setting = player->Setting();
    bool* value = row == 4 ? &setting.VoiceWait : row == 5 ? &setting.ShowRuby : &setting.HelpShowing;
    if (*value == on)
        return;
    *value = on;
    player->ApplySettings();
    player->PlaySE(AdventurePlayer::kSECursor);
    if (row != 6)
        return;
    // Reversing a slide halfway mirrors the timer so the guide does not jump. At 0.05 s into
    // leaving it is 574 / 9, about 64 pixels, out; the timer becomes 0.10 and the appearing curve
    // gives the same 64.
    const std::uint8_t opposite = on ? GuideLeaving : GuideAppearing;
    guideTimer = (flags & opposite) ? kGuideSeconds - guideTimer : 0;
    flags &= ~(GuideAppearing | GuideLeaving);
    // GuideShown stays set while leaving, so Draw keeps showing the guide until Update ends the
    // slide.
    flags |= on ? (GuideShown | GuideAppearing) : GuideLeaving;
}

void AdvSettingsOverlay::Update(float dt, const Kavra::InputSystem::KaVirtualKey* keys)
{
    if (!player || !(flags & Open) || !keys)
        return;
    if (flags & (GuideAppearing | GuideLeaving)) {
        guideTimer += dt;
        if (guideTimer >= kGuideSeconds) {
            // Only a finished leave hides the guide; a finished arrival just stops moving.
            if (flags & GuideLeaving)
                flags &= ~GuideShown;
            flags &= ~(GuideAppearing | GuideLeaving);
            guideTimer = 0;
        }
    }
    // Rows wrap at both ends, 0 going up to 6. Since the row moves first, a left or right key in
    // the same update acts on the new row.
    if (keys->IsRepeat(AdvButtonUp)) {
        row = std::uint8_t(row == 0 ? kRows - 1 : row - 1);
        player->PlaySE(AdventurePlayer::kSECursor);
    } else if (keys->IsRepeat(AdvButtonDown)) {
        row = std::uint8_t(row == kRows - 1 ? 0 : row + 1);
        player->PlaySE(AdventurePlayer::kSECursor);
    }
    GameSetting& setting = player->Setting();
    if (row == 0) {
        // Each test includes the current mode, so at most one is true and a key for the mode
        // already in use does not cause a device reset. That also lets toFull serve as the new
        // value.
        const bool toWindow = keys->IsPressed(AdvButtonLeft) && setting.Fullscreen;
        const bool toFull = keys->IsPressed(AdvButtonRight) && !setting.Fullscreen;
        if (toWindow || toFull) {
            setting.Fullscreen = toFull;
            player->RequestDeviceReset();
            player->PlaySE(AdventurePlayer::kSEOpen);
        }
    } else if (row <= 3) {
        if (keys->IsRepeat(AdvButtonLeft))
            StepVolume(-1);
        else if (keys->IsRepeat(AdvButtonRight))
            StepVolume(+1);
    } else {
        // Right turns a switch off and left turns it on, matching Draw, which puts ON to the left
        // of OFF.
        if (keys->IsPressed(AdvButtonRight))
            ToggleSwitch(false);
        else if (keys->IsPressed(AdvButtonLeft))
            ToggleSwitch(true);
    }
}

void AdvSettingsOverlay::Draw(const AdvPanelPainter& painter) const
{
    if (!(flags & Open) || !painter.CanDraw() || !player)
        return;
    const GameSetting& setting = player->Setting();
    painter.Color(1, 1, 1, 1);
    const Kavra::Graphics::KaRectF panel{228, 105, 1057, 628};
    painter.Frame(panel, 256, 72, 24, true);
    painter.Frame(panel, 256, 0, 24, false);
    const float highlight[4] = {0.9450981f, 0.9960785f, 0.30588236f, 1};
    const Kavra::Graphics::KaRectF cursor{271, 130.0f + 71 * row, 489, 178.0f + 71 * row};
    painter.drawer->FillRect(highlight, &cursor);
    painter.Color(1, 1, 1, 1);
    for (int r = 0; r < kRows; ++r)
        painter.Frame({272, 131.0f + 71 * r, 488, 177.0f + 71 * r}, 96, 75, 7, true);
    const std::int32_t volumes[3] = {setting.BGMVolume, setting.SEVolume, setting.AdvVoiceVolume};
    for (int k = 0; k < 3; ++k) {
        painter.Frame({963, 202.0f + 71 * k, 1037, 248.0f + 71 * k}, 96, 75, 7, true);
        const float y = 199.0f + 71 * k;
        for (int i = 0; i < 10; ++i) {
            const float x = 514.0f + 43 * i;
            // Ten marks are lit by whole tens: 75 lights seven, and 5 lights none although the
            // number beside them still reads 5.
            painter.Color(i < volumes[k] / 10 ? 1.0f : 0.5f, i < volumes[k] / 10 ? 1.0f : 0.5f,
                          i < volumes[k] / 10 ? 1.0f : 0.5f, 1);
            painter.Part(x, y, x + 54, y + 54, 956, 566, 1010, 620);
        }
    }
    painter.Color(1, 1, 1, 1);
    for (const RowLabel& label : kLabels)
        painter.Text(0, label.text, label.x, label.y, kWhite, 0);
    painter.Text(0, "ウィンドウ", 520, 132, setting.Fullscreen ? kGrey : kWhite, 0);
    painter.Text(0, "フルスクリーン", 732, 132, setting.Fullscreen ? kWhite : kGrey, 0);
    const bool switches[3] = {setting.VoiceWait, setting.ShowRuby, setting.HelpShowing};
    for (int k = 0; k < 3; ++k) {
        const float y = 416.0f + 71 * k;
        painter.Text(0, "ON", 610, y, switches[k] ? kWhite : kGrey, 0);
        painter.Text(0, "OFF", 806, y, switches[k] ? kGrey : kWhite, 0);
    }
    for (int k = 0; k < 3; ++k) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", int(volumes[k]));
        // Taking off half the text width centres the number on x 999, so a text 36 wide starts at
        // 981.
        painter.Text(0, number, float(999 - painter.TextWidth(0, number) / 2), 204.0f + 71 * k, kWhite, 0);
    }
    if (!(flags & GuideShown))
        return;
    const float u = guideTimer / kGuideSeconds;
    // Appearing slows down towards its place, from 574 to 0, and leaving speeds up away from it.
    // At half time both are 143.5 pixels out, and with neither flag set the guide stands still at
    // 0.
    const float dx = (flags & GuideAppearing) ? 574 * (1 - u * (2 - u)) : (flags & GuideLeaving) ? 574 * u * u : 0;
    painter.Part(706, 682, 756, 722, 416, 386, 466, 426, dx);
    // The middle piece is 28 pixels wide in the texture and is stretched to 526, while the end
    // piece before it keeps its size.
    painter.Part(756, 682, 1282, 722, 466, 386, 494, 426, dx);
    DrawGuideRow(painter, kOverlayGuide, 690, dx);
}
