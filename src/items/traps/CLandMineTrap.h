#pragma once
// The land mine: eight small mines and a large one fall on the victim, and the blast deals
// death damage to it and every actor around it and clears the items and walls around it.

#include "items/CTrapImpl.h"
#include "game/objects/GridPoint.h"

class CDungeonMap;
class TrapScene;

class CLandMineTrap : public CTrapImpl {
public:
    bool Trigger(CCommandController* commands, CActor* actor) override;

    /// The scene from time t and the hits.
    void Explode(CActor* victim, float t, CCommandController* commands);
    /// One victim's death-damage hit at t (the scene ends at T).
    void HitVictim(CActor* victim, float t, float T, CCommandController* commands);
    /// The blast on a neighbouring cell: its item goes (not stairs or warp traps); on a normal
    /// floor a wall opens.
    static void BlastCell(CDungeonMap* map, GridPoint cell);
    /// A sound with a camera shake of that many swings, at the time.
    static void PlaySoundAndShake(const TrapScene& scene, std::int32_t se, float amplitude, float duration,
                                  std::int32_t swings, float at);
};
