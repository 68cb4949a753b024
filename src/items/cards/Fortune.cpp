/*
 * Draws a tier of luck, plays a scene of flying paper slips, and then blesses or harms the floor's
 * leader and partners. Use rolls the tier, queues the scene, lets the tier's Queue function roll
 * the outcome and log its line, and finally queues a step that runs the matching Apply function.
 * The Queue function has to come before the step is built, since it fills the members the step
 * copies. The outcome numbers are shared between each Queue and Apply pair, so a case changed in
 * one must be changed in the other.
 */
#include "items/cards/Fortune.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actions/CActionManager.h"
#include "game/actions/items/ItemActionSteps.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/ExperienceTable.h"
#include "game/attacks/DamageFormulas.h"
#include "game/commands/CCmdAnim.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdScaling.h"
#include "game/commands/CCmdSetAlpha.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/commands/CCmdWait.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/CLevelUpAction.h"
#include "game/actors/ITurnHooks.h"
#include "items/CDungeonItemManager.h"
#include "items/CItem.h"
#include "items/IForgeable.h"
#include "items/ItemHandle.h"
#include "items/ItemTypes.h"
#include "items/cards/CardSteps.h"

#include <algorithm>

using namespace CardSteps;

namespace {

// The most the purse can hold after AddMoney: a purse of 999,998,000 given 5,000 ends at
// 999,999,999.
constexpr std::int64_t kFortunePurseCap = 999'999'999;
constexpr std::int32_t kFortuneNaturalWater = 5;
constexpr std::int32_t kFortuneCarriedCategories = 1023;
constexpr std::int32_t kHealAttackType = 233;
// A fortune's deaths are told as caused by the card itself (its own entry of the ability
// names), not by the unrelated ability entry the first draft named.
constexpr std::int32_t kFortuneCauseId = 245;
constexpr std::uint32_t kFortuneBossRaces = RaceBit(RaceBoss) | RaceBit(RaceExtraBoss);
// A paper slip flies for 0.5667 s: up past its landing line by the overshoot in the first
// 0.3667 s, back down onto it in the rest, turning all the while; it opens at 0.5333 s.
constexpr float kSlipScale = 1.2f, kSlipTurn = 7.0685835f, kSlipOvershoot = 161, kSlipRises = 0.3667f,
                kSlipLands = 0.5667f, kSlipOpens = 0.5333f;
constexpr float kPictureTime = 1.2666667f, kTierLineTime = 1.7f, kBurstTime = 1.3f, kClosingWait = 2.0f;

// What a tier shows: the effect id of its picture, the sound played with it, and a log line whose
// single %s takes the user's name. QueueScene indexes the table with the tier's own value, so the
// rows must keep the order of the enum.
struct TierLook {
    std::int32_t picture, sound;
    const char* line;
};
// By Tier.
constexpr TierLook kTierLooks[] = {{226, 184, "%sは”凶”を引いた？！"},
                                   {237, 182, "%sは”小吉”を引いた！！"},
                                   {225, 182, "%sは”中吉”を引いた！！"},
                                   {227, 183, "%sは”大吉”を引いた！！"}};

// A slip's start, in thirtieths of a second after the scene begins (frame 12 is 0.4 s), and its
// path in view coordinates, which AtView places in the world.
struct Paper {
    std::int32_t frame;
    float x, startY, landingY;
};
constexpr Paper kPapers[] = {{8, 187, 767, 327},   {9, 740, 767, 284},   {10, 414, 767, 446}, {11, 1030, 767, 521},
                             {12, 1030, 767, 243}, {13, 103, 767, 205},  {14, 463, 767, 290}, {16, 550, 767, 414},
                             {19, 1158, 767, 279}, {21, 276, 767, 374},  {22, 859, 767, 438}, {23, 351, 767, 446},
                             {24, 1030, 767, 394}, {25, 125, 767, 460},  {26, 288, 767, 188}, {27, 952, 767, 229},
                             {28, 987, 767, 483},  {28, 208, 767, 502},  {32, 1108, 767, 185}, {21, 640, 735, 359}};

bool IsBoss(const CActor& actor) { return (actor.status.raceBits & kFortuneBossRaces) != 0; }

CDungeonMap* FloorOf(const CActor& actor) { return MapOf(actor); }

// Gives null when there is no map or when the leader slot holds no actor, so callers must test the
// result.
CActor* LeaderOf(const CActor& anyone)
{
    const CDungeonMap* map = FloorOf(anyone);
    return map ? dynamic_cast<CActor*>(map->Leader) : nullptr;
}

// Reads the map's partner slots afresh at each call. An empty slot fails the cast and is skipped,
// as is a partner with 0 HP; without a map the list is empty.
std::vector<CActor*> LivingPartners(const CActor& anyone)
{
    std::vector<CActor*> living;
    if (const CDungeonMap* map = FloorOf(anyone))
        for (IGameObj* slot : map->Partners)
            if (auto* partner = dynamic_cast<CActor*>(slot); partner && partner->status.hp != 0)
                living.push_back(partner);
    return living;
}

// Takes in every actor of the enemy category that the manager lists, whether or not the leader
// sees it, and bosses too. SeenEnemies is the narrower choice.
std::vector<CActor*> Enemies(const CActor& anyone)
{
    std::vector<CActor*> enemies;
    for (IGameObj* object = anyone.Manager().First(kGameObjActor); object; object = CGameObjManager::Next(object))
        if (static_cast<CActor*>(object)->status.category == kActorEnemy)
            enemies.push_back(static_cast<CActor*>(object));
    return enemies;
}

// The non-boss enemies the leader can see.
std::vector<CActor*> SeenEnemies(const CActor& leader)
{
    std::vector<IGameObj*> seen;
    std::vector<CActor*> enemies;
    if (const CDungeonMap* map = FloorOf(leader))
        map->CollectNearbyActors(seen, &leader);
    // The result is a separate list, so callers may retire the enemies in it while they loop.
    for (IGameObj* object : seen)
        if (auto* actor = dynamic_cast<CActor*>(object);
            actor && actor->status.category == kActorEnemy && !IsBoss(*actor))
            enemies.push_back(actor);
    return enemies;
}

// Adds in 64 bits, so the sum cannot overflow before it is cut to the cap. Without a run or a
// purse the money is dropped.
void AddMoney(const CActor& leader, std::int32_t amount)
{
    if (leader.run && leader.run->purse)
        *leader.run->purse =
            static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(*leader.run->purse) + amount, kFortunePurseCap));
}

