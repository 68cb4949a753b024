#pragma once
// Pulls the first item lying in the user's facing line into the container; a trap pulled springs
// on the user, a power item is used at once.

#include "dungeon/map/IMapCameraView.h"
#include "game/objects/FloatPoint.h"
#include "items/kinds/CSukimaImpl.h"

class VacuumSukima : public CSukimaImpl {
public:
    /// How far outside the camera's view a pulled item's flight may still end.
    static constexpr float kViewMargin = 50.0f;

    /// The flight's end point, moved back along the line from `from` onto the edge of the view
    /// widened by the margin when it lies outside: first across, then down.
    static FloatPoint KeepEndInView(FloatPoint from, FloatPoint to, const IMapCameraView::ViewRect& view);

    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
};
