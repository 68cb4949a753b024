#include "game/actors/NumberPopups.h"

#include "engine/media/CBmpFont.h"
#include "game/objects/IGameObj.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr float kLifetime = 1.0f;
constexpr float kRise = 40.0f;
constexpr float kAboveHead = 170.0f;
// Our number font is the plain text font: drawn twice its size, a pop-up stands out above
// everything that moves on the floor. It stays centred where the record places it.
constexpr float kPopupScale = 2.0f;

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

void NumberPopups::Add(std::int32_t kind, std::int32_t value, float delay)
{
    NumberPopup popup;
    popup.kind = kind;
    popup.value = value;
    popup.delay = delay;
    MakeNumberPopup(kind, popup);
    queue_.push_back(popup);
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
                         owner_->position.y - camera.y - kAboveHead - t * (2.0f - t) * kRise},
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
