/*
 * Runs a one-line strip of icons and text that slides in from the right edge of the screen and
 * fades as it moves. Select only records a request; Update, driven by a four-state machine, acts
 * on it, and Draw renders whatever the current state calls for. Replacing a shown line takes a
 * full cycle: it slides out, passes through Hidden, and the new line slides in. The measuring code
 * and the drawing code must advance by the same amounts, since the strip's position and scale come
 * from the measured width.
 */
#include "dungeon/DungeonGuide.h"

#include "app/GameSetting.h"
#include "dungeon/DungeonGuideTable.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CBmpFont.h"
#include "engine/media/CTexCache.h"
#include "engine/media/TextBoxLog.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

// Follows every item, the last one included, so a line's width ends with this margin.
constexpr float kItemGap = 16;
constexpr float kTextGap = 4;
constexpr float kLetterSpacing = 2;
constexpr float kTextY = 690;
// The strip's pieces on the interface texture: a left cap and a one-texel body stretched.
constexpr Kavra::Graphics::KaRectF kCapSource{416, 384, 443, 424};
constexpr Kavra::Graphics::KaRectF kBodySource{466, 384, 467, 424};
// The 40-unit height matches the source rectangles, so the strip isn't stretched vertically.
constexpr float kStripTop = 680, kStripBottom = 720, kCapWidth = 26;
constexpr std::uint32_t kDungeonGuideWholeText = std::numeric_limits<std::uint32_t>::max();

// A line wider than the screen (the floor's, in the game's font) is drawn smaller to fit,
// its rounded cap included; the scale of a line of the width, 1 for every line that fits.
float FitScale(float width)
{
    // The cap sticks out to the left of the line, so its width is taken off the room. A line twice
    // as wide as the room gets scale 0.5.
    constexpr float kRoom = DungeonGuide::kScreenWidth - kCapWidth;
    return width > kRoom ? kRoom / width : 1.0f;
}

} // namespace

// Indexed by the state's numeric value, so the order here and in kDraws must follow the enum.
const std::array<DungeonGuide::StateUpdate, 4> DungeonGuide::kUpdates = {
    &DungeonGuide::UpdateHidden, &DungeonGuide::UpdateSlidingIn, &DungeonGuide::UpdateSlidingOut,
    &DungeonGuide::UpdateShown};
const std::array<DungeonGuide::StateDraw, 4> DungeonGuide::kDraws = {
    nullptr, &DungeonGuide::DrawSlidingIn, &DungeonGuide::DrawSlidingOut, &DungeonGuide::DrawShown};

DungeonGuide::DungeonGuide(Kavra::Graphics::IKavraSpriteDraw& drawer, Kavra::FontLib::CBmpFont* font,
                           const GameSetting& setting)
    : drawer_(drawer), font_(font), setting_(setting)
{
}

void DungeonGuide::Select(std::int32_t line)
{
    if (setting_.HelpShowing)
        requested_ = line;
}

void DungeonGuide::Hide()
{
    if (state_ == Hidden)
        return;
    state_ = SlidingOut;
    elapsed_ = 0;
    // Drops any waiting line; otherwise UpdateHidden would slide it in as soon as this one had
    // gone.
    requested_ = -1;
}

void DungeonGuide::Update(float seconds) { (this->*kUpdates[static_cast<std::size_t>(state_)])(seconds); }

void DungeonGuide::Draw()
{
    if (const StateDraw draw = kDraws[static_cast<std::size_t>(state_)])
        (this->*draw)();
}

// Each state tests before it adds the time, so a change happens on the frame after 0.2 s.
void DungeonGuide::UpdateHidden(float)
{
    if (requested_ < 0)
        return;
    state_ = SlidingIn;
    current_ = requested_;
    elapsed_ = 0;
    // Consumed here, or UpdateShown would take it for a new request and send the line straight out
    // again.
    requested_ = -1;
}

void DungeonGuide::UpdateSlidingIn(float seconds)
{
    if (elapsed_ >= kSlideSeconds)
        state_ = Shown;
    elapsed_ += seconds;
}

void DungeonGuide::UpdateSlidingOut(float seconds)
{
    if (elapsed_ >= kSlideSeconds) {
        state_ = Hidden;
        current_ = -1;
    }
    elapsed_ += seconds;
}

void DungeonGuide::UpdateShown(float)
{
    if (requested_ < 0)
        return;
    // The request stays set through the slide out, and UpdateHidden picks it up afterwards.
    state_ = SlidingOut;
    elapsed_ = 0;
}