// Experience that moves the leader by `levels` (a loss when negative).
void ChangeLevel(CActor& leader, std::int32_t levels)
{
    if (!leader.run || !leader.run->actionQueue)
        return;
    // The amount is the gap between the experience held now and the figure for the target level,
    // so progress already made within the current level counts towards it. Callers test the level
    // first, which keeps the target between 1 and 99.
    const std::int32_t experience =
        ExperienceTable::ExperienceForLevel(leader.status.level + levels) - static_cast<std::int32_t>(leader.status.experience);
    // The change is queued as an action rather than made here, so code that runs straight after
    // this call must not count on the new level.
    leader.run->actionQueue->PushAction(new CLevelUpAction(&leader, experience));
}

void StrengthenEquipment(CActor& leader, std::int32_t amount)
{
    // An empty slot or an item that cannot be forged fails the cast below and is passed over.
    for (IItemImpl* item : {leader.GetWeapon(), leader.GetShield()}) {
        auto* forgeable = dynamic_cast<IForgeable*>(item);
        if (!forgeable)
            continue;
        const std::int32_t before = forgeable->GetCorrection();
        forgeable->SetCorrection(before + amount);
        // The value is read back because the setter decides what is really stored; the name is
        // rebuilt only when the correction did change.
        if (forgeable->GetCorrection() != before)
            item->UpdateDisplayName();
    }
}

void RemoveTraps(const CActor& leader)
{
    CDungeonMap* map = FloorOf(leader);
    if (!map)
        return;
    // The traps are gathered first and destroyed afterwards, because destroying one during the
    // walk could break the step to the next object.
    std::vector<IGameObj*> traps;
    for (IGameObj* object = leader.Manager().First(kGameObjItem); object; object = CGameObjManager::Next(object))
        if (auto* floorItem = dynamic_cast<CItem*>(object); floorItem && floorItem->GetItem() &&
                                                             floorItem->GetItem()->GetCategory() == Trap)
            traps.push_back(object);
    for (IGameObj* trap : traps)
        map->DestroyItem(trap); // keeps warp traps
}

