#pragma once
// A camera that shows a fixed world rectangle whose top left corner is its origin.

#include "dungeon/map/IMapCameraView.h"

class FixedMapCamera : public IMapCameraView {
public:
    ViewRect GetViewRect() const override { return rect; }
    FloatPoint GetOrigin() const override { return {rect.Left, rect.Top}; }
    float GetVerticalOffset() const override { return verticalOffset; }
    void SetFollowTarget(std::int32_t id) override { followed = id; }

    ViewRect rect{0, 0, 1300, 500};
    std::int32_t followed = -1;
    float verticalOffset = 0;
};
