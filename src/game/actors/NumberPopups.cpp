#include "game/actors/NumberPopups.h"

#include "engine/media/CBmpFont.h"
#include "game/objects/IGameObj.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr float kLifetime = 1.0f;
constexpr float kRise = 40.0f;
constexpr float kAboveHead = 170.0f;
// Our number font is the plain text font: drawn twice its size, a pop-up stands out above
// everything that moves on the floor. It stays centred where the record places it.
constexpr float kPopupScale = 2.0f;

// A pop-up that would meet a queued one is lifted just clear of it, at most this many rows above
// the first; when there is no room up to there it waits, a step at a time, until there is.
constexpr float kRowGap = 2.0f;
constexpr int kMaxRowsAbove = 2;
constexpr float kWaitStep = 0.1f;
// Hits faster than the rows clear them (an actor struck every frame out of sight while the
// player dashes) would queue numbers for minutes, none of them read in time. A number that
// would wait longer than this drops the ones still waiting: the newest hit is the one the
// player wants to see, the older waiting ones are stale by then, and the numbers already
// showing finish as they are. So the queue holds a few seconds of numbers, whatever comes.
constexpr float kMaxWait = 2.0f;
constexpr float kEpsilon = 1e-3f;
// Without the font (tests of the rules alone) a row is as high as the program's font draws it.
constexpr float kUnboundRowHeight = 44.0f;

constexpr float kRimColour[3] = {0.06f, 0.05f, 0.1f};
constexpr float kRimWidth = 2.0f;
constexpr float kRimSteps[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

// Red, green, blue per kind.
constexpr std::uint8_t kColours[5][3] = {
    {255, 255, 255}, {141, 245, 161}, {255, 255, 255}, {245, 142, 141}, {252, 204, 31},
};

} // namespace

void MakeNumberPopup(std::int32_t kind, NumberPopup& record)
{
    switch (kind) {
    case kPopupMiss:
        std::snprintf(record.text, sizeof record.text, "%s", "ミス");
        record.halfWidth = 30;
        return;
    case kPopupPoints: std::snprintf(record.text, sizeof record.text, "%dP", record.value); break;
    case kPopupMoney: std::snprintf(record.text, sizeof record.text, "￥%d", record.value); break;
    default: std::snprintf(record.text, sizeof record.text, "%d", record.value); break;
    }
    record.halfWidth = 10.0f * static_cast<float>(std::strlen(record.text));
}

namespace {

// How far a pop-up has risen s seconds after it showed (it slows down).
float Risen(float s)
{
    s = std::clamp(s, 0.0f, kLifetime);
    return s * (2.0f - s) * kRise;
}

// When the pop-up shows, in seconds from now (negative: already showing).
float StartsIn(const NumberPopup& popup) { return popup.delay - popup.age; }

} // namespace

float NumberPopups::RowHeight() const
{
    if (!font_)
        return kUnboundRowHeight;
    return static_cast<float>(font_->GetLineHeight()) * kPopupScale + 2.0f * kRimWidth + kRowGap;
}

// The lifts a new pop-up must keep out of (open, from low to high) so as not to meet a queued
// one. Two pop-ups rise alike, so while both show the later one only gains height over the
// earlier (the earlier slows down first): above it, it must clear it when it appears; below it,
// when the earlier one goes.
std::optional<NumberPopups::Band> NumberPopups::Blocked(const NumberPopup& other, const NumberPopup& popup) const
{
    const bool otherFirst = StartsIn(other) <= StartsIn(popup);
    const float apart = otherFirst ? StartsIn(popup) - StartsIn(other) : StartsIn(other) - StartsIn(popup);
    if (apart >= kLifetime)
        return std::nullopt; // they never show together
    const float height = RowHeight();
    const float gainAtStart = Risen(apart), gainAtEnd = Risen(kLifetime) - Risen(kLifetime - apart);
    if (otherFirst)
        return Band{other.lift - height + gainAtEnd, other.lift + height + gainAtStart};
    return Band{other.lift - height - gainAtStart, other.lift + height - gainAtEnd};
}