void RemoveLandforms(const CActor& leader)
{
    CDungeonMap* map = FloorOf(leader);
    if (!map)
        return;
    // Gathered before removal for the same reason as the traps: the walk needs each object intact
    // to find the next.
    std::vector<IGameObj*> landforms;
    for (IGameObj* object = leader.Manager().First(kGameObjLandform); object; object = CGameObjManager::Next(object))
        landforms.push_back(object);
    // Through the map's own removal: a barrier or a fire retired as it stands would leave the
    // cell bits it set, an unseen wall for the rest of the floor.
    for (IGameObj* landform : landforms)
        map->RemoveLandform(landform);
}

// Reaches the whole list from Enemies, so bosses and enemies out of sight get the condition as
// well.
void ConditionOnEnemies(const CActor& leader, std::int32_t condition)
{
    for (CActor* enemy : Enemies(leader))
        enemy->AddCondition(condition, -1);
}

// Each seen enemy dies at once, by the leader's hand.
void KillSeenEnemies(CActor& leader)
{
    for (CActor* enemy : SeenEnemies(leader)) {
        // A sleeper gets motion 24 whichever way it faces; otherwise the facing picks the motion,
        // so facing 3 gives 19. This is set even when there are no turn hooks to report the death
        // to.
        enemy->SetAnim(enemy->IsAsleep() ? 24 : 16 + enemy->GetFacing());
        if (!leader.run || !leader.run->turns)
            continue;
        // Nothing here lowers the enemy's HP or removes it. The death is handed to the turn hooks
        // as a record, with the leader as killer and experience granted.
        DeadInfo death;
        death.victim = enemy;
        death.killer = &leader;
        death.time = 0;
        death.visible = 1;
        death.causeKind = 6;
        death.causeId = kFortuneCauseId;
        death.givesExperience = 1;
        death.certain = 0;
        leader.run->turns->AddDeadInfo(death);
    }
}

// Each seen enemy melts into a puddle of water: no death, no experience.
void MeltSeenEnemies(CActor& leader)
{
    CDungeonMap* map = FloorOf(leader);
    CDungeonItemManager* registry = ItemRegistry();
    // Both are checked before the first enemy is touched, so none is removed when there is no
    // registry to make the water.
    if (!map || !registry)
        return;
    for (CActor* enemy : SeenEnemies(leader)) {
        // Copied out first, because the enemy must not be read once it has been retired.
        const GridPoint cell = enemy->cell;
        map->RetireObject(enemy);
        if (IItemImpl* water = registry->CreateItem(Drug, kFortuneNaturalWater))
            map->PlaceItem(water, cell, 0);
    }
}

// Three draws among the carried items; each drawn item (a sukima excepted) becomes water in
// its place. A draw that falls on an item already melted melts nothing.
void MeltCarriedItems(CActor& leader, const IItemImpl* card)
{
    CDungeonItemManager* registry = ItemRegistry();
    // This list keeps its size and order through all three draws, so an index means the same place
    // in it and in the melted flags. Pointers to destroyed items stay in it, guarded only by those
    // flags.
    std::vector<IItemImpl*> carried;
    if (!registry || !leader.CollectItemsByCategory(carried, kFortuneCarriedCategories))
        return;
    std::erase(carried, card); // the card being declared is used up by its own action
    if (carried.empty())
        return;
    // Two draws may pick the same place: what an earlier draw melted is gone, never read again.
    std::vector<bool> melted(carried.size(), false);
    for (std::int32_t draw = 0; draw < 3; ++draw) {
        // Roll includes both ends, hence the minus one: four items give indexes 0 to 3. The empty
        // check above keeps the range valid.
        const auto at = static_cast<std::size_t>(Roll(leader, 0, static_cast<std::int32_t>(carried.size()) - 1));
        IItemImpl* item = carried[at];
        // The flag has to be tested before the category, since a melted item's pointer is dead.
        // Draws of 2, 2 and 0 therefore melt at most two items, because a repeat is not drawn
        // again.
        if (melted[at] || item->GetCategory() == Sukima)
            continue;
        // The water is made before anything is given up, so if none can be created the item stays
        // where it is.
        IItemImpl* water = registry->CreateItem(Drug, kFortuneNaturalWater);
        if (!water)
            continue;
        item->ExchangeHolder(water);
        // An unpaid item is charged for when it melts. This has to happen while the item still
        // exists, as its price is read from it.
        if (item->IsUnpaid()) {
            CDungeonMap* map = FloorOf(leader);
            if (map && map->HasShop() && item->GetBuyPrice() != 0)
                ItemActionSteps::Charge(map, item->GetBuyPrice());
        }
        melted[at] = true;
        registry->DestroyItem(item, false);
    }
}

} // namespace

