#pragma once
// The ice fairy boss: she floats for good, takes a tenth of every hit, throws ice and fires a
// freezing ray, and on every turn whose number is a multiple of 30 freezes the whole floor.

#include "game/actors/IActorImpl.h"

#include <memory>

class CDungeonMap;
class ObjectCall;
class PerfectFreeze;
class SoundManager;

class BossCirno : public IActorImpl {
public:
    /// Turns between two floor-wide freezes (turn 0 counts).
    static constexpr std::int32_t kFreezeRhythm = 30;

    explicit BossCirno(CActor& owner);
    ~BossCirno() override;

    /// Float for good, Fairy and ExtraBoss, her standing rows and the three attacks; the freeze
    /// is kept apart from the list, so it is never chosen.
    void BuildAttacks() override;
    /// 1 on a freeze turn, else the plain rule.
    std::int32_t CanAttackNow() override;
    /// The freeze on a freeze turn (the cooldown kept), else the chosen method in reach.
    bool Attack() override;
    /// Every hit reaches her at a tenth, rounded half away from zero.
    void OnHit(DamageResult& result, const DamageRequest& request) override;

    PerfectFreeze* GetPerfectFreeze() const { return freeze_.get(); }

    /// Rows 25 (once) and 26 (the last two pictures, looping) of her throws and the freeze.
    static void SetCastRows(CActor& owner);
    /// Rows 25 and 26 of the ray fired in direction d.
    static void SetRayRows(CActor& owner, std::int32_t direction);
    /// A timed call that turns the floor's camera to the object (nothing once it has left).
    static ObjectCall* FocusCameraOn(CDungeonMap* map, const IGameObj* object);
    /// The sound manager the actor's run plays through, or null.
    static SoundManager* SoundOf(const CActor* actor);

private:
    bool IsFreezeTurn() const;

    std::unique_ptr<PerfectFreeze> freeze_;
};
