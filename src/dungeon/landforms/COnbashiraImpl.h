#pragma once
// An onbashira (kind 45): a pillar planted by a skill that lasts three turn ends and breaks at
// one strike; broken by the player, it slides away from the striker along the floor and hits
// the first actor in its path.

#include "dungeon/landforms/CIcicleImpl.h"
#include "game/objects/GridPoint.h"

class COnbashiraImpl : public CIcicleImpl {
public:
    using CIcicleImpl::CIcicleImpl;
    void Setup() override;
    bool OnStruck(CCommandController& commands, CActor* striker) override;

    /// Where a slide in the direction ends: before a wall, or on the first cell holding an
    /// actor or a landform that stops sliders.
    GridPoint SlideEnd(std::int32_t direction) const;

protected:
    std::int16_t Lifetime() const override { return 3; }

private:
    void Slide(CCommandController& commands, CActor& striker);
};
