/*
 * Strikes the living actors on the boss's marked cells, then plays the move as pillars falling on
 * those cells. Execute settles the hits at once and notes in resultCells_ which marked cell each
 * result came from; Present lays the falls, sounds, hurt animations and settling on one timeline
 * and uses those notes to time each victim by its own pillar. Begin empties both lists for a new
 * use. The order of markedCells must stay the same between Execute and Present, because both
 * address the cells by index.
 */
#include "bosses/CExpandedOnbashira.h"

#include "bosses/BossKanako.h"
#include "characters/CharacterKit.h"
#include "bosses/GuardSteps.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/MotionTable.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/ObjectCall.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdShakeCamera.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int32_t kPillarEffect = 210, kBurnEffect = 275;
constexpr std::int32_t kLandingSe = 107;
constexpr std::int32_t kOnbashiraCastVoice = 2, kHurtVoice = 1;
constexpr std::int32_t kFixedAmount = 40;
constexpr float kPillarDrop = 200.0f;
// Seconds from a pillar's own start: it drops 200 units in 0.24 s, lands at 0.44 and is gone at
// 0.46, just after the burn has begun.
constexpr float kFallStart = 0.2f, kLanding = 0.44f, kPillarGone = 0.46f;
constexpr float kAfterLast = 0.8f;
constexpr float kShakeStrength = 80.0f;
constexpr std::int32_t kOnbashiraShakeCycles = 12;

// The middle of the cell across, and `down` units below its top edge.
FloatPoint CellPoint(const CCell& cell, float down)
{
    return {static_cast<float>(cell.X) * CDungeonMap::kCellSize + CDungeonMap::kCellSize / 2,
            static_cast<float>(cell.Y) * CDungeonMap::kCellSize + down};
}

} // namespace

CExpandedOnbashira::CExpandedOnbashira(CDungeonMap* map_) : CAttackMethod(map_)
{
    hitKind = 1;
    damageKind = 2;
    rangeType = 5;
    // 255 wraps to -1 in a signed byte.
    reach = static_cast<std::int8_t>(255);
    choiceWeight = 100;
    criticalChance = 0;
    fixedDamage = kFixedAmount;
}

void CExpandedOnbashira::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CAttackMethod::Begin(attacker_, target_, commands_);
    extraTargets.clear();
    results_.clear();
    resultCells_.clear();
}

BossKanako* CExpandedOnbashira::Boss() const
{
    return attacker ? dynamic_cast<BossKanako*>(attacker->GetBehaviour()) : nullptr;
}

bool CExpandedOnbashira::Execute()
{
    const BossKanako* boss = Boss();
    // Without this boss there are no marks: no hits are recorded, and Present stops at its own
    // check.
    if (!boss)
        return true;
    for (std::size_t i = 0; i < boss->markedCells.size(); ++i) {
        CActor* victim = CharacterKit::AsActor(boss->markedCells[i]->Occupant(kGameObjActor));
        // One already down waits for its death: no second hit, no second death.
        if (!victim || victim->status.hp <= 0)
            continue;
        extraTargets.push_back(victim);
        DamageContext ctx;
        ctx.InitForSkill(attacker, victim, this);
        DamageRequest request = HitRequest(attacker, victim);
        request.lost = Damage::CalcDamage(ctx, damageKind);
        DamageResult result;
        result.hit = 1;
        result.attackTypeId = kTypeId;
        victim->ReceiveHit(result, request);
        results_.push_back(result);
        // Kept in step with results_. With three marked cells and victims on the first and last,
        // it holds 0 and 2.
        resultCells_.push_back(i);
    }
    return true;
}

// Relies on the caller for a non-null attacker and commands. Each effect is checked on its own, so
// when one cannot be created the other is still queued.
void CExpandedOnbashira::AddOnbashiraFall(const CCell& cell, float s)
{
    CGameObjManager& objects = attacker->Manager();
    if (CEffect* pillar = objects.CreateEffect(kPillarEffect)) {
        const FloatPoint landing = CellPoint(cell, 80);
        pillar->SetCell(cell.X, cell.Y);
        pillar->SetAnchor(0.625f, 1.0f);
        pillar->SetPriority(kPriorityAboveSorted);
        pillar->SetPosition(landing.x, landing.y - kPillarDrop);
        commands->AddCommand(new CCmdPlayEffect(&objects, pillar, nullptr, false, s + kFallStart, s + kPillarGone));
        commands->AddCommand(new CCmdMoveLocation(pillar, {landing.x, landing.y - kPillarDrop}, landing,
                                                  s + kFallStart, s + kLanding));
    }
    if (CEffect* burn = objects.CreateEffect(kBurnEffect)) {
        const FloatPoint at = CellPoint(cell, 90);
        burn->SetCell(cell.X, cell.Y);
        burn->SetScale(1.5f, 1.5f);
        burn->SetAnchor(0.5f, 1.0f);
        burn->SetPriority(kPriorityAboveSorted);
        burn->SetPosition(at.x, at.y);
        commands->AddCommand(new CCmdPlayOneShotEffect(burn, s + kLanding));
    }
}

