/*
 * Makes a character hunt nearby enemies ahead of her ordinary targets. GatherTargets runs the base
 * gathering, looks for a quarry and forces it to be the target. Attack then compares the target
 * with that stored quarry to choose between the raid and the base attack, so quarry_ must come
 * from the same gathering as target.
 */
#include "characters/tricksters/Kogasa.h"

#include "characters/CharacterKit.h"
#include "characters/moves/PageCells.h"
#include "characters/tricksters/SurpriseRaid.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapGeometry.h"
#include "game/actors/CActor.h"
#include "game/attacks/CStrikeAttack.h"
#include "game/objects/CGameObjManager.h"

#include <limits>

namespace {

constexpr std::int32_t kKogasaSpecialPage = 4;
constexpr std::uint8_t kKogasaRowFps = 20;
// The raid's index in attacks; it holds as long as BuildAttacks adds the strike before it.
constexpr std::int32_t kRaidEntry = 1;
constexpr std::int32_t kQuarryPriority = 2;
constexpr std::int32_t kKogasaPriorityWeight = 25;

} // namespace

void Kogasa::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceSpecter));
    owner.motions[SurpriseRaid::kPopRow] = MakeMotionRow(0, kKogasaRowFps, PageCells::Run(kKogasaSpecialPage, 0, 12));
    owner.motions[SurpriseRaid::kBoastRow] =
        MakeMotionRow(0, kKogasaRowFps, PageCells::Of(kKogasaSpecialPage, {10, 11, 10, 11, 10, 11, 10, 11}));
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    attacks.push_back(std::make_unique<SurpriseRaid>(Map()));
}

CActor* Kogasa::FindQuarry() const
{
    const CActor& owner = Owner();
    if (!Map())
        return nullptr;
    CActor* best = nullptr;
    std::int32_t bestDistance = 0;
    for (IGameObj* object = owner.Manager().First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        CActor* actor = CharacterKit::AsActor(object);
        // Only the candidate's category is tested, not the owner's, so as an enemy she hunts her
        // fellow enemies. She herself is excluded.
        if (!actor || actor == &owner || actor->status.hp <= 0 || actor->status.category != kActorEnemy)
            continue;
        // An unhinged enemy is passed over, so she moves on to another instead of raiding the same
        // one again.
        if (actor->conditions.IsActive(Scapegoat) || actor->conditions.IsActive(Unhinged))
            continue;
        if (!Map()->IsInSightRange(owner.cell, actor->cell, owner.status.sightRange))
            continue;
        const std::int32_t distance = GridDistance(owner.cell, actor->cell);
        // The strict comparison keeps the first actor found when distances are equal.
        if (!best || distance < bestDistance) {
            best = actor;
            bestDistance = distance;
        }
    }
    return best;
}

void Kogasa::GatherTargets()
{
    // The base gathering must run first, because the score below is lowered against its
    // candidates. Without a quarry its result stands unchanged.
    IActorImpl::GatherTargets();
    // Stored even when null, so a quarry from an earlier gathering does not linger.
    quarry_ = FindQuarry();
    if (!quarry_)
        return;
    const CActor& owner = Owner();
    const std::int32_t dx = quarry_->cell.x - owner.cell.x, dy = quarry_->cell.y - owner.cell.y;
    // A quarry 3 cells across and 4 down starts at 9 + 16 + 50 = 75. If another candidate scores
    // 30, the loop brings it down to 29.
    std::int32_t score = dx * dx + dy * dy + kKogasaPriorityWeight * kQuarryPriority;
    // Her quarry is the target she takes: it scores below every other candidate.
    for (const TargetCandidate& candidate : candidates)
        score = std::min(score, candidate.score - 1);
    candidates.push_back({quarry_, 0, score, 0});
    // Taken after the insertion, since growing the vector can move its entries and leave an older
    // pointer dangling.
    target = &candidates.back();
}

bool Kogasa::Attack()
{
    // Any target other than the stored quarry, or none, is left to the base class.
    if (!target || !quarry_ || target->target != quarry_)
        return IActorImpl::Attack();
    CAttackMethod* raid = GetAttack(kRaidEntry);
    // A quarry out of the raid's reach ends the attempt here, with no fallback to the strike.
    if (!raid || !CAttackMethod::IsInRange(&Owner(), quarry_, *raid))
        return false;
    CharacterKit::QueueAttack(*this, quarry_, raid);
    targetGoal = nullptr;
    return true;
}
