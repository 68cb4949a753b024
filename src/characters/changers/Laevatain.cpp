/*
 * Hits the target once and then goes over a fan of cells, feeding fires that already burn and
 * lighting new ones. Present drives it all: it logs, turns her, queues the charge and the sweep
 * effect, and hands the resulting running time to HitTarget and Sweep. She has to face the target
 * before Sweep runs, since the fan is chosen by her facing. Unseen, the fires change at once;
 * seen, they are queued as steps at that time, so that they match the picture.
 */
#include "characters/changers/Laevatain.h"

#include "characters/CharacterKit.h"
#include "characters/moves/FloorChangeSteps.h"
#include "game/attacks/TimedSteps.h"
#include "dungeon/landforms/CFireImpl.h"
#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actors/CActor.h"
#include "game/attacks/CSkillAttack.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "items/ItemTypes.h"

namespace {

using namespace FloorChangeSteps;
using namespace TimedSteps;

constexpr std::int32_t kLaevatainChargeEffect = 71; // hatsudoR
constexpr std::int32_t kSweepEffect = 176;
constexpr std::int32_t kSweepRow = 25;
constexpr std::int32_t kSweepSe = 124, kIgniteSe = 23;
constexpr float kIgniteSeTime = 0.3f;
const char* const kSweepLine = "%sの禁忌「レーヴァテイン」！！";

// The fan in front of her by facing (x east, y south): straight facings 9 cells, diagonal 10.
const std::vector<GridPoint> kPatterns[kDirectionCount] = {
    {{0, -1}, {-1, -2}, {0, -2}, {1, -2}, {-2, -3}, {-1, -3}, {0, -3}, {1, -3}, {2, -3}},
    {{0, -1}, {0, -2}, {0, -3}, {1, 0}, {1, -1}, {1, -2}, {2, 0}, {2, -1}, {2, -2}, {3, 0}},
    {{1, 0}, {2, -1}, {2, 0}, {2, 1}, {3, -2}, {3, -1}, {3, 0}, {3, 1}, {3, 2}},
    {{0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {3, 0}},
    {{0, 1}, {-1, 2}, {0, 2}, {1, 2}, {-2, 3}, {-1, 3}, {0, 3}, {1, 3}, {2, 3}},
    {{0, 1}, {0, 2}, {0, 3}, {-1, 0}, {-1, 1}, {-1, 2}, {-2, 0}, {-2, 1}, {-2, 2}, {-3, 0}},
    {{-1, 0}, {-2, -1}, {-2, 0}, {-2, 1}, {-3, -2}, {-3, -1}, {-3, 0}, {-3, 1}, {-3, 2}},
    {{0, -1}, {0, -2}, {0, -3}, {-1, 0}, {-1, -1}, {-1, -2}, {-2, 0}, {-2, -1}, {-2, -2}, {-3, 0}},
};

// Null unless the cell's landform is a fire by the host's account and its implementation really is
// a CFireImpl, so callers can use the result as the test for a burning cell.
CFireImpl* FireOn(const CDungeonMap& map, const CCell& cell)
{
    IGameObj* landform = cell.Occupant(kGameObjLandform);
    if (!landform || map.Host().LandformKind(landform) != LandformKind::Fire)
        return nullptr;
    auto* real = dynamic_cast<CLandform*>(landform);
    return real ? dynamic_cast<CFireImpl*>(real->GetImpl()) : nullptr;
}

// Traps and stairs occupy the item slot of a cell like ordinary items do, so the category has to
// tell them apart.
bool HoldsTrapOrStair(CDungeonMap& map, const CCell& cell)
{
    IGameObj* item = cell.Occupant(kGameObjItem);
    if (!item)
        return false;
    const std::int32_t category = map.Host().DescribeFloorItem(item).Category;
    return category == Trap || category == Stair;
}

} // namespace

Laevatain::Laevatain(CDungeonMap* map_) : CAttackMethod(map_)
{
    rangeType = 0;
    reach = 1;
    choiceWeight = 15;
    hitKind = 1;
}

bool Laevatain::IsVisibleToPlayer() const
{
    return map && ((attacker && map->IsTileVisible(attacker, attacker->cell)) ||
                   (target && map->IsTileVisible(target, target->cell)));
}

std::vector<GridPoint> Laevatain::SweepCells(GridPoint from, std::int32_t facing)
{
    std::vector<GridPoint> cells;
    // The mask keeps the index within the eight patterns: 9 becomes 1 and -1 becomes 7. From (10,
    // 10) with facing 2 the first cell is (11, 10).
    for (const GridPoint& offset : kPatterns[static_cast<std::size_t>(facing & 7)])
        cells.push_back({from.x + offset.x, from.y + offset.y});
    return cells;
}

void Laevatain::IgniteCell(CDungeonMap& map, CCell& cell)
{
    // The fire must be on the map before it can take what lies there, and a null result leaves
    // item and actor untouched.
    IGameObj* fire = map.PlaceLandform(LandformKind::Fire, {cell.X, cell.Y}, 0);
    if (!fire)
        return;
    // Sweep has already passed over traps and stairs, but a queued call comes later and other
    // callers may not have looked, so the cell is tested again here.
    if (IGameObj* item = cell.Occupant(kGameObjItem); item && !HoldsTrapOrStair(map, cell))
        fire->OnEnter(item);
    if (IGameObj* actor = cell.Occupant(kGameObjActor))
        fire->OnEnter(actor);
}

void Laevatain::HitTarget(float t)
{
    CActor* victim = CharacterKit::AsActor(target);
    if (!victim)
        return;
    // The damage is worked out now, while the running time goes to PresentHit along with the
    // result.
    const DamageResult result = CertainHit(*this, *victim);
    PresentHit(*this, visibleToPlayer, *victim, result, t, 0.4f, -1);
}

// Returns true when at least one cell was chosen for a new fire. Rekindled fires do not count, so
// a fan that is burning throughout gives false and no ignition sound.
bool Laevatain::Sweep(float t)
{
    bool ignited = false;
    CDungeonMap* floor = map;
    for (const GridPoint& at : SweepCells(attacker->cell, attacker->GetFacing())) {
        CCell* cell = map->GetCell(at.x, at.y);
        if (!cell || cell->IsWall())
            continue;
        // Burning cells are dealt with before the trap and stair test, so a fire that already
        // shares a cell with one of those is still rekindled.
        if (FireOn(*map, *cell)) {
            if (!visibleToPlayer) {
                FireOn(*map, *cell)->Rekindle();
                continue;
            }
            // The step keeps the map and the coordinates and looks the cell and its fire up again
            // when it runs, because the fire may be gone by then.
            At(*this, t, nullptr, nullptr, [floor, at](IGameObj*, IGameObj*) {
                if (const CCell* burning = floor->GetCell(at.x, at.y))
                    if (CFireImpl* fire = FireOn(*floor, *burning))
                        fire->Rekindle();
            });
            continue;
        }
        if (HoldsTrapOrStair(*map, *cell))
            continue;
        // Set when the cell is chosen, before it is known whether a fire can be placed there.
        ignited = true;
        if (!visibleToPlayer) {
            IgniteCell(*map, *cell);
            continue;
        }
        At(*this, t, nullptr, nullptr, [floor, at](IGameObj*, IGameObj*) {
            if (CCell* later = floor->GetCell(at.x, at.y))
                IgniteCell(*floor, *later);
        });
    }
    return ignited;
}

void Laevatain::Present()
{
    if (!attacker || !map)
        return;
    CActor& flandre = *attacker;
    Log(*this, visibleToPlayer, CharacterKit::Line(kSweepLine, &flandre), 0.0f);
    Face(flandre, target);
    float t = 0.0f;
    if (visibleToPlayer && commands) {
        CSkillAttack::AppendHitEffect(&flandre, &flandre, commands, kLaevatainChargeEffect, 0.0f);
        // The motion, the sweep and the hit wait for the charge; when nothing is shown the running
        // time stays 0.
        t = kChargeTime;
        PlayMotion(*this, flandre, kSweepRow, t);
        if (CEffect* sweep = CellEffect(flandre, kSweepEffect, flandre.cell, 30, -10, 4.0f)) {
            sweep->SetPriority(kPriorityAboveSorted);
            sweep->SetAnchor(0.4f, 0.65f);
            sweep->rotation = static_cast<float>(flandre.GetFacing() & 7) * kRotationStep;
            commands->AddCommand(new CCmdPlayEffect(&flandre.Manager(), sweep, nullptr, false, t));
        }
        Sound(*this, kSweepSe, t);
    }
    HitTarget(t);
    // Sweep has to stand first in the condition: it does the burning, and with the operands
    // swapped an unseen sweep would light nothing.
    if (Sweep(t) && visibleToPlayer)
        Sound(*this, kIgniteSe, kIgniteSeTime);
}
