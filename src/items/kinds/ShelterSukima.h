#pragma once
// Hides its user inside; thrown, it shuts in the actor it hits when that actor admits it.

#include "items/kinds/CSukimaImpl.h"

struct DamageRequest;
struct DamageResult;

class ShelterSukima : public CSukimaImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
    /// The thrown-item roll; a hit goes to OnThrownHit.
    bool CheckThrowHit(DamageResult& hit, DamageRequest& request) override;
    void OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay) override;
};

/// The thrown container's roll on an actor: a miss without one, a hit while the floor allows no
/// misses, else 95 % (90 % at 2 or 3 cells, 85 % farther).
bool RollContainerThrowHit(const DamageRequest& request);