void CExpandedOnbashira::Present()
{
    BossKanako* boss = Boss();
    if (!attacker || !commands || !map || !boss)
        return;
    CActor& owner = *attacker;
    SoundManager* sound = owner.run ? owner.run->sound : nullptr;
    IFloorMapHost* host = &map->Host();
    if (IGameObj* leader = map->Leader) {
        commands->AddCommand(new CCmdIdleAnim(leader, 0));
        AddInterruptStep(leader, 0);
    }
    commands->AddCommand(new CCmdSystemVoice(&owner, kOnbashiraCastVoice, 0, false, false, sound));
    commands->AddCommand(new CCmdPlayAnim(&owner, kMotionSecondStrike, false, 0));

    const float cast = owner.motions[kMotionSecondStrike].Length();
    // `first` starts at the largest float so that any start is smaller. With cast 1.0 and starts
    // at 1.3 and 1.7 the landings are 1.74 and 2.14, the end is 2.94, and the shake runs from 1.3
    // for 1.64 seconds.
    float first = std::numeric_limits<float>::max(), last = 0;
    std::vector<float> landings;
    for (std::size_t i = 0; i < boss->markedCells.size(); ++i) {
        const CCell& cell = *boss->markedCells[i];
        // Drawn anew for each cell, so the pillars come down scattered; without a generator they
        // all start 0.5 s after the cast.
        const float s = cast + (owner.run && owner.run->random ? owner.run->random->NextFloatRange(0.2f, 0.8f) : 0.5f);
        AddOnbashiraFall(cell, s);
        const float landing = s + kLanding;
        landings.push_back(landing);
        first = std::min(first, s);
        last = std::max(last, landing);
        // Runs at the landing, so the boss is looked up again through the handle and only the
        // index is copied in.
        commands->AddCommand(new CCmdCallFunction(
            new ObjectCall(GameObjHandle(host, &owner), {},
                           [i](IGameObj* self, IGameObj*) {
                               if (CActor* actor = CharacterKit::AsActor(self))
                                   if (auto* kanako = dynamic_cast<BossKanako*>(actor->GetBehaviour()))
                                       kanako->HideMarker(i);
                           }),
            landing));
        commands->AddCommand(new CCmdPlaySE(sound, kLandingSe, landing));
        // Any actor counts here, also one that Execute skipped for having no HP left.
        if (cell.Occupant(kGameObjActor))
            continue;
        // The pillar stays where nobody stood.
        const GridPoint at{cell.X, cell.Y};
        // The floor and the coordinates are copied because the step runs after this method has
        // returned.
        CDungeonMap* floor = map;
        commands->AddCommand(new CCmdCallFunction(
            new ObjectCall({}, {}, [floor, at](IGameObj*, IGameObj*) { floor->PlaceLandform(kOnbashiraLandform, at, 0); }),
            landing));
    }
    // Without a marked cell she only casts.
    const float end = landings.empty() ? cast : last + kAfterLast;
    commands->AddCommand(new CCmdIdleAnim(&owner, end));
    // `first` still holds the largest float in this case, so the shake below must not be queued.
    if (landings.empty())
        return;
    commands->AddCommand(new CCmdShakeCamera(owner.run ? owner.run->camera : nullptr, kShakeStrength, end - first,
                                             kOnbashiraShakeCycles, first));

    for (std::size_t r = 0; r < results_.size(); ++r) {
        IGameObj* victim = results_[r].target;
        // landings goes by marked cell and results_ by hit, so the index passes through
        // resultCells_: with 0 and 2 there, the second result takes landings[2].
        const float landing = landings[resultCells_[r]];
        commands->AddCommand(new CCmdSystemVoice(victim, kHurtVoice, landing, false, false, sound));
        commands->AddCommand(new CCmdDamageAnim(victim, false, landing));
        AddResultStep(victim, results_[r], landing);
        // Settled once every pillar is down: standing again, or reported dead.
        const std::int32_t causeKind = hitKind;
        CDungeonMap* floor = map;
        commands->AddCommand(new CCmdCallFunction(
            new ObjectCall(GameObjHandle(host, victim), GameObjHandle(host, &owner),
                           [floor, causeKind](IGameObj* hit, IGameObj* killer) {
                               if (hit)
                                   GuardSteps::StandOrReportDeath(hit, CharacterKit::AsActor(killer), causeKind, kTypeId,
                                                                  floor->IsTileVisible(hit, hit->cell));
                           }),
            end));
    }
}
