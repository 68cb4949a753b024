#pragma once
// Utsuho's dive: she flies in a straight line toward a party member, strikes every actor on
// the way (party or not) for a quarter more than her attack, and lands at the end of the line,
// on a free cell near it, or, with none, somewhere else on the floor.

#include "game/attacks/CSkillAttack.h"
#include "game/objects/GridPoint.h"

#include <vector>

class NuclearDive : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 142;

    explicit NuclearDive(CDungeonMap* map);

    /// 142 (核爆「核反応制御不能ダイブ」).
    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Chooses the party member to dive at, the direction, the victims and the landing
    /// cell; false (nothing happens) without a party member in reach.
    bool Execute() override;
    /// Some living party member shares her room, or (in a corridor) is within reach.
    bool CanChoose(IGameObj* owner) const override;
    void PresentAnimated() override;
    /// The line, the hits and the landing at once (her Float stays).
    void ApplyEffect() override;

    /// Every victim still on the floor takes the dive's hit at once.
    void HitVictims();
    /// Puts her on the landing cell, else a free cell within 3 of it, else warps her away.
    void Land();

    GridPoint landing{0, 0};
    std::int32_t direction = 0;

private:
    /// The leader, then the partners (living ones only when asked).
    std::vector<CActor*> Party(bool livingOnly) const;
    /// Whether the member is the one to dive at from the user's cell.
    bool InReach(const CActor& user, const CActor& member) const;

    std::vector<std::int32_t> victimIds_;
};
