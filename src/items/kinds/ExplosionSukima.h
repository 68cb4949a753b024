#pragma once
// Explodes where the thrown container lands, one size larger for every content (three for a
// detonating powder).

#include "items/kinds/CSukimaImpl.h"

struct DamageRequest;
struct DamageResult;

class ExplosionSukima : public CSukimaImpl {
public:
    /// The thrown-item roll; a hit counts as an ordinary hit of no damage.
    bool CheckThrowHit(DamageResult& hit, DamageRequest& request) override;
    void OnThrown(CCommandController* commands, CActor* thrower, CCell* landing, float delay) override;
    /// The explosion's size for the contents.
    std::int32_t ExplosionSize() const;
};