Fortune::Tier Fortune::TierOf(std::int32_t roll)
{
    // The limits are tested from the lowest up, so each tier starts just above the one before: 5
    // is bad, 6 small, 66 good and 96 excellent. Out of 100 rolls that makes 5, 60, 30 and 5.
    return roll <= 5 ? kBadLuck : roll <= 65 ? kSmallLuck : roll <= 95 ? kGoodLuck : kExcellentLuck;
}

void Fortune::Use(CCommandController* commands, CActor* user, IItemImpl* target, float t0)
{
    if (!commands || !user)
        return;
    // Drawn at declaration, before any command runs, because the scene's picture, sound and line
    // already depend on it.
    const Tier tier = TierOf(Roll(*user, 1, 100));
    Log(*commands, *user, Format("%sは、乱れおみくじ連続引きをした！！", user->GetName()), t0);
    QueueScene(*commands, *user, tier, t0);
    const float end = t0 + endOffset;
    switch (tier) {
    case kExcellentLuck: {
        QueueExcellentLines(*commands, *user, end);
        // Copied only after the call above has rolled it. The step runs later, when another use of
        // the card may have overwritten the member.
        const std::int32_t money = moneyRoll;
        // The leader is looked up when the step runs, not now, so the blessing goes to whoever
        // leads the floor at that moment.
        UserStep(*commands, *user, end, [money](CActor& actor) {
            if (CActor* leader = LeaderOf(actor))
                ApplyExcellent(*leader, money);
        });
        break;
    }
    case kGoodLuck: {
        QueueGoodLine(*commands, *user, end);
        // The money is freshly rolled only for outcome 3. With another outcome it may be left over
        // from an earlier use, which does no harm because ApplyGood reads it only in case 3.
        const std::int32_t drawn = outcome, money = moneyRoll;
        UserStep(*commands, *user, end, [drawn, money](CActor& actor) {
            if (CActor* leader = LeaderOf(actor))
                ApplyGood(*leader, drawn, money);
        });
        break;
    }
    case kSmallLuck: {
        QueueSmallLine(*commands, *user, end);
        const std::int32_t drawn = outcome, money = moneyRoll;
        UserStep(*commands, *user, end, [drawn, money](CActor& actor) {
            if (CActor* leader = LeaderOf(actor))
                ApplySmall(*leader, drawn, money);
        });
        break;
    }
    case kBadLuck: {
        QueueBadLine(*commands, *user, target, end);
        const std::int32_t drawn = outcome;
        // The card goes in as a handle rather than a raw pointer, and is resolved only when the
        // step runs. It is needed just to keep the card itself out of the melting draws.
        UserStep(*commands, *user, end, [drawn, self = ItemHandle(this)](CActor& actor) {
            CActor* leader = LeaderOf(actor);
            if (!leader)
                return;
            // Outcome 5 is handled here because ApplyBad is not given the card.
            if (drawn == 5)
                MeltCarriedItems(*leader, self.Get());
            else
                ApplyBad(*leader, drawn);
        });
        break;
    }
    }
    commands->AddCommand(new CCmdWait(true, kClosingWait));
}

