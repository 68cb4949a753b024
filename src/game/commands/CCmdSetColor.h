#pragma once
// Tints an object linearly between two colours (red, green, blue, alpha 0-1) over a window;
// the alpha channels are carried but not applied.

#include "game/commands/ICommand.h"

#include <array>

class IGameObj;

class CCmdSetColor : public ICommand {
public:
    using Colour = std::array<float, 4>; ///< red, green, blue, alpha

    CCmdSetColor(IGameObj* object, Colour from, Colour to, float start, float end)
        : object_(object), from_(from), to_(to), start_(start), end_(end)
    {
    }
    std::int32_t GetType() const override { return 30; }
    /// Done at the end time with the tint at `to`; at once without object.
    bool Update(float dt) override;

private:
    void Write(float red, float green, float blue) const;

    IGameObj* object_;
    Colour from_, to_;
    float start_, end_;
    float elapsed_ = 0;
};
