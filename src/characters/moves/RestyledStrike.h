#pragma once
// A plain strike whose ordinary hit shows a record of its own (effect, sound, offsets, scale);
// the critical hit keeps the strike's. The characters' restyled normal attacks name their
// record and nothing else.

#include "game/attacks/CStrikeAttack.h"

class RestyledStrike : public CStrikeAttack {
public:
    RestyledStrike(CDungeonMap* map, const HitFx& ordinary) : CStrikeAttack(map), ordinary_(ordinary) {}

    /// The strike's Begin, then the ordinary hit's record becomes this one (the tint a
    /// weapon gives stays).
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;

private:
    HitFx ordinary_;
};
