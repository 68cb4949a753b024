#pragma once
// A pair of floats: a pixel position, an offset, an anchor fraction or a scale.

struct FloatPoint {
    float x = 0;
    float y = 0;

    friend bool operator==(const FloatPoint&, const FloatPoint&) = default;
};
