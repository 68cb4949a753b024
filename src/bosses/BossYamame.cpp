/*
 * Turns damage into a counterattack: OnHit caps the loss and queues a reaction that carries the
 * attack to use, and React later hands that attack to the run's actions. The attack list, motion
 * rows and races are set up in BuildAttacks, which has to run before OnHit can find the counter.
 */
#include "bosses/BossYamame.h"

#include "characters/CharacterKit.h"
#include "game/actions/ActionMakers.h"
#include "bosses/VenomousSpiderVirus.h"
#include "game/actors/ActorStatus.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageResult.h"
#include "game/actors/MotionTable.h"
#include "game/actors/ReactionInfo.h"
#include "game/attacks/CStrikeAttack.h"
#include "game/actors/ITurnHooks.h"

#include <vector>

namespace {

constexpr std::int32_t kBurstRow = 25, kHeldRow = 26;
constexpr std::int32_t kBurstPage = 4, kBurstFrames = 16;
constexpr std::uint8_t kBurstFps = 20;

// Pictures are numbered through all texture pages, so frame n of page 4 is 4 * kPicturesPerTexture
// + n.
MotionRow Row(std::int16_t loops, std::int32_t first, std::int32_t count)
{
    std::vector<std::int32_t> pictures;
    for (std::int32_t n = first; n < first + count; ++n)
        pictures.push_back(kBurstPage * kPicturesPerTexture + n);
    return MakeMotionRow(loops, kBurstFps, pictures);
}

} // namespace

void BossYamame::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceSpecter) | (1u << kRaceExtraBoss));
    owner.motions[kBurstRow] = Row(1, 0, kBurstFrames);
    // Only the burst's last two frames, 14 and 15.
    owner.motions[kHeldRow] = Row(-1, kBurstFrames - 2, 2);
    attacks.clear();
    // Takes place 0, so that the virus lands on place 1, which kVirusEntry names.
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    attacks.push_back(std::make_unique<VenomousSpiderVirus>(Map()));
}

bool BossYamame::React(const ReactionInfo& reaction)
{
    // Her miasma aims at nobody: a hit with no one behind it (a mine, a blast) is answered too.
    CActor& owner = Owner();
    if (!reaction.method || !owner.run || !owner.run->actions)
        return false;
    return owner.run->actions->attack(&owner, reaction.other, reaction.method, true);
}

void BossYamame::OnHit(DamageResult& result, const DamageRequest& request)
{
    CActor& owner = Owner();
    // A loss of 30 becomes 1; a loss of 0 stays 0.
    if (result.lost > 0)
        result.lost = 1;
    if (!owner.run || !owner.run->turns)
        return;
    ReactionInfo reaction;
    reaction.reactor = &owner;
    reaction.other = request.source;
    reaction.kind = ReactionInfo::kBehaviour;
    reaction.value = 0;
    reaction.method = GetAttack(kVirusEntry);
    owner.run->turns->AddReaction(reaction);
}