std::optional<float> NumberPopups::FreeLift(const NumberPopup& popup) const
{
    std::vector<Band> blocked;
    for (const NumberPopup& other : queue_)
        if (const auto band = Blocked(other, popup))
            blocked.push_back(*band);
    // The lowest free lift is the first row's or the top of a blocked band.
    std::vector<float> places{0.0f};
    for (const Band& band : blocked)
        places.push_back(band.high);
    std::sort(places.begin(), places.end());
    const float highest = kMaxRowsAbove * RowHeight();
    for (float lift : places) {
        const bool free = std::none_of(blocked.begin(), blocked.end(), [lift](const Band& band) {
            return lift > band.low + kEpsilon && lift < band.high - kEpsilon;
        });
        if (lift >= 0 && lift <= highest + kEpsilon && free)
            return lift;
    }
    return std::nullopt;
}

void NumberPopups::DropWaiting()
{
    std::erase_if(queue_, [](const NumberPopup& popup) { return StartsIn(popup) > 0; });
}

void NumberPopups::Add(std::int32_t kind, std::int32_t value, float delay)
{
    NumberPopup popup;
    popup.kind = kind;
    popup.value = value;
    popup.delay = delay;
    MakeNumberPopup(kind, popup);
    // Waiting ends at the latest when every queued pop-up has gone.
    const auto allGone = [this] {
        float last = 0;
        for (const NumberPopup& other : queue_)
            last = std::max(last, StartsIn(other) + kLifetime);
        return last;
    };
    float waitEnds = allGone();
    for (;;) {
        if (const auto lift = FreeLift(popup)) {
            popup.lift = *lift;
            queue_.push_back(popup);
            return;
        }
        if (popup.delay >= waitEnds) { // not reached: by then nothing is in the way
            queue_.push_back(popup);
            return;
        }
        popup.delay += kWaitStep;
        if (popup.delay - delay > kMaxWait + kEpsilon) {
            // What is left shows now and is gone within a second: the wait ends by then.
            DropWaiting();
            popup.delay = delay;
            waitEnds = allGone();
        }
    }
}

void NumberPopups::Update(float seconds)
{
    for (NumberPopup& popup : queue_)
        popup.age += seconds;
    std::erase_if(queue_, [](const NumberPopup& popup) { return popup.age >= popup.delay + kLifetime; });
}

std::deque<NumberPopups::Placement> NumberPopups::Place(const FloatPoint& camera) const
{
    std::deque<Placement> shown;
    if (!owner_)
        return shown;
    for (const NumberPopup& popup : queue_) {
        if (popup.delay > popup.age)
            continue;
        const float t = popup.age - popup.delay;
        const auto& rgb = kColours[popup.kind >= 0 && popup.kind < 5 ? popup.kind : 0];
        Placement place{&popup,
                        {owner_->position.x - camera.x - popup.halfWidth,
                         owner_->position.y - camera.y - kAboveHead - popup.lift - Risen(t)},
                        {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f - t * t}};
        shown.push_back(place);
    }
    return shown;
}

void NumberPopups::Draw(const FloatPoint& camera) const
{
    if (!font_)
        return;
    for (const Placement& place : Place(camera)) {
        const float x = place.at.x - place.popup->halfWidth * (kPopupScale - 1.0f), y = place.at.y;
        // A dark rim first, the text's own copies shifted all round, so the number reads on a
        // pale floor as on a dark one.
        const float rim[4] = {kRimColour[0], kRimColour[1], kRimColour[2], place.colour[3]};
        for (const auto& step : kRimSteps) {
            const float shifted[2] = {x + step[0] * kRimWidth, y + step[1] * kRimWidth};
            font_->DrawTextScaled(place.popup->text, shifted, rim, kPopupScale, 0.0f, 0.0f);
        }
        const float at[2] = {x, y};
        font_->DrawTextScaled(place.popup->text, at, place.colour, kPopupScale, 0.0f, 0.0f);
    }
}
