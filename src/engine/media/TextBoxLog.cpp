#include "engine/media/TextBoxLog.h"

#include <atomic>
#include <cmath>
#include <cstdio>

namespace Kavra::FontLib {
namespace {

std::atomic<TextBoxLog*> installed{nullptr};

constexpr float kUnseenAlpha = 0.1f;
constexpr float kShadowReach = 4;
constexpr float kSlack = 1; // anti-aliased edges may touch

std::string Describe(const DrawnTextBox& box)
{
    char where[96];
    std::snprintf(where, sizeof where, " at (%.0f, %.0f)-(%.0f, %.0f)", box.left, box.top, box.right, box.bottom);
    return "\"" + box.text + "\"" + where;
}

bool Overlap(const DrawnTextBox& a, const DrawnTextBox& b)
{
    return a.left + kSlack < b.right && b.left + kSlack < a.right && a.top + kSlack < b.bottom &&
           b.top + kSlack < a.bottom;
}

bool IsShadow(const DrawnTextBox& a, const DrawnTextBox& b)
{
    return a.text == b.text && std::fabs(a.left - b.left) <= kShadowReach && std::fabs(a.top - b.top) <= kShadowReach;
}

} // namespace

void TextBoxLog::Install(TextBoxLog* log) { installed.store(log); }

bool TextBoxLog::Recording() { return installed.load() != nullptr; }

void TextBoxLog::Note(DrawnTextBox box)
{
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
    for (const DrawnTextBox& box : boxes)
        if (box.alpha >= kUnseenAlpha && box.right > box.left && box.bottom > box.top)
            seen.push_back(&box);
    std::vector<std::string> problems;
    for (const DrawnTextBox* box : seen)
        if (box->left < -kSlack || box->top < -kSlack || box->right > width + kSlack || box->bottom > height + kSlack)
            problems.push_back(Describe(*box) + " leaves the screen");
    for (std::size_t i = 0; i < seen.size(); ++i)
        for (std::size_t j = i + 1; j < seen.size(); ++j)
            if (Overlap(*seen[i], *seen[j]) && !IsShadow(*seen[i], *seen[j]))
                problems.push_back(Describe(*seen[i]) + " overlaps " + Describe(*seen[j]));
    return problems;
}

} // namespace Kavra::FontLib
