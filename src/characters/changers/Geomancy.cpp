/*
 * Draws a kind of landform and places it on the cell in front of the attacker. PresentAnimated
 * does so with motions and smoke, ApplyEffect with no more than a log line. Both go through
 * PickKind and FacedCell, so the attacker must already face the chosen cell. In the animated case
 * the landform is on the map from the start, and the queued steps merely reveal it.
 */
#include "characters/changers/Geomancy.h"

#include "characters/CharacterKit.h"
#include "characters/moves/FloorChangeSteps.h"
#include "game/attacks/TimedSteps.h"
#include "characters/RankTable.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/commands/CCommandController.h"

#include <array>

namespace {

using namespace FloorChangeSteps;
using namespace TimedSteps;

constexpr std::int32_t kGeomancyChargeEffect = 72; // hatsudoY
constexpr std::array<std::int32_t, 5> kKinds = {LandformKind::Bog, LandformKind::TurbulentAir, LandformKind::Updraft,
                                                LandformKind::Icicle, LandformKind::Fire};
// Fire joins from Rank04; Rank06 and Boss draw as Rank05 does.
constexpr RankTable<std::int32_t> kKindCount = RankTable<std::int32_t>::FiveRanks(4, 4, 4, 5, 5);
constexpr std::int32_t kFountainFromRank = 3;
constexpr float kIdleTime = 1.2666667f;
constexpr float kShowDelay = 0.25f;
const char* const kGeomancyRaisedLine = "%sは、%sを発生させた！";

} // namespace

Geomancy::Geomancy(CDungeonMap* map_) : CSkillAttack(map_)
{
    rangeType = 5;
    // 255 does not fit a signed byte and is stored as -1.
    reach = static_cast<std::int8_t>(255);
    // Futo::CanAttackNow reads this as a percentage.
    choiceWeight = 10;
}

// Needs a non-null attacker, which the callers check first. The mask keeps the facing within the
// eight entries of the offset table.
GridPoint Geomancy::FacedCell() const
{
    const GridPoint& step = kDirectionOffsets[static_cast<std::size_t>(attacker->GetFacing() & 7)];
    return {attacker->cell.x + step.x, attacker->cell.y + step.y};
}

bool Geomancy::IsVisibleToPlayer() const
{
    return attacker && map && (map->IsTileVisible(attacker, attacker->cell) || map->IsTileVisible(attacker, FacedCell()));
}

// Without a generator the result is the first kind, Bog.
std::int32_t Geomancy::PickKind(const CActor& user)
{
    Kavra::Random::IKavraRandomGenerator* random = user.run ? user.run->random : nullptr;
    if (!random)
        return kKinds[0];
    // Both bounds are included: a count of 4 draws indices 0 to 3 and leaves out Fire at index 4,
    // while a count of 5 lets it in.
    const std::int32_t kind = kKinds[static_cast<std::size_t>(random->NextIntRange(0, kKindCount.Of(user) - 1))];
    // Rolled after the ordinary kind, so users from rank byte 3 on take two draws from the run's
    // generator and lower ones take one.
    if (user.status.rank >= kFountainFromRank && random->NextIntRange(1, 100) <= 1)
        return LandformKind::FountainOfWonder;
    return kind;
}

void Geomancy::ApplyEffect()
{
    if (!attacker || !map)
        return;
    const std::int32_t kind = PickKind(*attacker);
    const GridPoint at = FacedCell();
    const CCell* cell = map->GetCell(at.x, at.y);
    // An occupied cell is left as it is, though the kind has already been drawn by then.
    if (!cell || cell->Occupant(kGameObjLandform))
        return;
    if (IGameObj* landform = map->PlaceLandform(kind, at, 0))
        TimedSteps::LogNow(attacker, CharacterKit::Line(kGeomancyRaisedLine, attacker, landform));
}

// Hides the landform immediately, then shows it a quarter of a second after the smoke starts, so
// that it seems to emerge from it. Needs commands to be set, which PresentAnimated has checked.
void Geomancy::AddRiseSteps(IGameObj& landform, float time)
{
    landform.SetVisible(false);
    Smoke(*this, landform.cell, 1.0f, time);
    Sound(*this, kAppearSe, time);
    commands->AddCommand(new CCmdSetVisibility(&landform, true, time + kShowDelay));
}

void Geomancy::PresentAnimated()
{
    if (!attacker || !commands || !map)
        return;
    CActor& futo = *attacker;
    AppendHitEffect(&futo, &futo, commands, kGeomancyChargeEffect, 0.0f);
    commands->AddCommand(new CCmdPlayAnim(&futo, kRiseRow, false, 0.0f));
    const float rates = futo.playRate * futo.playRate2;
    // The length of the rise motion plus the charge: 7 / 25 = 0.28 seconds at rate 1, 0.14 at rate
    // 2. A product of zero or less counts as 1, which avoids dividing by zero.
    const float t = 7.0f / 25.0f / (rates > 0 ? rates : 1.0f) + kChargeTime;
    commands->AddCommand(new CCmdPlayAnim(&futo, kRaisedRow, false, t));
    const std::int32_t kind = PickKind(futo);
    // If nothing could be placed, she still goes through her motions, but no smoke or line
    // follows.
    if (IGameObj* landform = map->PlaceLandform(kind, FacedCell(), 0)) {
        AddRiseSteps(*landform, t);
        AddLogMessage(CharacterKit::Line(kGeomancyRaisedLine, &futo, landform), t, 0);
    }
    commands->AddCommand(new CCmdIdleAnim(&futo, kIdleTime));
}
