#pragma once
// The riddle of metamorphosis: every enemy of the floor (bosses and posted shopkeepers aside)
// becomes a kind drawn from the floor's enemy list by weight, the run's barred kind excluded.

#include "game/attacks/CAttackMethod.h"

struct FloorEnemyRow;

class RiddleMetamorphose : public CAttackMethod {
public:
    static constexpr std::int32_t kTypeId = 46;

    explicit RiddleMetamorphose(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    bool Execute() override { return true; }
    void Present() override;
    /// Kaguya's cell is shown; else, unless the floor's enemies are unseen, an eligible enemy
    /// stands on a shown cell.
    bool IsVisibleToPlayer() const override;
    /// Some other actor is an eligible enemy.
    bool CanChoose(IGameObj* owner) const override;

    /// An enemy other than the owner, not an extra boss, not a shopkeeper at its post.
    static bool IsEligible(const CActor& candidate, const IGameObj* owner);
    /// The actor becomes the row's kind: its rank the row's, kept below the new kind's rank
    /// count; its level the row's within 0-99; then the turn loop classifies it again.
    static void Transform(CActor& actor, const FloorEnemyRow& row);
};
