/*
 * Sets up Tenshi's three attacks and lets a floor-wide quake go off with no target chosen.
 * CanAttackNow waives the reach test for it, and Attack then supplies the leader as its aim.
 */
#include "characters/area/Tenshi.h"

#include "characters/CharacterKit.h"
#include "characters/area/EarthQuake.h"
#include "characters/moves/FloorChangeSteps.h"
#include "characters/moves/SlashAttack.h"
#include "characters/area/SwordRush.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/attacks/CAttackMethod.h"

namespace {

constexpr std::int32_t kQuakeRow = 25;
constexpr std::int8_t kFloorWide = 5;
constexpr std::size_t kQuakeEntry = 1;

bool TenshiIsExtraBoss(const CActor& actor) { return actor.status.HasRace(kRaceExtraBoss); }

} // namespace

void Tenshi::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceHeavenRace));
    owner.motions[kQuakeRow] = FloorChangeSteps::SpecialPageRow(0, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    attacks.push_back(std::make_unique<SlashAttack>(Map()));
    // Has to stay the second entry, since Attack fetches the quake by that index.
    attacks.push_back(std::make_unique<EarthQuake>(Map(), owner.status.rank));
    attacks.push_back(std::make_unique<SwordRush>(Map(), owner.status.rank));
}

std::int32_t Tenshi::CanAttackNow()
{
    // Goes by the method's range type, not its index, so a quake with a shorter range still takes
    // the inherited test.
    if (method && method->rangeType == kFloorWide)
        return 1;
    return IActorImpl::CanAttackNow();
}

bool Tenshi::Attack()
{
    if (target)
        return IActorImpl::Attack();
    IGameObj* leader = Map() ? Map()->Leader : nullptr;
    CAttackMethod* quake = GetAttack(kQuakeEntry);
    // With no leader on the map nothing is queued and the turn's attack fails.
    if (!leader || !quake)
        return false;
    method = quake;
    CharacterKit::QueueAttack(*this, leader, quake);
    lastChoice = -interval;
    return true;
}

bool Tenshi::FilterTargetForEnemy(std::int32_t& kind, std::int32_t& priority, const CActor& candidate) const
{
    if (!TenshiIsExtraBoss(Owner()))
        return IActorImpl::FilterTargetForEnemy(kind, priority, candidate);
    kind = 0;
    priority = 3;
    return true;
}

// Uses the same race test as the filter, so an ExtraBoss Tenshi is freed from both limits
// together.
bool Tenshi::AimsAtPartyAndDecoysOnly() const { return !TenshiIsExtraBoss(Owner()); }
