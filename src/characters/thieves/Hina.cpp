/*
 * Sets up Hina's body and attacks, and holds the rules and the show shared by her two specials. A
 * special first calls ItemHit for each item to learn whether it lands, then AppendCurseShow if it
 * is animated. After that it asks Repels: if the equipment protects the target, RepelBadLuck
 * answers, and otherwise the special does its own harm, which for the weakening is
 * ApplyBadLuckWeakening. Apart from BuildAttacks these helpers are static and keep no state, so
 * all they need comes in as arguments.
 */
#include "characters/thieves/Hina.h"

#include "characters/thieves/BadLuckCurseWeapon.h"
#include "characters/thieves/BadLuckWeakness.h"
#include "characters/CharacterKit.h"
#include "characters/thieves/ItemSkillSteps.h"
#include "characters/moves/RestyledStrike.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/attacks/CSkillAttack.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCommandController.h"
#include "game/turns/HitSteps.h"
#include "items/IItemImpl.h"

namespace {

constexpr std::int32_t kApotropaic = 62;
constexpr std::int32_t kTalismanChance = 20; // percent
constexpr std::uint8_t kHinaRowFps = 12;
// These come to 136 and 144. With eight pictures each, the rows cover 136 to 143 and 144 to 151,
// side by side without overlap.
constexpr std::int32_t kAsleepFirst = 3 * 36 + 28, kCastFirst = 4 * 36;
constexpr std::int32_t kHinaCastRow = 25;
constexpr std::int32_t kHinaChargeEffect = 72, kMisfortuneEffect = 202, kCurseEffect = 30;
constexpr std::int32_t kMisfortuneSe = 39, kCurseSe = 21;
constexpr std::uint8_t kHinaRank04 = 3, kHinaRank05 = 4;
constexpr std::uint8_t kBlessedProperty = 2;
constexpr std::int32_t kItemChange = 7;
constexpr CStrikeAttack::HitFx kRotationFx{79, 46, -1, 50, 15, 1.5f};

const char* const kOpening = "%sから厄があふれ出す！";
const char* const kRepelled = "しかし、%sは加護により呪いを退けた！";
const char* const kTurnedInto = "%sは、%sに、変わってしまった！";
const char* const kForsaken = "%sは神に見はなされた！";
const char* const kAttackDown = "%sは攻撃力が%dさがった！";
const char* const kDefenceDown = "%sは防御力が%dさがった！";

MotionRow EightFrom(std::int32_t first)
{
    std::vector<std::int32_t> pictures;
    for (std::int32_t n = 0; n < 8; ++n)
        pictures.push_back(first + n);
    return MakeMotionRow(-1, kHinaRowFps, pictures);
}

} // namespace

void Hina::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::SetPermanentCondition(owner, Float);
    CharacterKit::AddRaces(owner, RaceBit(RaceGod));
    CharacterKit::AllowWater(owner);
    CharacterKit::SetEightPictureStandingRows(owner, kHinaRowFps);
    owner.motions[kMotionAsleep] = EightFrom(kAsleepFirst);
    owner.motions[kHinaCastRow] = EightFrom(kCastFirst);
    attacks.push_back(std::make_unique<RestyledStrike>(Map(), kRotationFx));
    // Both specials take their weight from the owner's rank as it stands now, so the rank must be
    // set before the attacks are built.
    attacks.push_back(std::make_unique<BadLuckWeakness>(Map(), owner.status.rank));
    attacks.push_back(std::make_unique<BadLuckCurseWeapon>(Map(), owner.status.rank));
}

bool Hina::Repels(const CActor& target) { return ItemSkillSteps::Wears(target, kApotropaic); }

void Hina::RepelBadLuck(CActor& target, IItemImpl& item)
{
    TimedSteps::LogNow(&target, TimedSteps::Format(kRepelled, ItemSkillSteps::Name(&item).c_str()));
    Kavra::Random::IKavraRandomGenerator* random = target.run ? target.run->random : nullptr;
    IItemImpl* amulet = target.GetAmulet();
    // A draw of 1 to 20 passes and 21 to 100 stops here. The amulet is tested last, so the draw is
    // used up even when none is worn; moving that test forward would shift the later random
    // numbers.
    if (!random || random->NextIntRange(1, 100) > kTalismanChance || !amulet)
        return;
    // Copied before the replacement, since the line below names both the old amulet and the new
    // talisman.
    const std::string oldName = ItemSkillSteps::Name(amulet);
    // Apotropaic on the weapon or shield alone leaves the amulet as it is: the repel is all.
    IItemImpl* talisman = target.ReplaceApotropaicAmulet(amulet);
    if (!talisman)
        return;
    TimedSteps::LogNow(&target,
                         TimedSteps::Format(kTurnedInto, oldName.c_str(), ItemSkillSteps::Name(talisman).c_str()));
    // Reached only after a real replacement; an amulet that stayed as it was also stays on.
    target.UnequipAmulet();
}

