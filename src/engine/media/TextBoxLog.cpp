/*
 * Collects the screen boxes of drawn texts, labels and covering panels, then searches them for
 * layout problems. NoteLabel and NoteCover bring a box into screen coordinates and pass it to
 * Note, which appends it to the one installed log under its mutex; Take hands the list over and
 * empties it. TextBoxProblems relies on the list being in drawing order, because a cover hides
 * only what was drawn before it.
 */
#include "engine/media/TextBoxLog.h"

#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/graphics/KaRectF.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

namespace Kavra::FontLib {
namespace {

std::atomic<TextBoxLog*> installed{nullptr};

constexpr float kUnseenAlpha = 0.1f;
constexpr float kCoveringAlpha = 0.5f; // a panel at half strength already hides what lies under it
constexpr float kShadowReach = 4;
constexpr float kSlack = 1; // anti-aliased edges may touch

std::string Describe(const DrawnTextBox& box)
{
    char where[96];
    // The buffer limits only the coordinates, which snprintf cuts if they are too long; the text
    // is joined outside it at its full length.
    std::snprintf(where, sizeof where, " at (%.0f, %.0f)-(%.0f, %.0f)", box.left, box.top, box.right, box.bottom);
    return "\"" + box.text + "\"" + where;
}

bool Overlap(const DrawnTextBox& a, const DrawnTextBox& b)
{
    // Boxes must share more than a pixel both ways: a right edge at 100 overlaps a left edge at
    // 98.5, since 99.5 < 100, but not one at 99.
    return a.left + kSlack < b.right && b.left + kSlack < a.right && a.top + kSlack < b.bottom &&
           b.top + kSlack < a.bottom;
}

// A picture and a font's text on one line with less than this between them read as one.
constexpr float kPictureGap = 2;

bool Touch(const DrawnTextBox& a, const DrawnTextBox& b)
{
    const bool sameLine = a.top + kSlack < b.bottom && b.top + kSlack < a.bottom;
    // Negative when the boxes overlap sideways. With a right edge at 100, a left edge at 101 gives
    // 1 and touches; 102 gives 2 and does not.
    const float gap = std::max(b.left - a.right, a.left - b.right);
    return a.picture != b.picture && sameLine && gap < kPictureGap;
}

bool Inside(const DrawnTextBox& box, const DrawnTextBox& cover)
{
    return box.left >= cover.left - kSlack && box.right <= cover.right + kSlack && box.top >= cover.top - kSlack &&
           box.bottom <= cover.bottom + kSlack;
}

bool IsShadow(const DrawnTextBox& a, const DrawnTextBox& b)
{
    return a.text == b.text && std::fabs(a.left - b.left) <= kShadowReach && std::fabs(a.top - b.top) <= kShadowReach;
}

} // namespace

void TextBoxLog::Install(TextBoxLog* log) { installed.store(log); }

bool TextBoxLog::Recording() { return installed.load() != nullptr; }

void TextBoxLog::ToScreen(const Graphics::IKavraSpriteDraw& drawer, DrawnTextBox& box)
{
    const float* m = drawer.GetTransform();
    // Without a matrix the box stays as given, so edges that may be swapped must be ordered
    // beforehand, as NoteLabel does.
    if (!m)
        return;
    const float xs[2] = {box.left, box.right}, ys[2] = {box.top, box.bottom};
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (float x : xs)
        for (float y : ys) {
            // Each row holds the x and y factors, with the translation fourth. Taking all four
            // corners keeps the result an enclosing box even when the transform rotates or
            // mirrors.
            const float sx = m[0] * x + m[1] * y + m[3], sy = m[4] * x + m[5] * y + m[7];
            left = std::min(left, sx), right = std::max(right, sx);
            top = std::min(top, sy), bottom = std::max(bottom, sy);
        }
    box.left = left, box.top = top, box.right = right, box.bottom = bottom;
}

void TextBoxLog::NoteCover(const Graphics::IKavraSpriteDraw& drawer, const Graphics::KaRectF& rectangle)
{
    if (!Recording())
        return;
    DrawnTextBox box;
    box.left = rectangle.left, box.top = rectangle.top, box.right = rectangle.right, box.bottom = rectangle.bottom;
    const float* colour = drawer.GetColor();
    box.alpha = colour ? colour[3] : 1;
    box.cover = true;
    ToScreen(drawer, box);
    Note(std::move(box));
}

void TextBoxLog::NoteLabel(const Graphics::IKavraSpriteDraw& drawer, const Graphics::KaRectF& destination,
                           const char* name)
{
    if (!Recording() || !name)
        return;
    DrawnTextBox box;
    // Pictures may be drawn mirrored, their edges swapped.
    box.left = std::min(destination.left, destination.right), box.right = std::max(destination.left, destination.right);
    box.top = std::min(destination.top, destination.bottom), box.bottom = std::max(destination.top, destination.bottom);
    const float* colour = drawer.GetColor();
    box.alpha = colour ? colour[3] : 1;
    box.text = name;
    box.picture = true;
    ToScreen(drawer, box);
    Note(std::move(box));
}

void TextBoxLog::Note(DrawnTextBox box)
{
    // Loaded once, so the test and the use see the same log even if Install runs meanwhile. The
    // log must outlive any call already past this point.
    TextBoxLog* log = installed.load();
    if (!log)
        return;
    std::lock_guard<std::mutex> lock(log->mutex_);
    log->boxes_.push_back(std::move(box));
}

std::vector<DrawnTextBox> TextBoxLog::Take()
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<DrawnTextBox> taken;
    taken.swap(boxes_);
    return taken;
}

std::vector<std::string> TextBoxProblems(const std::vector<DrawnTextBox>& boxes, float width, float height)
{
    std::vector<const DrawnTextBox*> seen;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const DrawnTextBox& box = boxes[i];
        if (box.cover || box.alpha < kUnseenAlpha || box.right <= box.left || box.bottom <= box.top)
            continue;
        bool hidden = false;
        // Only later boxes can cover this one, and a single cover must hold it whole; two covers
        // that each hide half do not count.
        for (std::size_t j = i + 1; j < boxes.size() && !hidden; ++j)
            hidden = boxes[j].cover && boxes[j].alpha >= kCoveringAlpha && Inside(box, boxes[j]);
        if (!hidden)
            seen.push_back(&box);
    }
    std::vector<std::string> problems;
    for (const DrawnTextBox* box : seen)
        if (box->left < -kSlack || box->top < -kSlack || box->right > width + kSlack || box->bottom > height + kSlack)
            problems.push_back(Describe(*box) + " leaves the screen");
    for (std::size_t i = 0; i < seen.size(); ++i)
        for (std::size_t j = i + 1; j < seen.size(); ++j)
            if (Overlap(*seen[i], *seen[j]) && !IsShadow(*seen[i], *seen[j]))
                problems.push_back(Describe(*seen[i]) + " overlaps " + Describe(*seen[j]));
            else if (Touch(*seen[i], *seen[j]))
                problems.push_back(Describe(*seen[i]) + " touches " + Describe(*seen[j]));
    return problems;
}

} // namespace Kavra::FontLib
