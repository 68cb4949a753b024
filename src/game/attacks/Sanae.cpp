#include "game/actors/Sanae.h"

#include "game/actors/CActor.h"
#include "game/attacks/CBarrageAttack.h"
#include "game/attacks/CBurstBarrageAttack.h"
#include "game/attacks/CPhysicalCounterMethod.h"
#include "game/attacks/CSpreadBarrageAttack.h"
#include "game/attacks/CStrikeAttack.h"
#include "game/attacks/CTransmitBarrageAttack.h"

namespace {

constexpr std::int8_t kAlwaysWhenAble = static_cast<std::int8_t>(255); // read back as an unsigned byte
constexpr std::int32_t kGrudgeTagName = 261;

// A barrage keeps the reach of its own kind; the list sets how it hits.
template <class Barrage>
std::unique_ptr<CAttackMethod> MakeBarrage(CDungeonMap* map)
{
    auto barrage = std::make_unique<Barrage>(map);
    barrage->hitKind = 2;
    barrage->damageKind = 1;
    barrage->rangeType = 1;
    barrage->choiceWeight = kAlwaysWhenAble;
    return barrage;
}

std::unique_ptr<CAttackMethod> MakeCounter(CDungeonMap* map, std::int8_t hitKind, std::int8_t rangeType,
                                           std::int8_t reach, std::int32_t typeId)
{
    auto counter = std::make_unique<CPhysicalCounterMethod>(map);
    counter->hitKind = hitKind;
    counter->damageKind = 2;
    counter->rangeType = rangeType;
    counter->reach = reach;
    counter->flags = CAttackMethod::kNoPassTest;
    counter->fixedDamage = 0;
    counter->typeId = typeId;
    return counter;
}

} // namespace

void Sanae::BuildAttacks()
{
    // The positions are fixed: the player's controller fires barrage slot n with entry n + 1,
    // and reactions of kinds 0 and 1 counter with entries 5 and 6.
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    attacks.push_back(MakeBarrage<CBarrageAttack>(Map()));
    attacks.push_back(MakeBarrage<CSpreadBarrageAttack>(Map()));
    attacks.push_back(MakeBarrage<CBurstBarrageAttack>(Map()));
    attacks.push_back(MakeBarrage<CTransmitBarrageAttack>(Map()));
    attacks.push_back(MakeCounter(Map(), 0, 0, 1, 0));
    attacks.push_back(MakeCounter(Map(), 7, 5, 0, kGrudgeTagName));
}