void Fortune::QueueScene(CCommandController& commands, CActor& user, Tier tier, float t0)
{
    // Read once, so everything in the scene is placed against the view as it stood at declaration.
    const FloatPoint origin = ViewOrigin(user);
    if (CEffect* backdrop = MakeEffect(user, 276, origin, 1, true)) {
        // Anchored at its corner, the sprite stretches right and down from the view's origin.
        // Tinted black, it fades to alpha 128, about half, and so dims the floor behind the slips.
        backdrop->SetAnchor(0, 0);
        backdrop->SetScale(20, 11.25f);
        backdrop->tint[0] = backdrop->tint[1] = backdrop->tint[2] = 0;
        backdrop->alpha = 0;
        PlayEffect(commands, backdrop, t0);
        commands.AddCommand(new CCmdSetAlpha(backdrop, 0, 128, t0, t0 + 0.366f));
        commands.AddCommand(new CCmdSetVisibility(backdrop, false, t0 + 3));
    }
    if (tier == kExcellentLuck)
        PlayEffect(commands, MakeEffect(user, 228, AtView(origin, {640, 360}), 10, true), t0 + kBurstTime);
    for (const Paper& paper : kPapers) {
        const float s = t0 + static_cast<float>(paper.frame) / 30.0f;
        const FloatPoint from = AtView(origin, {paper.x, paper.startY});
        CEffect* slip = MakeEffect(user, 279, from, kSlipScale, true);
        if (!slip)
            continue;
        PlayEffect(commands, slip, s);
        // Folded while it flies; it opens once it is up.
        ObjectStep(commands, slip, s, [](IGameObj& held) { held.HoldAnimation(0); });
        ObjectStep(commands, slip, s + kSlipOpens, [](IGameObj& held) { held.ResumeAnimation(); });
        // Up from below the screen, spinning, past its line by the overshoot and back onto it.
        CCmdAnim* flight = KeyedFrom(slip, from, kSlipScale, s);
        // The Y keys are distances, not positions. The first slip goes from 767 by 327 - 767 - 161
        // = -601, up to 166, and then 161 back down to 327. The two keys must meet at kSlipRises
        // for the path to be unbroken.
        flight->AddKey(AnimKey(CCmdAnim::Rotation, CCmdAnim::Linear, kSlipTurn, 0, kSlipLands));
        flight->AddKey(AnimKey(CCmdAnim::Y, CCmdAnim::EaseOut, paper.landingY - paper.startY - kSlipOvershoot, 0,
                               kSlipRises));
        flight->AddKey(AnimKey(CCmdAnim::Y, CCmdAnim::EaseIn, kSlipOvershoot, kSlipRises, kSlipLands));
        commands.AddCommand(flight);
        // Each slip stays half a second after landing. The latest, at frame 32, goes about 2.13 s
        // into the scene, just after the outcome's lines appear.
        commands.AddCommand(new CCmdSetVisibility(slip, false, s + 1.0667f));
    }
    if (CEffect* fireworks = MakeEffect(user, 253, AtView(origin, {640, 347}), 6, true)) {
        fireworks->SetScale(6, 6.25f);
        PlayEffect(commands, fireworks, t0 + kBurstTime);
    }
    Sound(commands, user, 181, t0 + 0.2333333f);
    Sound(commands, user, 185, t0 + 0.6333333f);
    const TierLook& look = kTierLooks[tier];
    if (CEffect* picture = MakeEffect(user, look.picture, AtView(origin, {640, 357}), 2, true)) {
        PlayEffect(commands, picture, t0 + kBurstTime);
        // The picture drifts up 41 units over 1.6 s, while its growth from scale 2 to 3 takes only
        // the first 0.1 s.
        commands.AddCommand(new CCmdMoveLocation(picture, AtView(origin, {640, 357}), AtView(origin, {640, 316}),
                                                 t0 + kBurstTime, t0 + 2.9f));
        commands.AddCommand(new CCmdScaling(picture, {2, 2}, {3, 3}, t0 + kBurstTime, t0 + kBurstTime + 0.1f));
    }
    Sound(commands, user, look.sound, t0 + kPictureTime);
    Log(commands, user, Format(look.line, user.GetName()), t0 + kTierLineTime);
}

