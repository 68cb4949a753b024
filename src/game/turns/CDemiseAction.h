#pragma once
// The deaths that stand after an action, as one batch: it shows each seen victim's voice and
// its fade-out (or its fall), drops the belongings of the victims outside the party, heals a
// killer that drinks blood, applies each death (game over, a partner's later return, an enemy
// retired) and, while the killer lives, queues the experience it earned. An unseen batch does
// all of it in Prepare and is dropped.

#include "game/actions/ActAction.h"
#include "game/actors/DeadInfo.h"

#include <cstdint>
#include <limits>
#include <vector>

class CActionManager;
class CActor;
class IActorItemHost;
class IItemImpl;
struct ActorRunContext;

class CDemiseAction : public ActAction {
public:
    static constexpr float kStaggerFactor = 1.6f;
    static constexpr float kFadeSeconds = 0.4977778f;
    /// The partners' revival delays: the first, the step per death and the most.
    static constexpr std::int16_t kRevivalStep = 250, kRevivalMost = 1000;

    /// The batch (copied) with the first record's killer; the level-up goes to `queue`.
    CDemiseAction(std::vector<DeadInfo> deaths, CActor* killer, CActionManager* queue);

    std::int32_t GetType() const override { return 7; }
    /// Builds the presentation of the seen deaths; without any, applies everything now. Drops
    /// the belongings and queues the killer's level-up; true when some death is seen.
    bool Prepare() override;
    /// Applies the deaths once the presentation has played.
    void End() override;

    /// Each seen victim's presentation starts 1.6 x its time after the earliest; off: all at 0.
    void SetStaggered(bool staggered) { staggered_ = staggered; }

private:
    const ActorRunContext* Run() const;
    float OffsetOf(const DeadInfo& death) const;
    void BuildPresentation(const DeadInfo& death);
    void ApplyDeaths();
    void ApplyDeath(const DeadInfo& death);
    void LeaderFalls(const DeadInfo& death);
    void PartnerLeaves(CActor& partner);
    void EnemyFalls(CActor& victim);
    void DropBelongings(CActor& victim, float offset);
    void DropCandy(CActor& victim, float offset);
    void Drop(CActor& victim, IActorItemHost& items, IItemImpl* item, float offset);
    void HealKiller();

    std::vector<DeadInfo> deaths_;
    CActor* killer_;
    CActionManager* queue_;
    bool staggered_ = true;
    bool leaderAmongVictims_ = false;
    bool anyVisible_ = false;
    float earliestTime_ = std::numeric_limits<float>::max();
};
