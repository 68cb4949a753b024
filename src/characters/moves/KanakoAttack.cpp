/*
 * Lays a falling pillar over the plain strike. Begin lets the base set the strike up, then changes
 * its lunge and hit looks; PresentAnimated reads the finished hit records, queues one pillar per
 * struck actor, and leaves the rest to the base.
 */
#include "characters/moves/KanakoAttack.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"

namespace {

constexpr float kPillarOffsetX = 40, kPillarOffsetY = 0;

} // namespace

void KanakoAttack::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CStrikeAttack::Begin(attacker_, target_, commands_);
    // Set after the base Begin, so nothing it writes to these fields can undo them.
    noRush = true;
    hitFx = {kPillarHitFx, kPillarCriticalFx};
}

void KanakoAttack::PresentAnimated()
{
    // Records without a hit, without an object or with something other than an actor get no
    // pillar.
    for (const HitRecord& record : HitRecords())
        if (record.hits > 0 && record.object && record.object->GetGameObjType() == kGameObjActor)
            AddFallingPillar(*record.object);
    CStrikeAttack::PresentAnimated();
}

void KanakoAttack::AddFallingPillar(const IGameObj& struck)
{
    if (!commands || !attacker)
        return;
    CGameObjManager& manager = attacker->Manager();
    CEffect* pillar = manager.CreateEffect(kPillarEffect);
    if (!pillar)
        return;
    const FloatPoint place{static_cast<float>(struck.cell.x) * CDungeonMap::kCellSize + kPillarOffsetX,
                           static_cast<float>(struck.cell.y) * CDungeonMap::kCellSize + kPillarOffsetY};
    pillar->SetCell(struck.cell.x, struck.cell.y);
    pillar->SetCentre(kPillarOffsetX, kPillarOffsetY);
    pillar->SetPosition(place.x, place.y - kFallFrom);
    commands->AddCommand(new CCmdPlayEffect(&manager, pillar, nullptr, false, kFallStart, kPillarEnd));
    // The pillar drops 220 units in 0.12 seconds, from 0.2 to 0.32, and its effect lasts until
    // 0.34.
    commands->AddCommand(new CCmdMoveLocation(pillar, {place.x, place.y - kFallFrom}, {place.x, place.y + kFallTo},
                                              kFallStart, kFallEnd));
}
