#pragma once
// Keyframes an object from a time: each key adds an eased amount to one of six channels
// (x, y, scale x, scale y, rotation, alpha), and the sums are written every frame.

#include "game/commands/ICommand.h"
#include "game/objects/FloatPoint.h"

#include <array>
#include <vector>

class IGameObj;

class CCmdAnim : public ICommand {
public:
    enum Channel : std::uint8_t { X = 0, Y, ScaleX, ScaleY, Rotation, Alpha, kChannels };
    /// 0 all at once, 1 t, 2 t squared, 3 t(2 - t), 4 smoothstep, 5 a wave of the key's period.
    enum Curve : std::uint8_t { Step = 0, Linear, EaseIn, EaseOut, Smooth, Wave };

    struct Key {
        Channel channel = X;
        Curve curve = Linear;
        float amount = 0;
        float period = 1; ///< seconds, the wave only
        float start = 0;
        float end = 0;
        float elapsed = 0;
    };

    /// `baseOffset` (not owned, may be null) is added to the position sums.
    CCmdAnim(IGameObj* object, float start, const FloatPoint* baseOffset = nullptr)
        : object_(object), start_(start), baseOffset_(baseOffset)
    {
    }
    std::int32_t GetType() const override { return 27; }
    /// Appends a key; keys grow in blocks of 32.
    void AddKey(const Key& key);
    /// Done when every key has reached its end; at once without object.
    bool Update(float dt) override;
    /// What the key adds to its channel at its elapsed time (the full amount at or after its end).
    static float Contribution(const Key& key);

private:

    IGameObj* object_;
    float start_;
    float elapsed_ = 0;
    const FloatPoint* baseOffset_;
    std::array<float, kChannels> sums_{};
    std::vector<Key> keys_;
};
