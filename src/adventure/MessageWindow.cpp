/*
 * Runs the story message band as a set of small state machines kept in one flags word: the window,
 * the name plate and the speed panel each have their own flags and timer. Open, Close, ShowName
 * and NextPage only start transitions; Update carries them to their end and then reveals the
 * current line, and Draw turns flags and timers into offsets and alphas. Speaker and length are
 * read from the log through lineOffset, where -1 means no line, so the methods work without a log
 * or a line too.
 */
#include "adventure/MessageWindow.h"

#include "adventure/AdvButton.h"
#include "adventure/GuideRow.h"
#include "app/RichTextBuffer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/input_system/KaVirtualKey.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Seconds per reveal step of two bytes at the text speeds 0..3.
constexpr float kRevealStep[4] = {0.2f, 0.15f, 0.1f, 0.05f};
constexpr float kAnim = MessageWindow::kAnimationSeconds;

float EaseOut(float u) { return u * (2 - u); }
// EaseIn(1 - u) equals 1 - EaseOut(u). A slide in and a slide out therefore pass through the same
// positions, and a transition can be reversed halfway by mirroring its timer.
float EaseIn(float u) { return u * u; }

// The story window's button guide: each button's icon and what it does.
constexpr GuideRowItem kStoryGuide[] = {
    {28, 60, 0, 128, 32, 160, "会話をけす", 63},          {182, 214, 32, 128, 64, 160, "りれき", 215},
    {292, 352, 188, 128, 248, 160, "はやおくり", 351},    {469, 501, 128, 202, 160, 234, "テキスト速度", 504},
    {646, 678, 64, 128, 96, 160, "せってい", 682},        {778, 838, 128, 96, 188, 128, "オートモード", 837},
    {973, 1033, 188, 96, 248, 128, "会話をおわる", 1034}, {1174, 1206, 96, 128, 128, 160, "つぎへ", 1210},
};

} // namespace

// The text speed is kept as well, and so is GuideOff; AutoIndicator and ForceAutoscroll are
// cleared with the other flags.
void MessageWindow::Reset()
{
    lineOffset = -1;
    revealCount = 0;
    revealTimer = indicatorPhase = windowTimer = nameTimer = speedTimer = 0;
    flags = std::uint16_t(kInitialFlags | (flags & GuideOff));
}

bool MessageWindow::HasSpeaker() const
{
    const RichTextLine* line = log && lineOffset >= 0 ? log->GetLine(lineOffset) : nullptr;
    return line && line->nameWidth != 0;
}

float MessageWindow::NameWidth() const
{
    const RichTextLine* line = log && lineOffset >= 0 ? log->GetLine(lineOffset) : nullptr;
    return line ? line->nameWidth : 0;
}

// Without a line the length is 0, so IsRevealing is false and RevealAll leaves nothing revealed.
std::uint16_t MessageWindow::LineLength() const
{
    return log && lineOffset >= 0 ? log->GetLineLength(lineOffset) : 0;
}

void MessageWindow::Open()
{
    if (!(flags & (Closed | Closing)))
        return;
    // Turns a running close around where it stands: 0.05 s into closing becomes 0.15 s into
    // opening, which leaves 0.05 s to go.
    if (flags & Closing)
        windowTimer = kAnim - windowTimer;
    flags = std::uint16_t((flags & ~(Closed | Closing)) | Opening);
    indicatorPhase = 0;
    if (HasSpeaker()) {
        if (flags & NameHiding)
            nameTimer = kAnim - nameTimer;
        flags = std::uint16_t((flags & ~(NameHidden | NameHiding)) | NameShowing);
    }
}

void MessageWindow::Close(bool animated)
{
    if (!animated) {
        // The mask clears the six transition flags of window, plate and panel, and 0x49 sets
        // Closed, NameHidden and SpeedHidden. AutoIndicator, ForceAutoscroll and GuideOff stay as
        // they were.
        flags = std::uint16_t((flags & 0xFE49) | 0x49);
        windowTimer = 0;
        return;
    }
    if (flags & (Closed | Closing))
        return;
    if (flags & Opening)
        windowTimer = kAnim - windowTimer;
    flags = std::uint16_t((flags & ~Opening) | Closing);
    if (!(flags & (NameHidden | NameHiding))) {
        if (flags & NameShowing)
            nameTimer = kAnim - nameTimer;
        flags = std::uint16_t((flags & ~NameShowing) | NameHiding);
    }
    if (!(flags & (SpeedHidden | SpeedLeaving))) {
        // A panel still fading in is mirrored like the window. One fully shown has been using the
        // timer to count its stay, so the timer must restart at 0 for the fade out.
        if (flags & SpeedAppearing)
            speedTimer = kAnim - speedTimer;
        else
            speedTimer = 0;
        flags = std::uint16_t((flags & ~SpeedAppearing) | SpeedLeaving);
    }
}

