#pragma once
// The boss Tenshi's great quake: she flings her sword skyward, it comes down as a giant blade
// and every living actor on the floor but her (her own summons too) loses 52 - 2d HP at d
// cells before the rates; from 26 cells on nobody loses anything. She plays it the same
// whether or not the player sees it.

#include "bosses/BossTenshiMove.h"

class SevereEarthQuake : public BossTenshiPlayedMove {
public:
    static constexpr std::int32_t kTypeId = 130; // "大地震"

    /// Anywhere, weight 10, power 50.
    explicit SevereEarthQuake(CDungeonMap* map = nullptr);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Every target's amount, decided by its hit reception; always true.
    bool Execute() override;
    /// The quake's presentation, seen or not.
    void PresentAnimated() override;

    /// The amount for a target at `distance` cells before the target's own rules: the type
    /// and orb rates on power - 2d + 2, a tenth of three for an ExtraBoss, never below 0.
    std::int32_t Amount(CActor& victim, std::int32_t distance);
};
