#pragma once
// Nazrin's dowsing: a deposit comes up on her own cell. Never chosen while a landform lies
// there already.

#include "game/attacks/CSkillAttack.h"

class Dowsing : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 83;
    static constexpr std::int32_t kSeekRow = 25, kHoldRow = 26;

    /// Weight 1, range type 5.
    explicit Dowsing(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// No landform lies on the user's cell.
    bool CanChoose(IGameObj* user) const override;
    /// The chosen target alone; true.
    bool Execute() override { return TargetChosen(); }
    /// Charge, her seeking row played through (the list waits) and her holding row; then the
    /// find.
    void PresentAnimated() override;
    void ApplyEffect() override;

private:
    /// The user's mark, a deposit on her cell when it can take one, and the line. Static: a
    /// timed find outlives the move when her kind is rebuilt.
    static void Find(CActor& user, CDungeonMap* map);
};
