#pragma once
// Plays an effect object from a time until its end time or until its animation stops,
// optionally pinned to a following object; the effect is retired when the command finishes.

#include "game/commands/ICommand.h"

#include <limits>

class CEffect;
class CGameObjManager;
class IGameObj;

class CCmdPlayEffect : public ICommand {
public:
    /// An end time for effects that run until their animation stops.
    static constexpr float kNoEnd = std::numeric_limits<float>::max();

    /// `manager` retires the effect at the end (null: it stays).
    CCmdPlayEffect(CGameObjManager* manager, CEffect* effect, IGameObj* follow, bool blocking, float start,
                   float end = kNoEnd)
        : manager_(manager), effect_(effect), follow_(follow), blocking_(blocking), start_(start), end_(end)
    {
    }
    std::int32_t GetType() const override { return 9; }
    bool IsBlocking() const override { return blocking_; }
    /// Done at the end time or when the started effect's animation stops; at once without effect.
    bool Update(float dt) override;
    /// Retires the effect.
    void Finish() override;

private:
    CGameObjManager* manager_;
    CEffect* effect_;
    IGameObj* follow_;
    bool blocking_;
    bool started_ = false;
    float start_;
    float end_;
    float elapsed_ = 0;
};
