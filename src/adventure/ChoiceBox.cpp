/*
 * Holds up to four answers and draws them as centred plates, pulsing the one under the cursor
 * until a decision and then playing a flash and a fade. One timer drives both phases: Update wraps
 * it while the player chooses and stops it once the flash is over, and Draw derives sizes and
 * alphas from it. Add the answers before setting the cursor, since AddAnswer moves the cursor back
 * to the first.
 */
#include "adventure/ChoiceBox.h"

#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CBmpFont.h"

#include <cmath>

float SmoothStep(float u, float a, float b)
{
    return a + (b - a) * u * u * (3.0f - 2.0f * u);
}

void ChoiceBox::Clear()
{
    for (int i = 0; i < count; ++i)
        answers[i].clear();
    flags &= ~Decided;
    count = 0;
    timer = 0;
}

void ChoiceBox::AddAnswer(const char* text)
{
    if (count >= kMaxAnswers || !text)
        return;
    answers[count++] = text;
    flags &= ~Decided;
    cursor = 0;
}

void ChoiceBox::SetCursor(int index)
{
    timer = 0;
    if (index < 0)
        cursor = std::uint8_t(count > 0 ? count - 1 : 0);
    else
        cursor = std::uint8_t(index < count ? index : 0);
}

void ChoiceBox::Update(float dt)
{
    timer += dt;
    if (flags & Decided) {
        // Held at the limit so that IsDecided stays true and the fade in Draw ends at alpha 0
        // instead of going below it.
        if (timer > kDecideSeconds)
            timer = kDecideSeconds;
    } else {
        timer = std::fmod(timer, 1.0f);
    }
}

float ChoiceBox::FirstRow(int count)
{
    // Rows are 116 apart and plates 95 high, so two answers fill y 164 to 375 and four fill 48 to
    // 491, both centred on 269.5.
    return count == 2 ? 164.0f : count == 3 ? 112.0f : 48.0f;
}

void ChoiceBox::DrawPlate(const AdvPanelPainter& painter, float row, float s, bool highlight) const
{
    // The plate scales about the middle of its row: at s 0.9 it runs from row + 4.75 to row +
    // 90.25, a height of 85.5.
    const float top = row - 47.5f * (s - 1);
    const float bottom = row + 95 + 47.5f * (s - 1);
    const bool narrow = flags & Narrow;
    const float left = 640 - (narrow ? 352 : 544) * s;
    const float middleEnd = 640 + (narrow ? 307 : 496) * s;
    const float right = 640 + (narrow ? 355 : 544) * s;
    const float end[4] = {148, 0, 196, 95}, middle[4] = {196, 0, 236, 95};
    const float endLit[4] = {462, 182, 486, 230}, middleLit[4] = {484, 182, 504, 230};
    const float* e = highlight ? endLit : end;
    const float* m = highlight ? middleLit : middle;
    painter.Part(left, top, left + 48 * s, bottom, e[0], e[1], e[2], e[3]);
    painter.Part(left + 48 * s, top, middleEnd, bottom, m[0], m[1], m[2], m[3]);
    painter.Part(right, top, middleEnd, bottom, e[0], e[1], e[2], e[3]); // mirrored: left and right swapped
}

void ChoiceBox::DrawAnswer(const AdvPanelPainter& painter, int index, float s, const float* color, bool highlight) const
{
    const float row = FirstRow(count) + 116.0f * index;
    painter.Color(color[0], color[1], color[2], color[3]);
    DrawPlate(painter, row, s, highlight);
    // The highlight picture is laid over a plate already drawn with its text, so no text is drawn
    // for it.
    if (highlight || !painter.fonts)
        return;
    Kavra::FontLib::CBmpFont& font = painter.fonts[0];
    const char* text = answers[index].c_str();
    const int width = font.GetTextWidth(text, 0);
    const float lineHeight = font.GetLineHeight();
    if (s == 1.0f) {
        painter.Text(0, text, float((1280 - width) / 2), row + (93 - lineHeight) / 2, color, 3);
    } else {
        const float position[2] = {(1280 - width * s) / 2, row + (95 - lineHeight * s) / 2 - 1};
        font.DrawTextScaled(text, position, color, s, 3, 0);
    }
}

void ChoiceBox::Draw(const AdvPanelPainter& painter) const
{
    if ((flags & Hidden) || count < 2 || !painter.CanDraw())
        return;
    painter.drawer->SetBlendMode(2);
    painter.drawer->SetTextureMode(1);
    const float t = timer;
    const float white[4] = {1, 1, 1, 1};
    if (!(flags & Decided)) {
        // This wave is 0 at t 0, 0.5 and 1 and reaches about 1 and -1 between them, so the plate
        // swings between 1.05 and 0.95 of its size without a jump when the timer wraps.
        const float w = 10.392304f * t * (2 * t - 1) * (t - 1);
        const float dim[4] = {0.3f, 0.3f, 0.3f, 0.9f};
        for (int i = 0; i < count; ++i)
            if (i == cursor)
                DrawAnswer(painter, i, 1 + 0.04999995f * w, white, false);
            else
                DrawAnswer(painter, i, 0.9f, dim, false);
        return;
    }
    float others = 0.9f, chosen = 1.0f;
    // The last 0.2 s fade the plates out: at t 0.8, u is 0.5, which gives the chosen plate alpha
    // 0.75 and the others 0.675.
    if (t >= 0.7f) {
        const float u = (t - 0.7f) / 0.2f;
        chosen = 1 - u * u;
        others = 0.9f * (1 - u * u);
    }
    const float dim[4] = {0.3f, 0.3f, 0.3f, others};
    // The other plates go first because the growing copy of the chosen one reaches 1.5 times its
    // size and overlaps the neighbouring rows.
    for (int i = 0; i < count; ++i)
        if (i != cursor)
            DrawAnswer(painter, i, 0.9f, dim, false);
    const float chosenColor[4] = {1, 1, 1, chosen};
    DrawAnswer(painter, cursor, 1, chosenColor, false);
    if (t < 0.5f) {
        // At t 0.25, v is 0.5: the highlight has alpha 0.5, while the copy is at scale 1.375 with
        // alpha 0.25.
        const float v = 2 * t;
        const float k = v * v * (3 - 2 * v);
        const float e = v * (2 - v);
        const float flash[4] = {1, 1, 1, 1 - k};
        DrawAnswer(painter, cursor, 1, flash, true);
        const float copy[4] = {1, 1, 1, 1 - e};
        DrawAnswer(painter, cursor, 1 + 0.5f * e, copy, false);
        DrawAnswer(painter, cursor, 1 + 0.5f * e, flash, true);
    }
    painter.Color(1, 1, 1, 1);
}
