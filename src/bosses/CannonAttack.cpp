/*
 * Shared groundwork for moves whose victims are whoever stands on a list of marked cells, not an
 * aimed target. A derived move fills that list in MarkCells, markedCells is pointed at it, and
 * CollectTargets turns its occupants into extraTargets; MakeResult and the presenting helpers then
 * work from those. Begin drops the targets and results of the previous use, so it has to come
 * before collecting. Attacker must be set before the helpers that voice the move or build results
 * are called.
 */
#include "bosses/CannonAttack.h"

#include "bosses/GuardSteps.h"
#include "characters/CharacterKit.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/CRoom.h"
#include "game/actors/CActor.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCommandController.h"

CannonAttack::CannonAttack(CDungeonMap* map_, std::int8_t damageKind_) : CAttackMethod(map_)
{
    hitKind = 1;
    damageKind = damageKind_;
    rangeType = 5;
    reach = static_cast<std::int8_t>(-1); // 255 read as a byte: every distance
    choiceWeight = 100;
}

void CannonAttack::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CAttackMethod::Begin(attacker_, target_, commands_);
    extraTargets.clear();
    results.clear();
}

std::int32_t CannonAttack::CollectTargets()
{
    extraTargets.clear();
    if (!markedCells)
        return 0;
    // The walk goes over cells, not actors, so the list is not made unique: an actor whose cell is
    // listed three times ends up in extraTargets three times.
    for (const CCell* cell : *markedCells) {
        CActor* actor = cell ? CharacterKit::AsActor(cell->Occupant(kGameObjActor)) : nullptr;
        // HP is read before any result of this move is applied, so a repeated actor is kept even
        // if his first hit will kill him.
        if (actor && actor->status.type != kBossKind && actor->status.hp > 0)
            extraTargets.push_back(actor);
    }
    return static_cast<std::int32_t>(extraTargets.size());
}

DamageResult CannonAttack::MakeResult(CActor& victim, std::int32_t amount) const
{
    DamageResult result;
    result.source = attacker;
    result.target = &victim;
    result.hit = 1;
    // Visibility is settled when the result is built; presenting branches on this stored value and
    // does not look again.
    result.visible = SeesCell(&victim) ? 1 : 0;
    result.attackTypeId = static_cast<std::int16_t>(GetTypeId());
    result.lost = amount;
    result.request.source = attacker;
    result.request.target = &victim;
    result.request.hitKind = hitKind;
    result.request.damageKind = damageKind;
    result.request.stat = 1;
    // The loss stands in both the result and its request, and the two must stay equal.
    result.request.lost = amount;
    return result;
}

bool CannonAttack::SeesCell(const IGameObj* object) const
{
    return map && object && map->IsTileVisible(object, object->cell);
}

void CannonAttack::AddCannonLine(const char* format, float lineTime, float voiceTime)
{
    SoundManager* sound = attacker->run ? attacker->run->sound : nullptr;
    AddLogMessage(CharacterKit::Line(format, attacker), lineTime, 0);
    commands->AddCommand(new CCmdSystemVoice(attacker, 2, voiceTime, false, false, sound));
}

void CannonAttack::AddHitDoneStep(IGameObj* object, bool visible, float time)
{
    // The step carries what it needs and finds the killer again: the move may be rebuilt first.
    const std::int32_t kind = hitKind, typeId = GetTypeId();
    TimedSteps::At(*this, time, object, attacker, [kind, typeId, visible](IGameObj* hit, IGameObj* killer) {
        if (hit)
            GuardSteps::StandOrReportDeath(hit, CharacterKit::AsActor(killer), kind, typeId, visible);
    });
}

void CannonAttack::AddIdleAndInterrupts()
{
    if (!commands)
        return;
    if (IGameObj* leader = map ? map->Leader : nullptr) {
        commands->AddCommand(new CCmdIdleAnim(leader, 0));
        AddInterruptStep(leader, 0);
    }
    for (IGameObj* hit : extraTargets) {
        commands->AddCommand(new CCmdIdleAnim(hit, 0));
        AddInterruptStep(hit, 0);
    }
}

std::vector<CCell*> CannonAttack::FirstRoomCells() const
{
    std::vector<CCell*> cells;
    const CRoom* room = map ? map->GetRoom(0) : nullptr;
    if (!room)
        return cells;
    // Both corners are inclusive: X0 = 2, X1 = 4, Y0 = 1, Y1 = 2 yields six cells, (2,1), (3,1),
    // (4,1), then the row of y = 2.
    for (std::int32_t y = room->Y0; y <= room->Y1; ++y)
        for (std::int32_t x = room->X0; x <= room->X1; ++x)
            if (CCell* cell = map->GetCell(x, y))
                cells.push_back(cell);
    return cells;
}
