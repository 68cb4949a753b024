#pragma once
// The floor's full-screen effect (the poison haze and the like) as presentations change it.

#include <cstdint>

class IScreenEffect {
public:
    virtual ~IScreenEffect() = default;
    /// Stops what runs and starts the effect of that kind; false when the kind is not one.
    virtual bool Start(std::int32_t kind) = 0;
    /// Stops the running effect.
    virtual void Stop() = 0;
};
