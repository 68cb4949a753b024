#pragma once
// The strike shared by the attack cards (the partner cards and the player's own star card):
// which actors are in range, how hard each is hit, how the hits are decided and logged. Every
// step is a virtual operation with a default, so a card changes only what it does differently.
// Everything is decided while the command list is built; the commands apply it at their times.

#include "items/cards/CCardImpl.h"

#include <cstdint>
#include <vector>

class CCell;
struct DamageRequest;

class CAttackCardImpl : public virtual CCardImpl {
public:
    /// Hits and deaths of a card carry this plus the card kind as their attack type id.
    static constexpr std::int32_t kAttackTypeBase = 209;
    /// The hit rule of card hits (its hit rate is 100 for every attacker).
    static constexpr std::int32_t kCardHitKind = 6;
    /// Range types of GetRangeType.
    enum RangeType : std::int32_t { kRangePassage = 0, kRangeLine = 1, kRangeSquare = 2, kRangeDiamond = 3,
                                    kRangeRoom = 4, kRangeFloor = 5 };

    virtual std::int32_t GetRangeType() const { return -1; }
    /// Bit 1 (value 1) lets the passage test ignore walls.
    virtual std::int32_t GetShapeFlags() const { return -1; }
    virtual std::int32_t GetReach() const { return -1; }
    /// The power of one hit on the target; called once per target, so a roll is drawn anew each time.
    virtual std::int32_t CalcPower(CActor& striker, CActor& target);
    /// The damage kind of the hit requests (2: fixed damage).
    virtual std::int32_t GetDamageKind() const { return 2; }
    /// Whether everyone but the striker is a candidate; else only those outside the party.
    virtual bool HitsEveryone() const { return false; }
    /// Appends the candidates of the floor's actor list, in list order, that are in range.
    virtual void GatherTargets(std::vector<CActor*>& out, CActor& striker);
    virtual bool IsInRange(const CCell& centre, const CActor& candidate) const;
    /// The power (doubled by Bagua on the striker's amulet) through the fixed-damage formula.
    virtual void MakeHitRequest(DamageRequest& out, CActor& striker, CActor& target);
    /// The hit roll, the attack type id, then the target's own hit handling.
    virtual void ResolveHit(DamageResult& out, DamageRequest request);
    /// One result per target, in target order, all decided before any is applied.
    virtual void ApplyHits(std::vector<DamageResult>& out, CActor& striker, const std::vector<CActor*>& targets);
    /// The card's own scene from the time; its length.
    virtual float PlayEffect(CCommandController& commands, CActor& striker, float time);
    virtual float GetEffectDelay() const { return 0; }
    /// Each result's line and step (quiet when there are several), then their integer average.
    virtual void QueueTotalLog(CCommandController& commands, std::vector<DamageResult>& results, float time);
    /// The result applied, the target's reaction, its idle or its death report, and the line.
    virtual void QueueHitLog(CCommandController& commands, const DamageResult& result, float time);
    /// The hit spark and sound on the target's cell.
    virtual void QueueTargetEffect(CCommandController& commands, CActor& target, float time);
    virtual float GetHitDelay() const { return 0.5333333f; }

    /// The shared strike: targets, hits, the scene when the striker is a partner or seen, the
    /// lines at the scene's end, and the striker's idle.
    void Strike(CCommandController& commands, CActor& striker, float time);
    /// A strike by the partner without the shared scene: the partner's idle at T = t0 + hit
    /// delay + effect delay + `extra`; with targets their hits and lines from T and the camera
    /// back to the leader then; with none `nobodyLine` at t0 and the camera back at T.
    void DirectStrike(CCommandController& commands, CActor& partner, float t0, float extra, const char* nobodyLine);
    /// A timed step that hands the turn loop the target's death by this result (cause kind the
    /// request's hit kind, cause id the result's attack type id), the victim looked up again.
    void QueueDeathReport(CCommandController& commands, CActor& target, const DamageResult& result, float time);
    /// The card's attack type id.
    std::int32_t AttackTypeId() const { return kAttackTypeBase + GetKind(); }

    /// An attack card's use is the strike with the user as striker.
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
};
