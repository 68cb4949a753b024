/*
 * Fills an attack list whose order is a contract, and can turn a death into a revival. The helpers
 * only build parts: a standing row for one facing, a barrage of a given class, a counter with
 * given hit settings; BuildAttacks puts them in order. MayDie works apart from the list: true lets
 * the death go ahead, false stops it once the owner has been moved and the revival requested.
 */
#include "characters/plain/Sanae.h"

#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/IFloorRunState.h"
#include "game/attacks/CBarrageAttack.h"
#include "game/attacks/CBurstBarrageAttack.h"
#include "game/attacks/CPhysicalCounterMethod.h"
#include "game/attacks/CSpreadBarrageAttack.h"
#include "game/attacks/CStrikeAttack.h"
#include "game/attacks/CTransmitBarrageAttack.h"

namespace {

// Stored in a signed byte this has the bits of -1, so a signed comparison would rank it lowest
// instead of highest.
constexpr std::int8_t kAlwaysWhenAble = static_cast<std::int8_t>(255); // read back as an unsigned byte
constexpr std::int32_t kGrudgeTagName = 261;
// The standing swing starts from its middle picture.
constexpr std::int32_t kStandingOrder[] = {4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3};

// Each facing owns eight consecutive pictures, and picture n of facing f is f * 8 + n. Facing 2
// therefore starts 20, 21, 22, 23, falls to 16 and climbs back to 19.
MotionRow StandingRow(std::int32_t facing)
{
    std::vector<std::int32_t> pictures;
    for (std::int32_t n : kStandingOrder)
        pictures.push_back(facing * 8 + n);
    return MakeMotionRow(-1, 20, pictures);
}

// A barrage keeps the reach of its own kind; the list sets how it hits.
template <class Barrage>
std::unique_ptr<CAttackMethod> MakeBarrage(CDungeonMap* map)
{
    auto barrage = std::make_unique<Barrage>(map);
    // Written after construction, so these values win over whatever the barrage class chose for
    // the same fields.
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
    for (std::int32_t facing = 0; facing < 8; ++facing)
        Owner().motions[static_cast<std::size_t>(kMotionStand + facing)] = StandingRow(facing);
    // The positions are fixed: the player's controller fires barrage slot n with entry n + 1,
    // and reactions of kinds 0 and 1 counter with entries 5 and 6.
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    // The entry numbers hold only if the list was empty on entry, because nothing here clears it.
    attacks.push_back(MakeBarrage<CBarrageAttack>(Map()));
    attacks.push_back(MakeBarrage<CSpreadBarrageAttack>(Map()));
    attacks.push_back(MakeBarrage<CBurstBarrageAttack>(Map()));
    attacks.push_back(MakeBarrage<CTransmitBarrageAttack>(Map()));
    attacks.push_back(MakeCounter(Map(), 0, 0, 1, 0));
    attacks.push_back(MakeCounter(Map(), 7, 5, 0, kGrudgeTagName));
}

bool Sanae::MayDie(const DeadInfo& death)
{
    (void)death;
    CActor& owner = Owner();
    // Without a floor state the thief and debt tests are skipped, so a revival stays possible.
    const IFloorRunState* floor = owner.run ? owner.run->floorRun : nullptr;
    if (!Map() || !owner.run || !owner.run->actions || (floor && (floor->IsThiefMode() || floor->ShopUnpaidTotal() != 0)))
        return true;
    IFloorMapHost& host = Map()->Host();
    for (IGameObj* landform : host.Landforms()) {
        if (host.LandformKind(landform) != LandformKind::ReviveTag)
            continue;
        const CCell* cell = Map()->GetCell(landform->cell.x, landform->cell.y);
        // An occupied tag is passed over and the search goes on: if the first tag is taken and the
        // second is free, the second is used.
        if (!cell || cell->Occupant(kGameObjActor))
            continue;
        // The tag's cell is read before the tag is retired, and the return below ends the loop, so
        // the landform list is not walked any further after this change.
        Map()->PutObject(landform->cell.x, landform->cell.y, &owner);
        Map()->RetireObject(landform);
        owner.run->actions->revive(&owner, nullptr, 0, 1.0f);
        return false;
    }
    return true;
}