void Fortune::QueueExcellentLines(CCommandController& commands, CActor& user, float time)
{
    // Chooses between the wording for one and for a group. The count is taken at declaration,
    // whereas HealParty looks up the living again when the step runs.
    const bool party = CountLivingPartners(user) > 0;
    const char* name = user.GetName();
    Log(commands, user, Format(party ? "%sたちの体力が全回復した！" : "%sの体力が全回復した！", name), time);
    Log(commands, user, Format(party ? "%sたちの周りの時間が止まった。" : "%sの周りの時間が止まった。", name), time);
    Log(commands, user, "部屋じゅうに死の香りが漂った！", time);
    moneyRoll = Roll(user, 3000, 5000);
    Log(commands, user, Format("%sは%d円ひろった！", name, moneyRoll), time);
    Log(commands, user, "そうび品が強くなった気がした！", time);
    Log(commands, user, "このフロアの罠と地形がなくなった！", time);
}

void Fortune::QueueGoodLine(CCommandController& commands, CActor& user, float time)
{
    // The number selects the same case in ApplyGood. Outcome 4, the gain of two levels, has no
    // line here and falls to the default.
    outcome = Roll(user, 0, 6);
    const char* name = user.GetName();
    switch (outcome) {
    case 0:
        Log(commands, user,
            Format(CountLivingPartners(user) > 0 ? "%sたちの体力が少し回復した！" : "%sの体力が少し回復した！", name), time);
        break;
    case 1: Log(commands, user, "フロア内の敵がみんな寝てしまった！", time); break;
    case 2: Log(commands, user, "部屋ぜんぶの敵は全てとけてしまった！", time); break;
    case 3:
        moneyRoll = Roll(user, 1000, 3000);
        Log(commands, user, Format("%sは%d円ひろった！", name, moneyRoll), time);
        break;
    case 5: Log(commands, user, "そうび品が少し強くなった気がした！", time); break;
    case 6: Log(commands, user, "このフロアの罠がなくなった！", time); break;
    default: break;
    }
}

void Fortune::QueueSmallLine(CCommandController& commands, CActor& user, float time)
{
    // These numbers belong to ApplySmall and differ from the good tier's: equipment is 4 here but
    // 5 there. Outcome 3, the gain of one level, logs nothing here.
    outcome = Roll(user, 0, 5);
    const char* name = user.GetName();
    switch (outcome) {
    case 0:
        Log(commands, user,
            Format(CountLivingPartners(user) > 0 ? "%sたちの体力がちょっと回復した！" : "%sの体力がちょっと回復した！", name),
            time);
        break;
    case 1: Log(commands, user, "フロア内の敵がみんな混乱してしまった！", time); break;
    case 2:
        moneyRoll = Roll(user, 100, 1000);
        Log(commands, user, Format("%sは%d円ひろった！", name, moneyRoll), time);
        break;
    case 4: Log(commands, user, "そうび品がちょっと強くなった気がした！", time); break;
    case 5: Log(commands, user, "このフロアの地形がなくなった！", time); break;
    default: break;
    }
}

void Fortune::QueueBadLine(CCommandController& commands, CActor& user, IItemImpl* target, float time)
{
    outcome = Roll(user, 0, 6);
    switch (outcome) {
    case 0: Log(commands, user, "走馬灯が見えてきた…。", time); break;
    // The parade queues its own commands on the same controller from the same time, so ApplyBad
    // has nothing left to do for outcome 1.
    case 1: parade.Use(&commands, &user, target, time); break;
    case 2: Log(commands, user, "財布が軽くなった・・・。", time); break;
    case 3: Log(commands, user, "強烈な厄に見舞われた！", time); break;
    case 4:
        // With satiety below 1 there is no loss to report. The figure shown is the satiety at
        // declaration, while the step later sets whatever is left to 0.
        if (user.status.satiety >= 1)
            Log(commands, user, Format("%sは満腹度が%dさがった！", user.GetName(), static_cast<int>(user.status.satiety)), time);
        break;
    case 5: Log(commands, user, "所持品がいくつかとけてしまった。", time); break;
    case 6:
        if (user.status.level >= 2)
            Log(commands, user, Format("%sのレベルがさがってしまった。", user.GetName()), time);
        break;
    default: break;
    }
}

