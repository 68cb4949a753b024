/*
 * Throws a burning ball at one actor for a fixed amount of damage set by rank. The constructor
 * fills in weight, reach and amount from the rank tables, Execute checks thrower and target, and
 * Present does the rest: it settles the hit through ReceiveHit first and shows it afterwards.
 * Unseen, the line and the result are applied at once; seen, the throw, flight and burst are
 * queued on one clock, `t`, the moment the ball leaves her.
 */
#include "characters/area/CFirework.h"

#include "app/eActorType.h"
#include "characters/CharacterKit.h"
#include "characters/moves/FloorChangeSteps.h"
#include "game/attacks/TimedSteps.h"
#include "characters/RankTable.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/attacks/CSkillAttack.h"
#include "game/attacks/DamageFormulas.h"
#include "game/commands/CCmdAttackAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdParabolicMove.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"

namespace {

using namespace FloorChangeSteps;
using namespace TimedSteps;

constexpr auto kWeights = RankTable<std::int8_t>::Weights(0, 0, 20, 20, 20);
// The entries run in rank order: the first two ranks have weight, reach and amount 0, the third
// reaches 5 cells for 10 damage, the fifth 20 cells for 30.
constexpr RankTable<std::int8_t> kReaches{0, 0, 5, 10, 20, 0, 0};
constexpr RankTable<std::int32_t> kAmounts{0, 0, 10, 20, 30, 0, 0};
constexpr RankTable<std::int32_t> kBursts{66, 66, 66, 67, 68, 68, 68}; // hanabiLv1-3

constexpr std::int32_t kCFireworkChargeEffect = 72; // hatsudoY
constexpr std::int32_t kBallEffect = 51;   // fireBall
constexpr std::int32_t kCFireworkThrowSe = 6, kCFireworkBurstSe = 107;
constexpr float kBallScale = 0.8f, kBurstScale = 2.0f;
constexpr float kThrowAt = 0.47f, kSwingAt = 0.27f, kIdleAt = 0.67f;
constexpr float kCFireworkFlight = 0.2f, kCFireworkArcHeight = 180, kAboveCell = 100;
constexpr float kVictimIdleAfter = 0.4f;
const char* const kThrowLine = "%sは花火をなげつけた！";

bool CellShown(const CDungeonMap* map, const IGameObj* object)
{
    return map && object && map->IsTileVisible(object, object->cell);
}

FloatPoint AboveCell(const IGameObj& object)
{
    // 50 into the cell and then 100 up, so the ball starts and ends 50 above the cell's upper
    // edge.
    return {static_cast<float>(object.cell.x) * CDungeonMap::kCellSize + 50,
            static_cast<float>(object.cell.y) * CDungeonMap::kCellSize + 50 - kAboveCell};
}

} // namespace

CFirework::CFirework(CDungeonMap* map_, std::int32_t rank_) : CAttackMethod(map_), rank(rank_)
{
    choiceWeight = kWeights.At(rank);
    rangeType = 3;
    reach = kReaches.At(rank);
    fixedDamage = kAmounts.At(rank);
    hitKind = 1;
    damageKind = 2;
    hitRate = 100;
}

std::int32_t CFirework::ExplosionEffect(std::int32_t rank) { return kBursts.At(rank); }

bool CFirework::Execute()
{
    return attacker && attacker->status.type == static_cast<std::int32_t>(eActorType::Suika) &&
           CharacterKit::AsActor(target);
}

bool CFirework::IsVisibleToPlayer() const { return CellShown(map, attacker) || CellShown(map, target); }

void CFirework::Present()
{
    CActor* victim = CharacterKit::AsActor(target);
    if (!attacker || !victim || !map)
        return;
    CActor& suika = *attacker;
    DamageContext context;
    context.InitForSkill(&suika, victim, this);
    DamageRequest request = HitRequest(&suika, victim);
    request.lost = Damage::CalcFixedDamage(context, static_cast<float>(fixedDamage));
    const DungeonDescription* floor = map->GetDescription();
    bool hit = true;
    // On floors without EnableMiss the throw hits without a roll. With it, rolls up to hitRate
    // pass, so the constructor's 100 still hits every time.
    if (floor && floor->Floor.EnableMiss)
        hit = hitRate >= RandomOf(suika, *map).NextIntRange(1, 100);
    DamageResult result;
    result.hit = hit ? 1 : 0;
    result.attackTypeId = kTypeId;
    // The victim answers the hit before anything is shown or logged; the steps below read the
    // result as it stands after this call.
    victim->ReceiveHit(result, request);

    const std::string line = CharacterKit::Line(kThrowLine, &suika);
    if (!visibleToPlayer || !commands) {
        TimedSteps::LogNow(&suika, line);
        if (result.hit)
            PresentHit(*this, false, *victim, result, 0.0f, 0.0f, -1);
        return;
    }
    FaceTarget(&suika, victim, true);
    AddLogMessage(line, 0.0f, 0);
    float t = 0.0f;
    // When her cell is hidden there is no charge or swing to wait for, so t stays 0 and the ball
    // flies at once.
    if (CellShown(map, &suika)) {
        CSkillAttack::AppendHitEffect(&suika, &suika, commands, kCFireworkChargeEffect, 0.0f);
        commands->AddCommand(new CCmdAttackAnim(&suika, false, kSwingAt));
        commands->AddCommand(new CCmdIdleAnim(&suika, kIdleAt));
        t = kThrowAt;
    }
    Sound(*this, kCFireworkThrowSe, t);
    if (CEffect* ball = suika.Manager().CreateEffect(kBallEffect)) {
        const FloatPoint from = AboveCell(suika), to = AboveCell(*victim);
        ball->SetCell(suika.cell.x, suika.cell.y);
        ball->SetPosition(from.x, from.y);
        ball->SetScale(kBallScale, kBallScale);
        // The ball exists from now on but stays hidden until the throw and is hidden again on
        // landing. With her swing shown it flies from 0.47 to 0.67 s, when she also goes back to
        // idle.
        ball->SetVisible(false);
        commands->AddCommand(new CCmdPlayOneShotEffect(ball, t));
        At(*this, t, ball, nullptr, [](IGameObj* object, IGameObj*) {
            if (object)
                object->SetVisible(true);
        });
        commands->AddCommand(new CCmdParabolicMove(ball, from, to, kCFireworkArcHeight, t, t + kCFireworkFlight));
        At(*this, t + kCFireworkFlight, ball, nullptr, [](IGameObj* object, IGameObj*) {
            if (object)
                object->SetVisible(false);
        });
    }
    // A miss ends here, with the ball thrown but no burst or damage.
    if (!result.hit)
        return;
    const float landed = t + kCFireworkFlight;
    // The burst needs the victim's cell to be shown; the hit below is queued either way.
    if (CellShown(map, victim))
        if (CEffect* burst = HitSteps::CreateCellEffect(suika.Manager(), ExplosionEffect(rank), victim->cell,
                                                        {kBurstScale, kBurstScale}, {50, -10}))
            commands->AddCommand(new CCmdPlayOneShotEffect(burst, landed));
    PresentHit(*this, true, *victim, result, landed, kVictimIdleAfter, kCFireworkBurstSe);
}
