#pragma once
// A lunge of 0.5 s along an actor's facing and back, keyed every 0.05 s by the lunge table.
// The player's character holds the camera still while it lunges.

#include "game/commands/ICommand.h"
#include "game/objects/FloatPoint.h"

#include <array>

class ICameraControl;
class IGameObj;

class CCmdPossessionMove : public ICommand {
public:
    static constexpr float kDuration = 0.5f;
    static constexpr float kKeySeconds = 0.05f;
    /// Offsets in pixels at keys 0-9 for straight and diagonal facings (key 10 is 0).
    static const std::array<float, 10> kStraight;
    static const std::array<float, 10> kDiagonal;

    CCmdPossessionMove(IGameObj* actor, float start, ICameraControl* camera = nullptr)
        : actor_(actor), start_(start), camera_(camera)
    {
    }
    std::int32_t GetType() const override { return 20; }
    /// Records the base position; the player's character saves the follow flag and stops following.
    void Start() override;
    /// Done 0.5 s after the start time, back on the base position; at once for a non-actor.
    bool Update(float dt) override;
    /// The player's character gets its saved follow flag back.
    void Finish() override;

private:
    bool IsPlayer() const;

    IGameObj* actor_;
    float start_;
    float elapsed_ = 0;
    FloatPoint base_;
    std::int32_t savedFollow_ = 1;
    ICameraControl* camera_;
};
