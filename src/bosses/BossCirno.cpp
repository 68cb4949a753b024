/*
 * Sets up a boss whose behaviour hangs on the turn counter: IsFreezeTurn steers both CanAttackNow
 * and Attack, so the two agree on which turns belong to the freeze. On other turns Attack queues
 * the target and method already chosen, if in range. BuildAttacks has to run first, since it
 * creates the freeze that Attack queues. The static helpers work from the actor or map they are
 * given and touch no state of the boss.
 */
#include "bosses/BossCirno.h"

#include "characters/CharacterKit.h"
#include "bosses/FrozenRay.h"
#include "bosses/IceMass.h"
#include "characters/moves/PageCells.h"
#include "bosses/PerfectFreeze.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IMapCameraView.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageResult.h"
#include "game/actors/MotionTable.h"
#include "game/attacks/CStrikeAttack.h"
#include "game/attacks/ObjectCall.h"
#include "game/actors/ITurnHooks.h"

#include <cmath>

namespace {

constexpr std::uint8_t kBossCirnoStandingFps = 15;
constexpr std::uint8_t kBossCirnoCastFps = 20;
constexpr std::int32_t kBossCirnoCastPage = 4;
constexpr std::int32_t kRayPage = 5;
constexpr std::int32_t kRayFrames = 6;
constexpr float kHitScale = 0.1f;

/// Row 25 plays the pictures once; row 26 loops its last two.
void SetRows(CActor& owner, const std::vector<std::int32_t>& pictures)
{
    owner.motions[kMotionSecondStrike] = MakeMotionRow(0, kBossCirnoCastFps, pictures);
    // Needs at least two pictures, as size() - 2 would wrap round below that; the callers here
    // pass fifteen and six.
    owner.motions[kMotionSecondStrike + 1] = MakeMotionRow(-1, kBossCirnoCastFps, {pictures[pictures.size() - 2], pictures.back()});
}

} // namespace

BossCirno::BossCirno(CActor& owner) : IActorImpl(owner) {}

// Defined here, where PerfectFreeze is a complete type, because the header only declares it and
// unique_ptr must be able to delete it.
BossCirno::~BossCirno() = default;

void BossCirno::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::SetPermanentCondition(owner, Float);
    CharacterKit::AddRaces(owner, RaceBit(RaceFairy) | RaceBit(RaceExtraBoss));
    CharacterKit::SetEightPictureStandingRows(owner, kBossCirnoStandingFps);
    // Cleared first, so building twice does not list the attacks twice.
    attacks.clear();
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    attacks.push_back(std::make_unique<IceMass>(Map()));
    attacks.push_back(std::make_unique<FrozenRay>(Map()));
    freeze_ = std::make_unique<PerfectFreeze>(Map());
}

bool BossCirno::IsFreezeTurn() const
{
    const CActor& owner = Owner();
    const ITurnHooks* turns = owner.run ? owner.run->turns : nullptr;
    // Turns 0, 30 and 60 qualify; without a run or turn hooks no turn does.
    return turns && turns->GetTurnNumber() % kFreezeRhythm == 0;
}

std::int32_t BossCirno::CanAttackNow() { return IsFreezeTurn() ? 1 : IActorImpl::CanAttackNow(); }

bool BossCirno::Attack()
{
    if (IsFreezeTurn()) {
        // Whatever she aims at, every action of this turn is the freeze.
        CharacterKit::QueueAttack(*this, nullptr, freeze_.get());
        return true;
    }
    if (!target || !method || !CAttackMethod::IsInRange(&Owner(), target->target, *method))
        return false;
    CharacterKit::QueueAttack(*this, target->target, method);
    // Written only after an attack is queued; a failed range test leaves it unchanged.
    lastChoice = -interval;
    return true;
}

void BossCirno::OnHit(DamageResult& result, const DamageRequest& request)
{
    (void)request;
    // Adding 0.5 and truncating rounds to the nearest whole number: 15 becomes 2, 14 becomes 1,
    // and 4 or less becomes 0.
    result.lost = static_cast<std::int32_t>(std::trunc(static_cast<float>(result.lost) * kHitScale + 0.5f));
}

void BossCirno::SetCastRows(CActor& owner)
{
    std::vector<std::int32_t> pictures = PageCells::Run(kBossCirnoCastPage, 0, 13);
    const std::vector<std::int32_t> tail = PageCells::Of(kBossCirnoCastPage, {11, 12});
    pictures.insert(pictures.end(), tail.begin(), tail.end());
    SetRows(owner, pictures);
}

void BossCirno::SetRayRows(CActor& owner, std::int32_t direction)
{
    // The mask keeps any value within 0-7. Direction 2 then starts at cell 13 + 12 = 25 of page 4,
    // and direction 5 at cell 1 + 6 = 7 of page 5.
    const std::int32_t d = direction & 7;
    // The first four directions run on from cell 13 of page 4 (into page 5 for the last);
    // the others start at cell 1 of page 5.
    const std::vector<std::int32_t> pictures = d < 4 ? PageCells::Run(kBossCirnoCastPage, 13 + kRayFrames * d, kRayFrames)
                                                     : PageCells::Run(kRayPage, 1 + kRayFrames * (d - 4), kRayFrames);
    SetRows(owner, pictures);
}

ObjectCall* BossCirno::FocusCameraOn(CDungeonMap* map, const IGameObj* object)
{
    // The object is held by handle, but the map by plain pointer, so the map must outlive the
    // call. The camera view is looked up when the call runs.
    return new ObjectCall(GameObjHandle(map ? &map->Host() : nullptr, object), {}, [map](IGameObj* focus, IGameObj*) {
        if (focus && map && map->GetCameraView())
            map->GetCameraView()->SetFollowTarget(focus->GetId());
    });
}

SoundManager* BossCirno::SoundOf(const CActor* actor) { return actor && actor->run ? actor->run->sound : nullptr; }
