/*
 * Marks a band of cells, works out the loss of each actor caught in it, and queues the beam and
 * its hits. MarkCells only fills the list it is given; Execute collects the targets and stores one
 * entry per victim in results. Present then chains the two display steps: PresentBeam returns the
 * time its last sprite ends, and PresentHits starts half a second after that. The boss sets style
 * and direction beforehand, and both steer the sprites.
 */
#include "bosses/LaserBeam.h"

#include "bosses/GuardSteps.h"
#include "characters/CharacterKit.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"

#include <algorithm>
#include <array>

namespace {

using GuardSteps::SpriteRow;

// Both angles are in radians: this one is 5 degrees, the diagonal turn below 24.
constexpr float kTilt = 0.0872665f;
constexpr float kDiagonalTurn = 0.41887903f;
// Two mirrored pairs, one on each side of the chest, with opposite tilts for the beams and none
// for the second pair.
const std::array<SpriteRow, 4> kArmouredBeam{{
    {327, {30, 45}, {0.7265625f, 0.5f}, {10, 4.5f}, -kTilt, true, 3, 2},
    {327, {-37, 45}, {0.7265625f, 0.5f}, {10, 4.5f}, kTilt, true, 3, 2},
    {328, {30, 45}, {0.5f, 0.5f}, {8, 8}, 0, false, 3, 3},
    {328, {-37, 45}, {0.5f, 0.5f}, {8, 8}, 0, false, 3, 3},
}};
const std::array<SpriteRow, 2> kBatteryBeam{{
    {329, {87.9f, 108.3f}, {0.7265625f, 0.5f}, {12, 6}, 0, true, 3, 2},
    {330, {87.9f, 108.3f}, {0.5f, 0.5f}, {12, 12}, 0, false, 3, 3},
}};
constexpr SpriteRow kHitSprite{184, {0, -85}, {0.5f, 0.5f}, {1.8f, 1.8f}, 0, false, 1, 2};
constexpr float kBeamStart = 1.0f;
constexpr float kLaserBeamLineTime = 0.3f;
constexpr float kAfterBeam = 0.5f;
constexpr std::int32_t kLaserBeamBeamSe = 109, kLaserBeamHitSe = 143;
const char* const kBeamLine = "%sはビーム照射を行った！";
const char* const kLaserBeamDamageLine = "%sは%dのダメージをうけた";

} // namespace

LaserBeam::LaserBeam(CDungeonMap* map_) : CannonAttack(map_, 2) {}

bool LaserBeam::MarkCells(std::vector<CCell*>& cells, CActor& owner, std::int32_t d, std::int32_t halfWidth)
{
    cells.clear();
    const CCell* start = map ? map->GetCell(owner.cell.x, owner.cell.y) : nullptr;
    if (!start)
        return false;
    // Keeps the direction within the eight neighbour slots before it is used as an index.
    d &= 7;
    const std::int32_t odd = d & 1;
    // The sides are always straight directions. For an even d they lie a quarter turn away: d = 0
    // gives 2 and 6. For an odd d they lie three eighths away: d = 1 gives 4 and 6, so a diagonal
    // band widens along rows and columns and leaves no gaps.
    const std::int32_t side1 = (d + odd + 2) & 7;
    const std::int32_t side2 = (d - odd - 2 + 8) & 7;
    // Starts at the neighbour, so the owner's own cell is not marked, and stops where the floor
    // has no further cell.
    for (CCell* cell = start->Neighbours[static_cast<std::size_t>(d)]; cell;
         cell = cell->Neighbours[static_cast<std::size_t>(d)]) {
        cells.push_back(cell);
        CCell* left = cell;
        CCell* right = cell;
        // Each side walks on its own: once one has left the floor it stays null, while the other
        // goes on to its full width.
        for (std::int32_t n = 0; n < halfWidth; ++n) {
            if (left)
                left = left->Neighbours[static_cast<std::size_t>(side2)];
            if (left)
                cells.push_back(left);
            if (right)
                right = right->Neighbours[static_cast<std::size_t>(side1)];
            if (right)
                cells.push_back(right);
        }
    }
    return !cells.empty();
}

