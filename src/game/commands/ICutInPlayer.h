#pragma once
// The cut-in player as presentation commands see it.

#include <cstdint>

class ICutInPlayer {
public:
    virtual ~ICutInPlayer() = default;
    /// Starts the cut-in of that id.
    virtual void Play(std::int32_t cutInId) = 0;
    /// True when no cut-in animation is left to play (none, or its last part has no running
    /// position keys and its frame keys have finished).
    virtual bool HasFinished() const = 0;
};