void Fortune::ApplyExcellent(CActor& leader, std::int32_t money)
{
    HealParty(leader, 1.0f);
    // Freezing covers all enemies and the killing after it only those in sight that are not
    // bosses, so the condition matters for bosses and for enemies elsewhere.
    ConditionOnEnemies(leader, Freeze);
    KillSeenEnemies(leader);
    AddMoney(leader, money);
    // The target may not pass level 99, and 96 + 3 is exactly that. From level 97 the gain is
    // skipped whole, not shortened. The other tiers use 97 for two levels and 98 for one.
    if (leader.status.level <= 96)
        ChangeLevel(leader, 3);
    StrengthenEquipment(leader, 3);
    RemoveTraps(leader);
    RemoveLandforms(leader);
}

void Fortune::ApplyGood(CActor& leader, std::int32_t drawn, std::int32_t money)
{
    switch (drawn) {
    case 0: HealParty(leader, 0.5f); break;
    case 1: ConditionOnEnemies(leader, Sleep); break;
    case 2: MeltSeenEnemies(leader); break;
    case 3: AddMoney(leader, money); break;
    case 4:
        if (leader.status.level <= 97)
            ChangeLevel(leader, 2);
        break;
    case 5: StrengthenEquipment(leader, 2); break;
    case 6: RemoveTraps(leader); break;
    default: break;
    }
}

void Fortune::ApplySmall(CActor& leader, std::int32_t drawn, std::int32_t money)
{
    switch (drawn) {
    case 0: HealParty(leader, 0.25f); break;
    case 1: ConditionOnEnemies(leader, Confusion); break;
    case 2: AddMoney(leader, money); break;
    case 3:
        if (leader.status.level <= 98)
            ChangeLevel(leader, 1);
        break;
    case 4: StrengthenEquipment(leader, 1); break;
    case 5: RemoveLandforms(leader); break;
    default: break;
    }
}

// Outcome 5 does not arrive here, as Use sends it to MeltCarriedItems. Outcomes 4 and 6 stay
// silent at declaration when there is nothing to lose, but the step still runs.
void Fortune::ApplyBad(CActor& leader, std::int32_t drawn)
{
    switch (drawn) {
    case 0:
        leader.SetHp(1);
        // Only living partners are set to 1 HP; including the fallen would raise them from 0.
        for (CActor* partner : LivingPartners(leader))
            partner->SetHp(1);
        break;
    case 2:
        if (leader.run && leader.run->purse)
            *leader.run->purse = 0;
        break;
    case 3:
        for (IItemImpl* item : {leader.GetWeapon(), leader.GetShield(), leader.GetAmulet()})
            if (item)
                item->SetStatus(kItemCursed);
        break;
    case 4: leader.SetSatiety(0); break;
    case 6:
        // Level 1 has no level below it to fall to.
        if (leader.status.level >= 2)
            ChangeLevel(leader, -1);
        break;
    default: break; // 1: the parade came with the card's own list
    }
}

std::int32_t Fortune::CountLivingPartners(const CActor& anyone)
{
    return static_cast<std::int32_t>(LivingPartners(anyone).size());
}

void Fortune::HealParty(CActor& source, float fraction)
{
    CActor* leader = LeaderOf(source);
    std::vector<CActor*> party = LivingPartners(source);
    // The leader goes first in the list, and only with HP left, so the heal does not bring anyone
    // back from 0.
    if (leader && leader->status.hp != 0)
        party.insert(party.begin(), leader);
    for (CActor* actor : party) {
        DamageRequest request;
        request.source = &source;
        request.target = actor;
        request.hitKind = 6;
        request.damageKind = 2;
        request.stat = 1;
        // The gain is a share of maximum HP, not of what is missing: a maximum of 80 at 0.25 gives
        // 20. A fraction of 1 therefore covers the gap whatever the current HP.
        request.gained = Damage::Round(static_cast<float>(actor->status.GetMaxHp()) * fraction);
        request.conditionKind = -1;
        request.turns = -1;
        DamageResult result;
        result.source = &source;
        result.target = actor;
        result.hit = 1;
        result.attackTypeId = kHealAttackType;
        // ReceiveHit works the request into the result, which is then applied at once. No delay is
        // needed, since the card's own step already runs at the right time.
        actor->ReceiveHit(result, request);
        actor->ApplyHitResult(result);
    }
}
