#pragma once
// Tenshi's sword rush: she dashes along the line toward her target and cuts down the first
// actor in her way, landing beside it.

#include "game/actors/DamageResult.h"
#include "game/attacks/CSkillAttack.h"
#include "game/objects/GridPoint.h"

#include <cstdint>

class SwordRush : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 135; // "非想の剣"

    /// Chosen only by a user of rank Boss.
    SwordRush(CDungeonMap* map, std::int32_t rank);

    /// 135.
    std::int32_t GetTypeId() const override { return kTypeId; }
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    /// The first actor on the line toward the target within reach becomes the target, struck
    /// with the attack formula at 1.5 times; false, with nothing done, when the line holds none.
    bool Execute() override;
    void PresentAnimated() override;
    void ApplyEffect() override;

    const DamageResult& Result() const { return result_; }
    /// The cell she lands on: beside the target, on her side.
    GridPoint Landing() const { return landing_; }

private:
    /// The user is put onto the landing cell.
    static void Land(CActor& user, GridPoint cell);
    /// Whether the hit takes all the HP the target had.
    bool Kills() const;

    DamageResult result_;
    GridPoint landing_{};
};