// A plate already shown or on its way in is left alone, so repeated calls do not restart the
// slide.
void MessageWindow::ShowName()
{
    if (!HasSpeaker())
        return;
    if (flags & NameHidden) {
        flags = std::uint16_t((flags & ~NameHidden) | NameShowing);
        nameTimer = 0;
    } else if (flags & NameHiding) {
        nameTimer = kAnim - nameTimer;
        flags = std::uint16_t((flags & ~NameHiding) | NameShowing);
    }
}

void MessageWindow::NextPage()
{
    // Offset 0 is the newest line, and stepping past it gives -1. The step comes first because
    // LineLength below must measure the new line.
    if (lineOffset >= 0)
        --lineOffset;
    revealCount = textSpeed == kInstantSpeed ? LineLength() : 0;
    revealTimer = 0;
    if (!(flags & Closed) && !(flags & (NameHidden | NameHiding)) && lineOffset < 0) {
        if (flags & NameShowing)
            nameTimer = kAnim - nameTimer;
        flags |= NameHiding;
    }
}

void MessageWindow::RevealAll()
{
    revealCount = LineLength();
}

bool MessageWindow::IsRevealing() const
{
    return revealCount < LineLength();
}

void MessageWindow::Update(float dt, const Kavra::InputSystem::KaVirtualKey* keys)
{
    if (IsOpen() && keys) {
        const bool faster = keys->IsRepeat(AdvButtonRight);
        const bool slower = keys->IsRepeat(AdvButtonLeft);
        if (faster && textSpeed < kInstantSpeed)
            ++textSpeed;
        if (slower && textSpeed > 0)
            --textSpeed;
        // A key counts even when the speed is already at its limit: it brings the panel up or, if
        // the panel is fully shown, starts its 3 s stay again.
        if (faster || slower) {
            if (flags & SpeedHidden) {
                flags = std::uint16_t((flags & ~SpeedHidden) | SpeedAppearing);
                speedTimer = 0;
            } else if (flags & SpeedLeaving) {
                speedTimer = kAnim - speedTimer;
                flags = std::uint16_t((flags & ~SpeedLeaving) | SpeedAppearing);
            } else if (!(flags & SpeedAppearing)) {
                speedTimer = 0;
            }
        }
    }
    if (flags & (NameShowing | NameHiding)) {
        nameTimer += dt;
        if (nameTimer >= kAnim) {
            if (flags & NameHiding)
                flags |= NameHidden;
            flags &= ~(NameShowing | NameHiding);
            nameTimer = 0;
        }
    }
    // One timer serves three phases in turn, 0.2 s of fading in, 3 s of stay and 0.2 s of fading
    // out, and goes back to 0 at each change.
    if (!(flags & SpeedHidden)) {
        speedTimer += dt;
        if ((flags & SpeedAppearing) && speedTimer >= kAnim) {
            flags &= ~SpeedAppearing;
            speedTimer = 0;
        } else if ((flags & SpeedLeaving) && speedTimer >= kAnim) {
            flags = std::uint16_t((flags & ~SpeedLeaving) | SpeedHidden);
            speedTimer = 0;
        } else if (!(flags & (SpeedAppearing | SpeedLeaving)) && speedTimer >= kSpeedPanelStay) {
            flags |= SpeedLeaving;
            speedTimer = 0;
        }
    }
    if (flags & (Opening | Closing)) {
        windowTimer += dt;
        if (windowTimer >= kAnim) {
            if (flags & Closing)
                flags |= Closed;
            flags &= ~(Opening | Closing);
            windowTimer = 0;
        }
        // Text and indicator wait while the window moves. A closed window does not return here, so
        // its line goes on being revealed for Draw with closedByScript.
        return;
    }
    if (lineOffset < 0)
        return;
    const std::uint32_t length = LineLength();
    if (revealCount < length) {
        // The instant speed has to be handled before the table is read, since kRevealStep has
        // entries for speeds 0 to 3 only.
        if (textSpeed >= kInstantSpeed) {
            revealCount = length;
        } else {
            revealTimer += dt;
            const float step = kRevealStep[textSpeed];
            // A long frame takes several steps and the time left over is carried on. At speed 2 a
            // line of 40 bytes needs 20 steps of 0.1 s, about 2 s; the min keeps an odd length
            // from being overrun.
            while (revealTimer > step && revealCount < length) {
                revealCount = std::min<std::uint32_t>(revealCount + 2, length);
                revealTimer -= step;
            }
        }
    }
    // The phase moves under the same conditions in which DrawIndicator shows something: a fully
    // revealed line or AutoIndicator, and not ForceAutoscroll.
    if ((revealCount >= length || (flags & AutoIndicator)) && !(flags & ForceAutoscroll))
        indicatorPhase = std::fmod(indicatorPhase + dt, kIndicatorPeriod);
}

void MessageWindow::DrawText(const AdvPanelPainter& painter) const
{
    if (log && lineOffset >= 0)
        log->DrawRevealed(lineOffset, std::int32_t(revealCount));
    DrawIndicator(painter);
}