bool LaserBeam::Execute()
{
    if (CollectTargets() == 0)
        return true;
    results.reserve(extraTargets.size());
    for (IGameObj* object : extraTargets) {
        CActor& victim = *CharacterKit::AsActor(object);
        // Leaves exactly 1 HP: 80 HP loses 79, and 1 HP loses 0. The max keeps an actor already at
        // 0 from getting a negative loss.
        results.push_back(MakeResult(victim, std::max(0, victim.status.hp - 1)));
    }
    return true;
}

void LaserBeam::Present()
{
    if (!attacker || !commands)
        return;
    AddIdleAndInterrupts();
    // The map pointer is copied into the function, so the queued call does not reach back into
    // this attack.
    GuardSteps::AddCall(*this, attacker, 0, [floor = map](IGameObj* boss) { GuardSteps::FollowWithCamera(floor, boss); });
    const float t = PresentBeam(0) + kAfterBeam;
    if (IGameObj* leader = map ? map->Leader : nullptr)
        GuardSteps::AddCall(*this, leader, t, [floor = map](IGameObj* shown) { GuardSteps::FollowWithCamera(floor, shown); });
    PresentHits(t);
}

// Needs attacker and commands to be set, which Present checks. If no sprite can be made, the
// returned time is simply start + 1.
float LaserBeam::PresentBeam(float start)
{
    CActor& boss = *attacker;
    SoundManager* sound = boss.run ? boss.run->sound : nullptr;
    const FloatPoint at = boss.position;
    float end = start + kBeamStart;
    const auto play = [&](const SpriteRow& row) {
        // The table rows are constant, so the extra turn goes on a copy. It applies only to the
        // battery's row marked as turning, and only on odd, diagonal directions.
        SpriteRow turned = row;
        if (style == 1 && row.turnsWithDirection && (direction & 1))
            turned.rotation += kDiagonalTurn;
        if (CEffect* sprite = GuardSteps::MakeSprite(boss, turned, at, direction)) {
            commands->AddCommand(new CCmdPlayOneShotEffect(sprite, start + kBeamStart));
            // Keeps the latest end of all sprites: playing times of 1.2 and 1.5 from a start of 0
            // return 2.5, and Present then begins the hits at 3.0.
            end = std::max(end, start + kBeamStart + GuardSteps::PlayingTime(row.effectId));
        }
    };
    AddCannonLine(kBeamLine, start + kLaserBeamLineTime, start);
    commands->AddCommand(new CCmdPlaySE(sound, kLaserBeamBeamSe, start + kBeamStart));
    if (style == 1)
        std::for_each(kBatteryBeam.begin(), kBatteryBeam.end(), play);
    else
        std::for_each(kArmouredBeam.begin(), kArmouredBeam.end(), play);
    return end;
}

void LaserBeam::PresentHits(float start)
{
    SoundManager* sound = attacker && attacker->run ? attacker->run->sound : nullptr;
    for (const DamageResult& result : results) {
        CActor& victim = *CharacterKit::AsActor(result.target);
        // Stays 0 for an unseen victim or a missing sprite, so the hit-done step then comes
        // straight at the start.
        float shown = 0;
        if (result.visible) {
            if (CEffect* sprite = GuardSteps::MakeSprite(victim, kHitSprite, victim.position)) {
                commands->AddCommand(new CCmdPlayOneShotEffect(sprite, start));
                shown = GuardSteps::PlayingTime(kHitSprite.effectId);
            }
            commands->AddCommand(new CCmdDamageAnim(&victim, false, start));
            commands->AddCommand(new CCmdSystemVoice(&victim, 1, start, false, false, sound));
            commands->AddCommand(new CCmdPlaySE(sound, kLaserBeamHitSe, start));
        }
        // Outside the visibility check on purpose of the result: an unseen victim must still lose
        // its HP and be logged.
        AddLogMessage(GuardSteps::NameAndNumber(kLaserBeamDamageLine, &victim, result.lost), start, 0);
        AddResultStep(&victim, result, start);
        AddHitDoneStep(&victim, result.visible != 0, start + shown);
    }
}