// Works in two stages: first the blessing, then the correction. A blessed weapon with correction 3
// loses only its blessing at stored rank 3, and at rank 4 loses the blessing and drops to 2. At
// lower ranks the hit result decides: a refused hit changes nothing, a landed one takes the point.
void Hina::ApplyBadLuckWeakening(IItemImpl& item, CAttackMethod& attack, bool hit, float time)
{
    const bool shown = time > 0;
    // Without an attacker the rank is 0, which leaves the blessing alone and goes by the hit.
    const std::int32_t rank = attack.attacker ? attack.attacker->status.rank : 0;
    const std::string name = ItemSkillSteps::Name(&item);
    const bool blessed = item.HasStatus(kItemBlessed);
    // This branch does not look at hit: at these two ranks a blessing is removed even though it
    // made the item refuse.
    if ((rank == kHinaRank04 || rank == kHinaRank05) && blessed) {
        item.ClearStatus(kItemBlessed);
        TimedSteps::Log(attack, shown, TimedSteps::Format(kForsaken, name.c_str()), time);
        if (rank == kHinaRank04)
            return;
    } else if (!hit) {
        TimedSteps::Log(attack, shown, TimedSteps::Format(kRepelled, name.c_str()), time);
        return;
    }
    // The category picks the wording and also acts as a guard: an item that is neither weapon nor
    // shield keeps its correction.
    const char* line = item.GetCategory() == Weapon ? kAttackDown : item.GetCategory() == Shield ? kDefenceDown : nullptr;
    if (!line)
        return;
    item.SetCorrection(item.GetCorrection() - 1);
    TimedSteps::Log(attack, shown, TimedSteps::Format(line, name.c_str(), 1), time);
}

std::string Hina::OpeningLine(const CActor& user) { return CharacterKit::Line(kOpening, &user); }

void Hina::AppendCurseShow(CSkillAttack& attack)
{
    CActor* user = attack.attacker;
    if (!user || !attack.commands)
        return;
    attack.AppendHitEffect(user, user, attack.commands, kHinaChargeEffect, 0.0f);
    attack.AddLogMessage(OpeningLine(*user), kRiseTime, 0);
    attack.commands->AddCommand(new CCmdPlayAnim(user, kHinaCastRow, false, kRiseTime));
    ItemSkillSteps::PlayCellEffect(attack, kMisfortuneEffect, user->cell, {2.0f, 2.0f}, {50.0f, 0.0f}, kRiseTime);
    TimedSteps::Sound(attack, kMisfortuneSe, kRiseTime);
    // The target is optional: without one, the user's half of the show still plays.
    if (attack.target) {
        ItemSkillSteps::PlayCellEffect(attack, kCurseEffect, attack.target->cell, {2.0f, 2.0f}, {50.0f, 15.0f},
                                       kFallTime);
        TimedSteps::Sound(attack, kCurseSe, kFallTime);
    }
    attack.commands->AddCommand(new CCmdIdleAnim(user, kSettleTime));
    if (attack.target)
        attack.commands->AddCommand(new CCmdIdleAnim(attack.target, kSettleTime));
}

DamageResult Hina::ItemHit(CActor& user, CActor& target, IItemImpl* item, std::int32_t typeId)
{
    DamageRequest request;
    request.source = &user;
    request.target = &target;
    request.hitKind = 1;
    request.damageKind = kItemChange;
    // The item is read without a check, so callers must pass a real one.
    request.stat = 10 + item->GetCategory();
    request.itemProperty = kBlessedProperty;
    request.itemAmount = 1;
    request.item = item;
    DamageResult result;
    result.source = &user;
    result.target = &target;
    // Set before ReceiveHit, which gets the finished result and may turn it into a refusal; the
    // order of these two matters.
    result.hit = 1;
    result.attackTypeId = static_cast<std::int16_t>(typeId);
    result.item = item;
    target.ReceiveHit(result, request);
    return result;
}

