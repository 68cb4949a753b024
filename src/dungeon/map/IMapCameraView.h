#pragma once
// What the floor map sees of the dungeon camera: the visible rectangle in world pixels,
// its origin, how far it is raised, and which object it follows.

#include "game/objects/FloatPoint.h"

#include <cstdint>

class IMapCameraView {
public:
    struct ViewRect {
        float Left = 0, Top = 0, Right = 0, Bottom = 0;
    };

    virtual ~IMapCameraView() = default;
    /// The world rectangle the screen shows now.
    virtual ViewRect GetViewRect() const = 0;
    /// The world position of the screen's top left corner.
    virtual FloatPoint GetOrigin() const = 0;
    /// How far the view is shifted up from centring its look-at point.
    virtual float GetVerticalOffset() const = 0;
    /// Makes the camera follow the object of that id (-1: nothing).
    virtual void SetFollowTarget(std::int32_t objectId) = 0;
};