void MessageWindow::DrawIndicator(const AdvPanelPainter& painter) const
{
    if ((flags & ForceAutoscroll) || !painter.CanDraw())
        return;
    const float u = indicatorPhase / kIndicatorPeriod;
    if (flags & AutoIndicator) {
        // The alpha is 0 at both ends of the period and 1 in the middle: at u 0.25 it is 0.5625,
        // at u 0.5 it is 16 / 16 = 1. The wrap of the phase is therefore not seen.
        painter.Color(1, 1, 1, 16 * u * u * (1 - u) * (1 - u));
        painter.Part(1169, 633, 1217, 681, 364, 326, 412, 374);
        painter.Color(1, 1, 1, 1);
        return;
    }
    if (lineOffset < 0 || IsRevealing())
        return;
    // One full turn per period, so the angle also wraps without a jump.
    const float angle = 2 * std::numbers::pi_v<float> * u;
    const Kavra::Graphics::KaRectF a{1170, 635, 1218, 683}, as{461, 327, 509, 375};
    const Kavra::Graphics::KaRectF b{1169, 633, 1217, 681}, bs{412, 326, 460, 374};
    painter.drawer->DrawRotated(painter.texture, &a, &as, angle);
    painter.drawer->DrawRotated(painter.texture, &b, &bs, angle);
}

void MessageWindow::Draw(const AdvPanelPainter& painter, bool closedByScript) const
{
    // A closed window shows no band, plate or guide, but the line itself is still drawn when the
    // script closed the window.
    if (flags & Closed) {
        if (closedByScript)
            DrawText(painter);
        return;
    }
    // Without the window graphics (still loading) the parts are left out; the text is not.
    const float u = windowTimer / kAnim;
    const float bandAlpha = (flags & Opening) ? u : (flags & Closing) ? 1 - u : 1;
    // The guide slides in from the right while the band only fades. Halfway through either
    // movement the offset is 1277 * 0.25, about 319.
    const float guideOffset = (flags & Opening) ? 1277 * (1 - EaseOut(u)) : (flags & Closing) ? 1277 * EaseIn(u) : 0;
    painter.Color(1, 1, 1, bandAlpha);
    painter.Part(0, 561, 1280, 696, 249, 0, 255, 136);
    painter.Color(1, 1, 1, 1);

    if (!(flags & SpeedHidden)) {
        const float s = speedTimer / kAnim;
        painter.Color(1, 1, 1, (flags & SpeedAppearing) ? s : (flags & SpeedLeaving) ? 1 - s : 1);
        painter.Part(1130, 529, 1180, 569, 416, 386, 466, 426);
        painter.Part(1180, 529, 1280, 569, 466, 386, 494, 426);
        for (int i = 0; i < 5; ++i) {
            const float x = 1154.0f + 22 * i;
            // Speed 0 shows one mark in the first picture and speed 4 all five.
            if (i <= textSpeed)
                painter.Part(x, 535, x + 32, 567, 124, 160, 156, 192);
            else
                painter.Part(x, 535, x + 32, 567, 156, 160, 188, 192);
        }
        if (painter.drawer)
            painter.drawer->ResetState();
        painter.Color(1, 1, 1, 1);
    }

    const float nameWidth = NameWidth();
    float plateOffset = 0;
    if (!(flags & NameHidden)) {
        const float n = nameTimer / kAnim;
        // The plate's right edge is at 161 + nameWidth, so this offset moves it just past the left
        // edge of the screen: a name 100 wide needs -261.
        const float hidden = -(161 + nameWidth);
        if (flags & NameShowing)
            plateOffset = hidden * (1 - EaseOut(n));
        else if (flags & NameHiding)
            plateOffset = hidden * EaseIn(n);
        painter.Part(1, 508, 83, 594, 322, 426, 404, 512, plateOffset);
        // Only the middle piece stretches with the name; the two ends keep their widths of 82 and
        // 78.
        painter.Part(83, 508, 83 + nameWidth, 594, 404, 426, 434, 512, plateOffset);
        painter.Part(83 + nameWidth, 508, 161 + nameWidth, 594, 434, 426, 512, 512, plateOffset);
    }

    if (!(flags & GuideOff)) {
        painter.Part(3, 682, 53, 722, 416, 386, 466, 426, guideOffset);
        painter.Part(53, 682, 1280, 722, 466, 386, 494, 426, guideOffset);
        DrawGuideRow(painter, kStoryGuide, 689, guideOffset);
    }

    if (lineOffset >= 0) {
        // The name takes the plate's offset so that both slide together. The message text has no
        // offset and is left out until the window stands still.
        if (!(flags & NameHidden) && log)
            log->DrawSpeaker(lineOffset, 87 + plateOffset, 526);
        if (!(flags & (Opening | Closing)))
            DrawText(painter);
    }
}
