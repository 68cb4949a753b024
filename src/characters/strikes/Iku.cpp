/*
 * Sets up a floating actor with a slash and three lightning attacks, and cancels certain hits as
 * they arrive. BuildAttacks walks kBolts, so another bolt takes only another row, and the owner's
 * rank at that moment fixes each weight. OnHit is independent of the list and edits the caller's
 * result through its reference.
 */
#include "characters/strikes/Iku.h"

#include "characters/CharacterKit.h"
#include "characters/RankTable.h"
#include "characters/moves/SlashAttack.h"
#include "characters/strikes/Thunderbolt.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageResult.h"
#include "game/commands/IMessageWindow.h"

#include <cstdio>

namespace {

constexpr std::int32_t kIkuAttackFormula = 0;
constexpr std::int32_t kPoseRow = 25;
constexpr std::int32_t kPosePage = 4;
constexpr std::int8_t kSquare = 2;
constexpr std::int8_t kIkuInSight = 4;

struct Bolt {
    std::int32_t fixedDamage;
    bool around;
    eConditionType condition;
    std::int8_t rangeType;
    RankTable<std::int8_t> weight;
};

// The weights go by rank. From the third on, exactly one bolt has a weight above zero: 30 for
// Slow, then 15 for Confusion, then 15 for Freeze.
const Bolt kBolts[] = {
    {20, true, Slow, kSquare, RankTable<std::int8_t>::Weights(0, 0, 30, 0, 0)},
    {30, false, Confusion, kIkuInSight, RankTable<std::int8_t>::Weights(0, 0, 0, 15, 0)},
    {50, false, Freeze, kIkuInSight, RankTable<std::int8_t>::Weights(0, 0, 0, 0, 15)},
};

// Four pictures of the page of specials, played once.
MotionRow PoseRow()
{
    std::vector<std::int32_t> pictures;
    for (std::int32_t cell = 0; cell < 4; ++cell)
        pictures.push_back(kPosePage * kPicturesPerTexture + cell);
    return MakeMotionRow(0, 30, pictures);
}

} // namespace

void Iku::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceSpecter));
    CharacterKit::SetPermanentCondition(owner, Float);
    CharacterKit::AllowWater(owner);
    owner.status.extra = kStableParry;
    owner.motions[kPoseRow] = PoseRow();
    attacks.push_back(std::make_unique<SlashAttack>(Map()));
    for (const Bolt& bolt : kBolts) {
        auto thunderbolt = std::make_unique<Thunderbolt>(Map(), bolt.fixedDamage, bolt.around, bolt.condition);
        thunderbolt->rangeType = bolt.rangeType;
        thunderbolt->targetRange = 1;
        // A bolt of weight 0 is added all the same, so positions in the list do not depend on
        // rank.
        thunderbolt->choiceWeight = bolt.weight.Of(owner);
        attacks.push_back(std::move(thunderbolt));
    }
}

void Iku::OnHit(DamageResult& result, const DamageRequest& request)
{
    CActor& owner = Owner();
    // A hit without a source passes unparried, which also means the source can be read for its
    // name below.
    if (!CharacterKit::IsAbleEnemy(owner) || !result.hit || !request.source || request.damageKind != kIkuAttackFormula)
        return;
    // Cleared before the log is looked up, so the parry holds even without a message window.
    result.lost = 0;
    result.hit = 0;
    if (owner.run && owner.run->messages) {
        char text[128];
        std::snprintf(text, sizeof text, "%sの攻撃は、うけながされた！", request.source->GetName());
        owner.run->messages->AddMessage(text, 0);
    }
}
