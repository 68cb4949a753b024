#pragma once
// The floor's full-screen effect (the poison haze and the like) as presentations change it,
// and the colour it flashes over the floor.

#include <cstdint>

namespace Kavra {
struct ScreenFade;
}

class IScreenEffect {
public:
    virtual ~IScreenEffect() = default;
    /// Stops what runs and starts the effect of that kind; false when the kind is not one.
    virtual bool Start(std::int32_t kind) = 0;
    /// Stops the running effect.
    virtual void Stop() = 0;
    /// The colour flashed over the floor: a fade of its own, drawn over the effect, which a
    /// presentation's CCmdFade starts (the meteors' red, say).
    virtual Kavra::ScreenFade& Flash() = 0;
};
