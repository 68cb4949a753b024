#pragma once
// A camera that records the shakes it is given and keeps its follow flag.

#include "game/commands/ICameraControl.h"

#include <vector>

class RecordingCamera : public ICameraControl {
public:
    struct ShakeRecord {
        float amplitude, duration, period;
    };
    void Shake(float amplitude, float duration, float period) override { shakes.push_back({amplitude, duration, period}); }
    std::int32_t GetFollow() const override { return follow; }
    void SetFollow(std::int32_t value) override { follow = value; }

    std::vector<ShakeRecord> shakes;
    std::int32_t follow = 1;
};