void DungeonGuide::DrawSlidingIn()
{
    // The offset eases out: at u = 0.5 it is 1 - 0.5 * 1.5 = 0.25 of the width, so three quarters
    // of the line is already in. The last frame can have u above 1, hence the clamp on alpha.
    const float w = LineWidth(current_) * FitScale(LineWidth(current_)), u = elapsed_ / kSlideSeconds;
    DrawStrip(kScreenWidth - w + w * (1 - u * (2 - u)), std::clamp(u, 0.0f, 1.0f));
}

void DungeonGuide::DrawSlidingOut()
{
    // Eases in, the reverse of the entry: at u = 0.5 the line has moved only a quarter of its
    // width.
    const float w = LineWidth(current_) * FitScale(LineWidth(current_)), u = elapsed_ / kSlideSeconds;
    DrawStrip(kScreenWidth - w + w * u * u, std::clamp(1 - u, 0.0f, 1.0f));
}

void DungeonGuide::DrawShown() { DrawStrip(kScreenWidth - LineWidth(current_) * FitScale(LineWidth(current_)), 1); }

void DungeonGuide::DrawStrip(float x, float alpha)
{
    const float colour[4] = {1, 1, 1, alpha};
    // Must precede DrawLine, which reads this colour back for the text so that it fades with the
    // strip.
    drawer_.SetColor(colour);
    if (Kavra::Graphics::IKavraTexture* texture = textures_ ? textures_->TryGetTexture(0) : nullptr) {
        const Kavra::Graphics::KaRectF cap{x - kCapWidth, kStripTop, x + 1, kStripBottom};
        drawer_.Draw(texture, &cap, &kCapSource);
        const Kavra::Graphics::KaRectF body{x + 1, kStripTop, x + 1 + LineWidth(current_) * FitScale(LineWidth(current_)),
                                            kStripBottom};
        drawer_.Draw(texture, &body, &kBodySource);
    }
    DrawLine(x, current_);
}

// Gives the unscaled width; callers apply FitScale. A 40-wide icon with 100-wide text measures 40
// + 4 + 100 + 16 = 160.
float DungeonGuide::LineWidth(std::int32_t line) const
{
    float width = 0;
    for (const GuideItem& item : DungeonGuideTable::Line(line)) {
        if (const GuideIcon* icon = DungeonGuideTable::Icon(item.icon))
            width += icon->width;
        if (item.text)
            width += kTextGap + static_cast<float>(font_ ? font_->GetTextWidth(item.text, kLetterSpacing) : 0);
        width += kItemGap;
    }
    return width;
}

void DungeonGuide::DrawLine(float x, std::int32_t line)
{
    Kavra::Graphics::IKavraTexture* texture = textures_ ? textures_->TryGetTexture(0) : nullptr;
    const float scale = FitScale(LineWidth(line));
    for (const GuideItem& item : DungeonGuideTable::Line(line)) {
        if (const GuideIcon* icon = DungeonGuideTable::Icon(item.icon)) {
            Kavra::Graphics::KaRectF source{icon->source[0], icon->source[1], icon->source[2], icon->source[3]};
            // Swapping the source edges flips the image while the destination stays put.
            if (icon->flags & DungeonGuideTable::kMirrorX)
                std::swap(source.left, source.right);
            if (icon->flags & DungeonGuideTable::kMirrorY)
                std::swap(source.top, source.bottom);
            // A smaller line keeps its icons centred on the strip.
            const float top = icon->y + icon->height * (1 - scale) / 2;
            const Kavra::Graphics::KaRectF destination{x, top, x + icon->width * scale, top + icon->height * scale};
            if (texture)
                drawer_.Draw(texture, &destination, &source);
            if (Kavra::FontLib::TextBoxLog::Recording())
                Kavra::FontLib::TextBoxLog::NoteLabel(drawer_, destination,
                                                      ("[icon " + std::to_string(item.icon) + "]").c_str());
            x += icon->width * scale;
        }
        if (item.text) {
            if (font_ && scale < 1) {
                // Shifts down by half the height lost to scaling, keeping the text centred like
                // the icons.
                const float position[2] = {x + kTextGap * scale, kTextY + font_->GetSize() * (1 - scale) / 2};
                font_->DrawTextScaled(item.text, position, drawer_.GetColor(), scale, kLetterSpacing * scale, 0);
            } else if (font_) {
                const float position[2] = {x + kTextGap, kTextY};
                font_->DrawText(item.text, position, drawer_.GetColor(), kDungeonGuideWholeText, kLetterSpacing);
            }
            // Mirrors the sum in LineWidth, times the scale; change both together or the items
            // will no longer fill the strip exactly.
            x += (kTextGap + static_cast<float>(font_ ? font_->GetTextWidth(item.text, kLetterSpacing) : 0)) * scale;
        }
        x += kItemGap * scale;
    }
}
