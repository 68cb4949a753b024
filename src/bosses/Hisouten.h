#pragma once
// The boss Tenshi's beam of the scarlet heavens: she turns to her target and a beam runs up to
// ten cells down the line until a wall, hurting every living actor on it; those who live
// through it are blown away along the beam. She plays it the same whether or not the player
// sees it.

#include "bosses/BossTenshiMove.h"

class Hisouten : public BossTenshiPlayedMove {
public:
    static constexpr std::int32_t kTypeId = 133; // "全人類の緋想天"

    /// A straight line of 10, weight 10, power 100.
    explicit Hisouten(CDungeonMap* map = nullptr);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Faces the target, then every actor on the line takes the fixed damage of the power
    /// (nothing under Invincible); always true.
    bool Execute() override;
    void PresentAnimated() override;

private:
    void AddBeam(float time);
};
