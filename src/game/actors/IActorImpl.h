#pragma once
// The behaviour of one character kind: what it knows of the character (its attacks, its
// drawing around the frame, its reaction to a step). The actor calls it at these moments; the
// kinds are made by a factory the behaviours install (CActor::SetBehaviourFactory).

#include "game/objects/FloatPoint.h"

#include <cstdint>
#include <vector>

class CActor;
class CAttackMethod;
struct DamageRequest;
struct DamageResult;
struct DeadInfo;
struct MotionRow;
struct ReactionInfo;

namespace Kavra::Graphics {
class IKavraSpriteDraw;
struct KaRectF;
} // namespace Kavra::Graphics

class IActorImpl {
public:
    virtual ~IActorImpl() = default;
    /// Builds the character's attack list.
    virtual void BuildAttacks() = 0;
    virtual void Update(float seconds) = 0;
    virtual void DrawBefore(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at) = 0;
    virtual void DrawAfter(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at) = 0;
    /// The rectangle the actor's sprite covers at `at` with the current motion row.
    virtual void GetSpriteRect(Kavra::Graphics::KaRectF& out, const FloatPoint& at, const MotionRow* row) const = 0;
    /// The actor finished a step.
    virtual void AfterMove() = 0;
    /// Forgets its target state at a new floor.
    virtual void ResetTargets() = 0;

    // Hits. A kind without an answer of its own takes these.
    /// The character's part in deciding a hit that landed on it.
    virtual void OnHit(DamageResult& /*result*/, const DamageRequest& /*request*/) {}
    /// A hit on the character was applied (or missed).
    virtual void OnHitApplied(const DamageResult& /*result*/) {}
    /// Whether a death may stand; true.
    virtual bool MayDie(const DeadInfo& /*death*/) { return true; }
    /// Handles a reaction meant for the behaviour; true when something was queued.
    virtual bool React(const ReactionInfo& /*reaction*/) { return false; }
    /// Entry i of the attack list (0 the normal attack), or null.
    virtual CAttackMethod* GetAttack(std::int32_t /*index*/) { return nullptr; }
    /// Hears of the deaths that stand after an action; nothing in the base.
    virtual void OnDeaths(const std::vector<DeadInfo>& /*deaths*/) {}
};
