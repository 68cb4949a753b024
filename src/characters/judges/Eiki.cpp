/*
 * Builds Eiki's three attack methods and decides which of them are queued when she steps or
 * attacks. BuildAttacks fills the list in the order the class's index constants rely on, and
 * Attack and AfterMove later fetch methods by those places. Attack runs AfterMove itself, so a
 * pressure in reach is queued ahead of the blow.
 */
#include "characters/judges/Eiki.h"

#include "app/eActorType.h"
#include "characters/CharacterKit.h"
#include "characters/judges/Judgement.h"
#include "characters/judges/LastJudgement.h"
#include "characters/judges/Pressure.h"
#include "characters/RankTable.h"
#include "game/actors/CActor.h"
#include "game/actors/MotionTable.h"
#include "game/objects/CGameObjManager.h"

namespace {

constexpr std::int32_t kKillDivisor = 16;
constexpr std::int32_t kJudgementRow = 25;
constexpr std::int32_t kJudgementFrames = 16;
constexpr std::int32_t kJudgementPage = 4;
constexpr std::uint8_t kJudgementFps = 30;

// The top of the judgements' random part is five times the rank byte.
constexpr RankTable<std::int32_t> kRandomTop{0, 5, 10, 15, 20, 25, 30};
constexpr auto kLastJudgementWeight = RankTable<std::int8_t>::Weights(0, 0, 20, 20, 20);
constexpr auto kPressureReach = RankTable<std::int8_t>::FiveRanks(0, 3, 3, 5, 10);

MotionRow JudgementRow()
{
    std::vector<std::int32_t> pictures;
    // Picture numbers run on from texture to texture, so page 4 begins at four times
    // kPicturesPerTexture and the row takes sixteen pictures in sequence from there.
    for (std::int32_t n = 0; n < kJudgementFrames; ++n)
        pictures.push_back(kJudgementPage * kPicturesPerTexture + n);
    return MakeMotionRow(0, kJudgementFps, pictures);
}

} // namespace

void Eiki::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceGod));
    owner.motions[kJudgementRow] = JudgementRow();
    attacks.clear();
    const std::int32_t top = kRandomTop.Of(owner);
    attacks.push_back(std::make_unique<Judgement>(Map(), kKillDivisor, top));
    auto last = std::make_unique<LastJudgement>(Map(), kKillDivisor, top);
    last->hitKind = 1;
    last->damageKind = 2;
    last->choiceWeight = kLastJudgementWeight.Of(owner);
    attacks.push_back(std::move(last));
    auto pressure = std::make_unique<Pressure>(Map());
    pressure->choiceWeight = 0;
    pressure->rangeType = 2;
    pressure->reach = kPressureReach.Of(owner);
    attacks.push_back(std::move(pressure));
}

bool Eiki::Attack()
{
    if (!CharacterKit::ReadyToAttack(*this))
        return false;
    const IGameObj* victim = target->target;
    // Anything but the player turns a chosen last judgement into the ordinary one. The object type
    // is tested before the cast, which is valid only for an actor.
    if (method == GetAttack(kLastJudgement) &&
        !(victim->GetGameObjType() == kGameObjActor && static_cast<const CActor*>(victim)->status.category == kActorPlayer))
        method = attacks[kJudgement].get();
    AfterMove();
    CharacterKit::QueueAttack(*this, target->target, method);
    lastChoice = -interval;
    return true;
}

void Eiki::AfterMove()
{
    CActor& owner = Owner();
    CAttackMethod* pressure = GetAttack(kPressure);
    if (!pressure || !CharacterKit::IsAbleEnemy(owner))
        return;
    const CGameObjManager& manager = owner.Manager();
    // One queued attack is enough: Pressure collects its targets afresh when it executes and so
    // covers each Komachi then in its reach. The search therefore stops at the first match.
    for (IGameObj* object = manager.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        const auto* actor = static_cast<const CActor*>(object);
        if (actor->HasFlags(kGameObjOffMap) || actor->status.type != static_cast<std::uint8_t>(eActorType::Komachi) ||
            !CAttackMethod::IsInRange(actor, &owner, *pressure))
            continue;
        CharacterKit::QueueAttack(*this, object, pressure);
        return;
    }
}
