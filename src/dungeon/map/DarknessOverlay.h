#pragma once
// The darkness of a dark floor: translucent black everywhere but a lit rectangle (the
// leader's room, or a one-cell spot in corridors and mazes) whose edge fades through a
// nine-part soft-edge texture. A change of the lit rectangle glides there with a sine
// ease-out, or jumps while the leader dashes. Floor coordinates are 100 units a cell.

#include "engine/graphics/KaRectF.h"

#include <array>
#include <cstdint>

namespace Kavra::Graphics {
class IKavraSpriteDraw;
class IKavraTexture;
}

class CCell;
class CDungeonMap;
class IMapCameraView;

/// The source rectangles of the 512 x 512 darkness texture, cut at 206 and 306 both ways.
struct DarknessNineSlice {
    static constexpr float kCuts[4] = {0, 206, 306, 512};
    /// Piece i (column i mod 3, row i div 3).
    static Kavra::Graphics::KaRectF Piece(std::int32_t i);
};

class DarknessOverlay {
public:
    enum State : std::int32_t { Still = 0, MovingToRoom = 1, MovingToSpot = 2 };
    enum Kind : std::int32_t { RoomKind = 1, SpotKind = 2 };
    static constexpr float kMoveSeconds = 0.26f;
    static constexpr float kFillAlpha = 0.667f;
    /// The edge pieces' reach beyond the lit rectangle.
    static constexpr float kEdge = 206.0f;

    struct Vec {
        float x = 0, y = 0;
    };

    /// An overlay over the map, which outlives it.
    explicit DarknessOverlay(const CDungeonMap& map) : map_(map) {}

    /// Aims at the cell's room (a maze aims at the spot instead); the cell must lie in a room.
    /// While the leader dashes the move takes no time.
    void FocusRoom(const CCell& cell, bool dashing);
    /// Aims at the one-cell spot around the cell.
    void FocusSpot(const CCell& cell, bool dashing);
    /// Advances the glide by the seconds; a still spot stays on the followed point.
    void Update(float seconds);
    /// Finishes the glide at once.
    void Snap();
    /// The leader's drawn position (its pixel x, and its pixel y less its height).
    void SetFollowedPoint(float x, float y) { followed_ = {x, y}; }
    /// Queues nothing itself: draws the eight edge pieces with the texture (skipped when null)
    /// and the eight black fills around them, all less the camera's scroll.
    void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, Kavra::Graphics::IKavraTexture* texture,
              const IMapCameraView& camera) const;

    State GetState() const { return state_; }
    Kind GetKind() const { return kind_; }
    float Duration() const { return duration_; }
    Vec Centre() const { return centre_; }
    Vec Size() const { return size_; }
    Vec TargetCentre() const { return targetCentre_; }
    Vec TargetSize() const { return targetSize_; }

private:
    void BeginMove(State state, Kind kind, Vec centre, Vec size, bool dashing);

    const CDungeonMap& map_;
    State state_ = Still;
    Kind kind_ = RoomKind;
    float timer_ = 0;
    float duration_ = 0;
    Vec centre_, previousCentre_, targetCentre_;
    Vec size_, previousSize_, targetSize_;
    Vec followed_;
};
