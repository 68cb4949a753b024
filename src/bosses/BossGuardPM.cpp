/*
 * Runs a robot whose magnetic field cancels certain hits. Placing or loading the robot settles the
 * field's mode, and the mode picks the aura effect. Move and Attack each add a charge before the
 * base action runs. At two charges OnHit applies BossGuard's rule for that mode and queues an
 * action that later empties the charge, so the build-up starts over. The charge is the state that
 * ties these together: charging, hit handling and the drawn aura all read it.
 */
#include "bosses/BossGuardPM.h"

#include "bosses/BossGuard.h"
#include "bosses/GuardSteps.h"
#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "characters/CharacterKit.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/CActionManager.h"
#include "game/actions/CCmdAction.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageResult.h"
#include "game/attacks/CStrikeAttack.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"

namespace {

constexpr std::int32_t kBossGuardPMFieldEffect = 333;
const char* const kBossGuardPMFieldLine = "%sの周辺に特殊な磁場が発生した！";

std::int8_t BossGuardPMRollMode(const CActor& owner)
{
    // The remainder picks one of three modes, so a draw of 7 gives mode 1; without a run or a
    // generator the mode is 0.
    return static_cast<std::int8_t>(owner.run && owner.run->random ? owner.run->random->Next() % 3 : 0);
}

} // namespace

BossGuardPM::BossGuardPM(CActor& owner) : IActorImpl(owner) {}

BossGuardPM::~BossGuardPM() { GuardSteps::ReleaseOwnedEffect(Owner(), fieldAura_); }

void BossGuardPM::BuildAttacks()
{
    CActor& owner = Owner();
    ClearAttacks();
    CharacterKit::AddRaces(owner, RaceBit(RaceGuard) | RaceBit(RaceBoss));
    // The status rule makes every rank-6 enemy an ExtraBoss; the robots come at rank 6 but
    // are none, so bombs can kill them and their deaths never end the fight.
    owner.status.raceBits &= ~RaceBit(RaceExtraBoss);
    CharacterKit::SetPermanentCondition(owner, Quick);
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
}

void BossGuardPM::ShowFieldAura()
{
    GuardSteps::ReleaseOwnedEffect(Owner(), fieldAura_);
    // The mode has to be settled before this: 0 to 2 give effects 333 to 335, while the initial -1
    // would give 332.
    fieldAura_ = GuardSteps::MakeOwnedEffect(Owner(), kBossGuardPMFieldEffect + fieldMode);
    if (!fieldAura_)
        return;
    fieldAura_->SetPriority(kPriorityAboveSorted);
    fieldAura_->SetAnchor(0.5f, 0.85f);
    fieldAura_->SetScale(2.0f, 2.0f);
}

void BossGuardPM::OnPlaced()
{
    fieldMode = BossGuardPMRollMode(Owner());
    charge = 0;
    ShowFieldAura();
    TimedSteps::LogNow(&Owner(), CharacterKit::Line(kBossGuardPMFieldLine, &Owner()));
}

std::int32_t BossGuardPM::CanAttackNow()
{
    CharacterKit::SetPermanentCondition(Owner(), Quick);
    return IActorImpl::CanAttackNow();
}

void BossGuardPM::Charge()
{
    if (charge >= kFullCharge)
        return;
    // Logged only on the step from 1 to 2; the check above keeps later actions from repeating the
    // line.
    if (++charge == kFullCharge)
        TimedSteps::LogNow(&Owner(), CharacterKit::Line(kBossGuardPMFieldLine, &Owner()));
}

void BossGuardPM::Move()
{
    Charge();
    IActorImpl::Move();
}

bool BossGuardPM::Attack()
{
    Charge();
    return IActorImpl::Attack();
}

void BossGuardPM::OnHit(DamageResult& result, const DamageRequest& request)
{
    if (charge < kFullCharge)
        return;
    if (BossGuard::IsHarmless(fieldMode, request))
        result.lost = 0;
    // The drop is queued, not done here, so another hit before that action plays still meets a
    // full field. Hits that did harm queue it too.
    if (CActionManager* queue = Owner().run ? Owner().run->actionQueue : nullptr)
        queue->PushAction(new CCmdAction<BossGuardPM>(this, &BossGuardPM::QueueFieldReset));
}

bool BossGuardPM::QueueFieldReset(CCommandController& commands, std::intptr_t)
{
    if (!Map())
        return false;
    // The behaviour is looked up again when the call runs, and nothing is reset if the robot has a
    // different one by then.
    auto* reset = new ObjectCall(GameObjHandle(&Map()->Host(), &Owner()), {}, [](IGameObj* self, IGameObj*) {
        if (CActor* robot = CharacterKit::AsActor(self))
            if (auto* behaviour = dynamic_cast<BossGuardPM*>(robot->GetBehaviour()))
                behaviour->ResetFieldCharge();
    });
    commands.AddCommand(new CCmdCallFunction(reset, 0));
    return true;
}

void BossGuardPM::Update(float seconds)
{
    if (fieldAura_)
        fieldAura_->Update(seconds);
}

void BossGuardPM::DrawAfter(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at)
{
    CActor& owner = Owner();
    // Passing this check also means fieldAura_ is set, which the lines below rely on.
    if (AuraShown() < 0)
        return;
    fieldAura_->position = owner.position;
    fieldAura_->Draw(drawer, {owner.position.x - at.x, owner.position.y - at.y});
}

std::int32_t BossGuardPM::AuraShown() const
{
    return fieldAura_ && Owner().status.hp > 0 && charge >= kFullCharge ? fieldAura_->GetEffectId() : -1;
}

void BossGuardPM::Save(Serializer& out) const
{
    IActorImpl::Save(out);
    out.WriteByte(static_cast<std::uint8_t>(fieldMode));
    out.WriteByte(charge);
}

void BossGuardPM::Load(Deserializer& in)
{
    IActorImpl::Load(in);
    fieldMode = static_cast<std::int8_t>(in.ReadByte());
    // A mode that was still -1 when saved is written as byte 255 and reads back as -1, so it is
    // rolled here.
    if (fieldMode < 0 || fieldMode > 2)
        fieldMode = BossGuardPMRollMode(Owner());
    charge = std::min<std::uint8_t>(in.ReadByte(), kFullCharge);
    // Comes after the mode is read, because the mode decides which effect is made.
    ShowFieldAura();
}
