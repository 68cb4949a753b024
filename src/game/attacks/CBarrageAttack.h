#pragma once
// The leader's barrage (danmaku): bullets fired in straight lines from the attacker, hitting
// the first actor on each line with the skill formula. This class fires one line along the
// facing; the spread, burst and transmit barrages derive from it. CannonShot lengthens the
// lines of one cast and lets them pass through walls; the method's own reach never changes.

#include "game/actors/DamageResult.h"
#include "game/attacks/CAttackMethod.h"
#include "game/objects/FloatPoint.h"

#include <cstdint>
#include <vector>

class CCell;

class CBarrageAttack : public CAttackMethod {
public:
    /// One fired line: its direction, the pixel point the bullets leave from, its last cell.
    struct Line {
        std::int32_t direction = 0;
        FloatPoint start;
        const CCell* end = nullptr;
    };

    static constexpr float kSecondsPerPixel = 0.000625f;
    static constexpr float kMuzzleTime = 0.26f;

    /// A barrage of reach 10.
    explicit CBarrageAttack(CDungeonMap* map = nullptr);

    /// 1.
    std::int32_t GetTypeId() const override { return 1; }
    /// Fires one line along the facing; true.
    bool Execute() override;
    /// The cast, the bullets and every result in step when the player sees it; otherwise the
    /// results applied and logged at once.
    void Present() override;
    void SetVisible(bool shown) override
    {
        CAttackMethod::SetVisible(shown);
        visible = shown;
    }

    /// The results of every hit of the last cast, in order.
    const std::vector<DamageResult>& Results() const { return results; }
    /// The lines of the last cast.
    const std::vector<Line>& Lines() const { return lines; }
    /// Landed hits of the last cast.
    std::int32_t LandedHits() const { return landedHits; }
    /// The reach the last cast's lines had.
    std::int32_t CastReach() const { return castReach; }

    bool visible = false;

protected:
    /// CannonShot on the equipment lengthens this cast's lines by n + 1 and lets them pass
    /// walls; the results, lines and extra targets of the last cast are cleared.
    void BeginCast();
    /// Traces one line and hits the first actor on it; the line's last cell.
    const CCell* FireLine(std::int32_t direction);
    /// Decides one bullet's hit on the target at the time (forced: no roll) and queues a death
    /// it causes.
    void ApplyBarrageHit(CActor* target, float time, bool forced);
    /// Sends the target the bullet's request (skill damage for a hit on a target that is not
    /// Invincible) and queues the death the result causes; the completed result.
    DamageResult DecideHit(CActor* target, float time, bool hit);
    /// Whether the actor stands on a cell the player sees.
    bool Shown(const IGameObj* object) const;

    /// The bullets' effect record.
    virtual std::int32_t BulletEffect() const { return 208; }
    /// The scale of the hit effect on a line's hit.
    virtual float LineHitScale() const { return 1.5f; }
    /// Results beyond the lines' own (the burst's explosions); none here.
    virtual const std::vector<DamageResult>* ExtraResults() const { return nullptr; }

    std::vector<DamageResult> results;
    std::int32_t landedHits = 0;
    std::vector<Line> lines;
    std::int32_t castReach = 10;
    std::uint32_t castFlags = 0;

private:
    void PresentCast();
    void PresentLine(const Line& line);
    void PresentResult(const DamageResult& result, float hitScale, bool multi);
    void ApplyAtOnce(const DamageResult& result, bool multi);
    /// The pixel point where the bullets of a line stop: the last cell shown on the way to
    /// its end, a little further when that is not the end.
    FloatPoint FlightEnd(const Line& line) const;
};
