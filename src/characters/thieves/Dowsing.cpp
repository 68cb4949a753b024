/*
 * Places a deposit on the user's own cell and marks the user when its behaviour is Nazrin.
 * CanChoose keeps the move away from cells that already hold a landform. ApplyEffect calls Find
 * directly, while PresentAnimated queues the charge and two motions before a step that calls the
 * same Find.
 */
#include "characters/thieves/Dowsing.h"

#include "characters/CharacterKit.h"
#include "characters/thieves/ItemSkillSteps.h"
#include "characters/thieves/Nazrin.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCommandController.h"

namespace {

constexpr std::int32_t kDowsingChargeEffect = 72;
constexpr float kDowsingChargeTime = 0.25f;
const char* const kStarted = "%sは、ダウジングをはじめた！";

} // namespace

Dowsing::Dowsing(CDungeonMap* map_) : CSkillAttack(map_)
{
    choiceWeight = 1;
    rangeType = 5;
}

bool Dowsing::CanChoose(IGameObj* user) const
{
    if (!CSkillAttack::CanChoose(user) || !map)
        return false;
    const CCell* cell = map->GetCell(user->cell.x, user->cell.y);
    // A cell that cannot be found counts as unusable, just like an occupied one.
    return cell && !cell->Occupant(kGameObjLandform);
}

void Dowsing::Find(CActor& user, CDungeonMap* map)
{
    // Another kind of user gets no mark, but the deposit and the line still follow.
    if (auto* nazrin = dynamic_cast<Nazrin*>(user.GetBehaviour()))
        nazrin->mark = Nazrin::kDowsingMark;
    if (map)
        map->PlaceLandform(LandformKind::Deposit, user.cell, 0);
    TimedSteps::LogNow(&user, CharacterKit::Line(kStarted, &user));
}

void Dowsing::ApplyEffect()
{
    if (attacker)
        Find(*attacker, map);
}

void Dowsing::PresentAnimated()
{
    if (!attacker || !commands)
        return;
    AppendHitEffect(attacker, attacker, commands, kDowsingChargeEffect, kDowsingChargeTime);
    commands->AddCommand(new CCmdPlayAnim(attacker, kSeekRow, true, kDowsingChargeTime));
    commands->AddCommand(new CCmdPlayAnim(attacker, kHoldRow, false, 0));
    // The step captures only the map and receives the user as an argument, so it holds no pointer
    // to this move.
    ItemSkillSteps::UserCall(*this, true, 0, [floor = map](CActor& user) { Find(user, floor); });
}
