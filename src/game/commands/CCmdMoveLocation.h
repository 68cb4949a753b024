#pragma once
// Moves an object between two pixel positions over a window, straight (linear or smooth) or
// along a table of offsets with one row per 1/60 s.

#include "game/commands/ICommand.h"
#include "game/objects/FloatPoint.h"

#include <cstddef>

class IGameObj;

class CCmdMoveLocation : public ICommand {
public:
    enum Curve : std::int32_t { Linear = 0, Smooth = 1 };

    /// `offsets` (not owned, may be null) holds `rows` offsets from `from`.
    CCmdMoveLocation(IGameObj* object, FloatPoint from, FloatPoint to, float start, float end, Curve curve = Linear,
                     const FloatPoint* offsets = nullptr, std::size_t rows = 0)
        : object_(object), from_(from), to_(to), start_(start), end_(end), curve_(curve), offsets_(offsets), rows_(rows)
    {
    }
    std::int32_t GetType() const override { return 13; }
    /// Done at the end time with the object at `to`; at once without object.
    bool Update(float dt) override;

private:
    FloatPoint TableOffset(float f) const;

    IGameObj* object_;
    FloatPoint from_, to_;
    float start_, end_;
    float elapsed_ = 0;
    Curve curve_;
    const FloatPoint* offsets_;
    std::size_t rows_;
};
