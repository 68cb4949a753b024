#pragma once
// Rinnosuke: a keeper-like character without posts. At peace he stays where he was placed and
// hits never turn him; hostile he also goes without sleep, and both conditions go when he
// calms down. At a post he would show his facing with his own rows.

#include "characters/plain/Guard.h"

class Rinnosuke : public Guard {
public:
    static constexpr std::int32_t kFacingRows = 33;
    using Guard::Guard;

    /// Race bit Guard and the plain strike only: no posts, never hostile from the start.
    void BuildAttacks() override;
    /// As a guard's, with Sleepless for good too.
    void BecomeHostile(CActor* target) override;
    /// As a guard's, ending Sleepless with its mark too.
    void CalmDown() override;

protected:
    void ShowFacing(std::int32_t facing) override;
};
