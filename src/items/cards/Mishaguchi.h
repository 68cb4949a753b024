#pragma once
// Suwako calls the curse of the Mishaguchi: the three (six with the card's orb) ordinary
// enemies of the floor that the list keeps as nearest to her fall at once; bosses are spared.

#include "items/cards/CAttackCardImpl.h"
#include "items/cards/CFriendCardImpl.h"

class Mishaguchi final : public CAttackCardImpl, public CFriendCardImpl {
public:
    /// A listed enemy and its squared distance in cells to Suwako.
    struct NearEnemy {
        CActor* actor = nullptr;
        float distanceSq = 0;
    };

    Mishaguchi() : CFriendCardImpl(kFriendSuwako) {}
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float t0) override;

    std::int32_t GetRangeType() const override { return kRangeFloor; }
    std::int32_t GetShapeFlags() const override { return 0; }
    /// The curse: an instant defeat.
    std::int32_t GetDamageKind() const override { return 5; }
    /// The listed enemies: every Enemy of the floor without ExtraBoss goes through InsertNearEnemy.
    void GatherTargets(std::vector<CActor*>& out, CActor& striker) override;
    /// Each result's step and spark; no average line.
    void QueueTotalLog(CCommandController& commands, std::vector<DamageResult>& results, float time) override;
    /// No damage and no line: the death is handed to the turn loop at once.
    void QueueHitLog(CCommandController& commands, const DamageResult& result, float time) override;

    /// Appends while the list is short; else replaces the first record, in list order, whose
    /// distance is strictly greater, and stops. So the list is not always the nearest set: a
    /// far record further back can outlive a nearer one in front.
    void InsertNearEnemy(CActor* actor, float distanceSq);

    std::int32_t maxTargets = 3;
    std::vector<NearEnemy> nearEnemies;

private:
    void QueueScene(CCommandController& commands, CActor& suwako, float t0);
};
