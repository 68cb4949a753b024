/*
 * Turns on the floor-wide hiding of enemies through HideEnemies, at once when the riddle is unseen
 * and otherwise as a step timed with its two log lines. CanChoose reads the matching floor flag,
 * so she does not pick the riddle again while it holds.
 */
#include "characters/changers/RiddleEnemyZero.h"

#include "characters/CharacterKit.h"
#include "characters/moves/FloorChangeSteps.h"
#include "game/attacks/TimedSteps.h"
#include "characters/changers/Kaguya.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"

namespace {

using namespace FloorChangeSteps;
using namespace TimedSteps;

constexpr float kLineDelay = 0.4f;
const char* const kUnseenLine = "敵が見えなくなってしまった！";

} // namespace

RiddleEnemyZero::RiddleEnemyZero(CDungeonMap* map_) : CAttackMethod(map_)
{
    choiceWeight = 2;
    rangeType = 0;
}

bool RiddleEnemyZero::CanChoose(IGameObj*) const { return !(FloorFlags(map) & kEnemiesUnseen); }

void RiddleEnemyZero::Present()
{
    if (!attacker || !map)
        return;
    const float t = Kaguya::OpenRiddle(*this, visibleToPlayer) + kLineDelay;
    Log(*this, visibleToPlayer, CharacterKit::Line(Kaguya::kSelectionLine, attacker), t);
    Log(*this, visibleToPlayer, kUnseenLine, t);
    CDungeonMap* floor = map;
    CGameObjManager* objects = &attacker->Manager();
    if (!visibleToPlayer) {
        HideEnemies(floor, *objects);
        return;
    }
    // The step captures the map and the object manager themselves, so it does not need this attack
    // when it runs.
    At(*this, t, nullptr, nullptr, [floor, objects](IGameObj*, IGameObj*) { HideEnemies(floor, *objects); });
}
