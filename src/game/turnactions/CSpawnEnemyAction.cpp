/*
 * Places an enemy on the map during preparation and, if its cell can be seen, hides it until a
 * timed callback shows it beneath an effect. A false result from Prepare does not mean that the
 * spawn failed: an unseen enemy also gives false but stays on the map, with appliedAtOnce set and
 * Spawned() not null.
 */
#include "game/turnactions/CSpawnEnemyAction.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "game/attacks/ObjectCall.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/objects/CEffect.h"

CSpawnEnemyAction::CSpawnEnemyAction(std::uint8_t actorType, std::uint8_t rank, std::uint8_t level, GridPoint cell,
                                     SoundManager* sound)
    : ActAction(nullptr), actorType_(actorType), rank_(rank), level_(level), cell_(cell), sound_(sound)
{
}

bool CSpawnEnemyAction::Prepare()
{
    commands.Clear();
    if (!map)
        return false;
    spawned_ = map->SpawnEnemyAt(actorType_, rank_, level_, cell_);
    if (!spawned_)
        return false;
    // Tests the cell the enemy actually received, not the requested one, which may be (-1, -1).
    if (!map->IsTileVisible(spawned_, spawned_->cell)) {
        appliedAtOnce = true;
        return false;
    }
    spawned_->SetVisible(false);
    // The effect comes from the object manager that lists the enemy.
    if (auto* enemy = dynamic_cast<CActor*>(spawned_)) {
        if (CEffect* effect = enemy->Manager().CreateEffect(kEffect)) {
            effect->playRate = 1.5f;
            effect->SetScale(2, 2);
            effect->SetCentre(50, 25);
            effect->previousCell = effect->cell;
            // The effect takes the enemy's cell first, since the position below is computed from
            // it.
            effect->cell = spawned_->cell;
            const FloatPoint at = effect->CellToPosition(effect->cell);
            effect->SetPosition(at.x, at.y);
            commands.AddCommand(new CCmdPlayOneShotEffect(effect, 0));
        }
    }
    commands.AddCommand(new CCmdPlaySE(sound_, kSe, 0));
    // The enemy is held by handle because the call comes 0.2 s later; the null check lets the call
    // pass harmlessly if the enemy is gone by then.
    commands.AddCommand(new CCmdCallFunction(
        new ObjectCall(GameObjHandle(&map->Host(), spawned_), {},
                       [](IGameObj* enemy, IGameObj*) {
                           if (enemy)
                               enemy->SetVisible(true);
                       }),
        0.2f));
    return true;
}
