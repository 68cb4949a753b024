/*
 * Keeps one lit rectangle in floor units and darkens everything around it. The two focus methods
 * only record a start and a target through BeginMove; Update then moves the current centre and
 * size between them, and Draw reads those current values without changing them. Once a glide has
 * ended, a room stays put while a spot follows the leader's drawn position.
 */
#include "dungeon/map/DarknessOverlay.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IMapCameraView.h"
#include "engine/graphics/IKavraSpriteDraw.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kHalfPi = 1.57079632679f;
// The spot's centre sits this far below the cell's top: the leader's drawn middle.
constexpr float kSpotRise = 10.0f;
constexpr float kBlack[4] = {0, 0, 0, DarknessOverlay::kFillAlpha};
constexpr float kWhite[4] = {1, 1, 1, 1};

} // namespace

Kavra::Graphics::KaRectF DarknessNineSlice::Piece(std::int32_t i)
{
    const std::int32_t c = i % 3, r = i / 3;
    return {kCuts[c], kCuts[r], kCuts[c + 1], kCuts[r + 1]};
}

void DarknessOverlay::BeginMove(State state, Kind kind, Vec centre, Vec size, bool dashing)
{
    // The glide starts from wherever the rectangle is now, so a new target in the middle of a move
    // causes no jump.
    previousCentre_ = centre_;
    previousSize_ = size_;
    targetCentre_ = centre;
    targetSize_ = size;
    timer_ = 0;
    state_ = state;
    kind_ = kind;
    // A zero duration makes the next Update land on the target, even when it is passed zero
    // seconds.
    duration_ = dashing ? 0.0f : kMoveSeconds;
}

void DarknessOverlay::FocusRoom(const CCell& cell, bool dashing)
{
    const CRoom* room = map_.GetRoom(cell.Room);
    if (!room || room->Kind == eRoomType::Maze) {
        FocusSpot(cell, dashing);
        return;
    }
    // The bounds are inclusive, hence the added one: X0 4 and X1 8 make five cells, 500 units
    // wide, centred at 400 + 250 = 650.
    const float w = static_cast<float>(room->X1 - room->X0 + 1) * CDungeonMap::kCellSize;
    const float h = static_cast<float>(room->Y1 - room->Y0 + 1) * CDungeonMap::kCellSize;
    BeginMove(MovingToRoom, RoomKind,
              {static_cast<float>(room->X0) * CDungeonMap::kCellSize + w / 2,
               static_cast<float>(room->Y0) * CDungeonMap::kCellSize + h / 2},
              {w, h}, dashing);
}

void DarknessOverlay::FocusSpot(const CCell& cell, bool dashing)
{
    BeginMove(MovingToSpot, SpotKind,
              {static_cast<float>(cell.X) * CDungeonMap::kCellSize + CDungeonMap::kCellSize / 2,
               static_cast<float>(cell.Y) * CDungeonMap::kCellSize + kSpotRise},
              {CDungeonMap::kCellSize, CDungeonMap::kCellSize}, dashing);
}

void DarknessOverlay::Update(float seconds)
{
    if (state_ == MovingToRoom || state_ == MovingToSpot) {
        timer_ = std::min(timer_ + seconds, duration_);
        // The sine moves fast first and slows toward the end: halfway through the time it is about
        // 0.71, at the end 1. The test also avoids dividing by a zero duration.
        const float t = duration_ > 0 ? std::sin(timer_ / duration_ * kHalfPi) : 1.0f;
        size_.x = previousSize_.x + (targetSize_.x - previousSize_.x) * t;
        size_.y = previousSize_.y + (targetSize_.y - previousSize_.y) * t;
        centre_.x = previousCentre_.x + (targetCentre_.x - previousCentre_.x) * t;
        centre_.y = previousCentre_.y + (targetCentre_.y - previousCentre_.y) * t;
        if (timer_ >= duration_) {
            previousCentre_ = targetCentre_;
            previousSize_ = targetSize_;
            state_ = Still;
        }
    } else if (kind_ == SpotKind) {
        centre_ = {followed_.x, followed_.y + kSpotRise};
    }
}

void DarknessOverlay::Snap()
{
    state_ = Still;
    previousSize_ = size_ = targetSize_;
    previousCentre_ = centre_ = targetCentre_;
}

void DarknessOverlay::Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, Kavra::Graphics::IKavraTexture* texture,
                           const IMapCameraView& camera) const
{
    using Kavra::Graphics::KaRectF;
    const FloatPoint scroll = camera.GetOrigin();
    const float cx = centre_.x - scroll.x, cy = centre_.y - scroll.y;
    const float hw = size_.x / 2, hh = size_.y / 2;

    drawer.SetBlendMode(Kavra::Graphics::kKaBlendAlpha);
    drawer.SetTextureMode(Kavra::Graphics::kKaTextureModulate);
    drawer.SetColor(kWhite);
    if (texture) {
        for (std::int32_t i = 0; i < 9; ++i) {
            // The middle piece is the lit rectangle itself, so it stays undrawn here and in the
            // fills below.
            if (i == 4)
                continue;
            const std::int32_t c = i % 3, r = i / 3;
            const KaRectF source = DarknessNineSlice::Piece(i);
            const float pw = source.right - source.left, ph = source.bottom - source.top;
            // Corners keep their source size; only the middle column stretches to the lit width
            // and the middle row to the lit height.
            const float w = c == 1 ? size_.x : pw;
            const float h = r == 1 ? size_.y : ph;
            // Each outer piece touches the lit edge: for a width of 100 the left one is centred at
            // cx - 153 and spans cx - 256 to cx - 50.
            const float x = cx + static_cast<float>(c - 1) * (hw + pw / 2);
            const float y = cy + static_cast<float>(r - 1) * (hh + ph / 2);
            const KaRectF destination{x - w / 2, y - h / 2, x + w / 2, y + h / 2};
            drawer.Draw(texture, &destination, &source);
        }
    }

    // The black reaches the map's far edges and the screen, whichever lies further out.
    const IMapCameraView::ViewRect view = camera.GetViewRect();
    const float mapRight = static_cast<float>(map_.GetWidth()) * CDungeonMap::kCellSize;
    const float mapBottom = static_cast<float>(map_.GetHeight()) * CDungeonMap::kCellSize;
    // kEdge equals the width of the outer texture cuts, so the black begins exactly where the soft
    // edge ends, without gap or overlap.
    const float xs[4] = {std::min(view.Left, 0.0f) - scroll.x, cx - hw - kEdge, cx + hw + kEdge,
                         std::max(mapRight, view.Right) - scroll.x};
    const float ys[4] = {std::min(view.Top, 0.0f) - scroll.y, cy - hh - kEdge, cy + hh + kEdge,
                         std::max(mapBottom, view.Bottom) - scroll.y};
    for (std::int32_t i = 0; i < 9; ++i) {
        if (i == 4)
            continue;
        const std::int32_t c = i % 3, r = i / 3;
        const KaRectF rect{xs[c], ys[r], xs[c + 1], ys[r + 1]};
        // Near a border the soft edge can reach past the outer limit, which leaves that strip
        // empty or inverted, so it is skipped.
        if (rect.right > rect.left && rect.bottom > rect.top)
            drawer.FillRect(kBlack, &rect);
    }
}
