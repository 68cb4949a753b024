/*
 * Keeps a fire whose strength drives its damage, its size and its lifetime. OnEnter burns arriving
 * actors or swallows items, and OnTurn burns whoever stands in it, weakens it and marks the
 * neighbouring cells; both share Burn for actors. Results are worked out at once, but growth,
 * damage and extinguishing are queued on the command list, so strength_ and hp still hold their
 * old values while these methods run. Every way of going out ends in Extinguish, which clears the
 * marks and retires the landform.
 */
#include "dungeon/landforms/CFireImpl.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "game/attacks/TimedSteps.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/ActorRunContext.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/actors/DeadInfo.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCmdWait.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnHooks.h"
#include "game/turns/HitSteps.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "items/ItemTypes.h"

#include <algorithm>

namespace {

constexpr std::int32_t kFireCause = 311;
constexpr std::int32_t kFlandre = 9, kUtsuho = 64, kMokou = 35;
constexpr std::int32_t kFireNaturalWater = 5;
constexpr std::int32_t kFireFireSound = 23, kFireHitSound = 5;
constexpr std::int32_t kFireAlwaysHits = 10, kFixedDamage = 2, kFireStatHp = 1;
constexpr std::int32_t kGrowth = 20, kWeakening = 5; // per swallowed thing, per turn end

void ThawLater(CCommandController& commands, CActor* actor)
{
    // A null actor is accepted and queues nothing.
    if (actor)
        LandformSteps::LaterOn(commands, 0.0f, *actor, [](CActor& found) { InventoryOf(found).ThawAll(); });
}

} // namespace

void CFireImpl::Setup()
{
    owner_->objectAnim.SetOffset(50, 20);
    extinguished_ = 0;
    // Strength is left as it is, so a fire that was given its strength earlier keeps it; the
    // default of 25 gives size 200.
    UpdateSize();
}

CActor* CFireImpl::GetOwnerActor() const { return LandformSteps::FindActor(ownerId_); }

void CFireImpl::SetOwnerActor(CActor* actor) { ownerId_ = LandformSteps::IdOf(actor); }

void CFireImpl::UpdateSize()
{
    // Size follows strength up to a cap: 5 gives 140, 25 gives 200, and from 42 upwards (3 * 42 +
    // 125 = 251) it stays at 250.
    const auto s = static_cast<std::int16_t>(std::min(3 * strength_ + 125, 250));
    owner_->objectAnim.SetSize(s, s);
}

void CFireImpl::SetStrength(std::int32_t strength)
{
    strength_ = strength;
    UpdateSize();
}

void CFireImpl::GrowLater(CCommandController& commands)
{
    // The sum is taken when the step plays, so several swallowed things add up and a weakening in
    // between is not lost.
    LandformSteps::LaterOn(commands, 0.0f, *this, [](CFireImpl& fire) { fire.SetStrength(fire.strength_ + kGrowth); });
}

void CFireImpl::Save(Serializer& out) const
{
    out.WriteDword(static_cast<std::uint32_t>(strength_));
    // The id goes through a lookup first, so an owner that is already gone is saved as none.
    out.WriteDword(static_cast<std::uint32_t>(LandformSteps::IdOf(GetOwnerActor())));
}

void CFireImpl::Load(Deserializer& in)
{
    strength_ = in.ReadInt();
    // The lookup drops an id that matches no actor, so the owner must already be findable when the
    // fire is loaded.
    ownerId_ = LandformSteps::IdOf(LandformSteps::FindActor(in.ReadInt()));
    // Neither this nor the extinguished flag is saved; a loaded fire starts burning, with nobody
    // counted as already burned.
    lastBurnedId_ = -1;
    extinguished_ = 0;
    UpdateSize();
}

bool CFireImpl::Burn(CActor& actor, CCommandController& commands, bool& died)
{
    died = false;
    const std::int32_t kind = actor.status.type;
    // These two kinds are unaffected: false tells the callers to do nothing more, not even a thaw.
    if (kind == kFlandre || kind == kUtsuho)
        return false;
    // This kind absorbs the fire: it regains all missing hp (30 of 50 heals 20), gains the
    // Unhinged condition, and its base attack rises by a fifth, rounded down (11 becomes 13). The
    // fire then goes out. died stays false, so the callers treat it as a survivor.
    if (kind == kMokou) {
        const std::int32_t heal = actor.status.GetMaxHp() - actor.status.hp;
        if (heal > 0)
            HitSteps::AddStatChangeSteps(heal, commands, actor, 0.0f);
        HitSteps::AddConditionSteps(commands, nullptr, actor, kFireAlwaysHits, kFireCause, Unhinged, -1, 0.0f, false);
        LandformSteps::LaterOn(commands, 0.0f, actor, [](CActor& mokou) {
            mokou.SetBaseAttack(static_cast<std::int32_t>(static_cast<float>(mokou.status.baseAttack) * 1.2f));
        });
        LandformSteps::LaterOn(commands, 0.0f, *this, [](CFireImpl& fire) { fire.Extinguish(); });
        LandformSteps::Log(commands, TimedSteps::Format("%sは炎を吸収した！", actor.GetName()));
        LandformSteps::Se(commands, kFireFireSound);
        return true;
    }
    // Null once the owner is gone; the burn still happens, with no source or killer named.
    CActor* igniter = GetOwnerActor();
    DamageContext context;
    context.InitForItem(igniter, &actor, nullptr);
    DamageRequest request;
    request.source = igniter;
    request.target = &actor;
    request.hitKind = kFireAlwaysHits;
    request.damageKind = kFixedDamage;
    request.stat = kFireStatHp;
    request.lost = Damage::CalcFixedDamage(context, static_cast<float>(strength_));
    DamageResult result;
    result.attackTypeId = kFireCause;
    result.hit = 1;
    result.time = 0;
    actor.ReceiveHit(result, request);
    // The actor was affected but lost nothing, so this still returns true, without message,
    // animation or death.
    if (!result.hit || result.lost < 1)
        return true;
    LandformSteps::Log(commands, TimedSteps::Format("%sは%dのダメージをうけた", actor.GetName(), result.lost));
    LandformSteps::LaterOn(commands, 0.0f, actor, [result](CActor& target) { target.ApplyHitResult(result); });
    const bool visible = LandformSteps::IsVisible(*owner_, actor.cell);
    // Compared with the hp from before the queued ApplyHitResult: losing 25 kills at 25 hp, but
    // not at 26.
    const bool kills = result.lost >= actor.status.hp;
    ActorRunContext* run = LandformSteps::Run();
    if (visible) {
        commands.AddCommand(new CCmdDamageAnim(&actor, false, 0.0f));
        commands.AddCommand(new CCmdSystemVoice(&actor, 1, 0.0f, false, false, run ? run->sound : nullptr));
        LandformSteps::Se(commands, kFireHitSound);
        // A dying actor gets a short wait instead of going back to its idle animation.
        if (kills)
            commands.AddCommand(new CCmdWait(true, 0.1f));
        else
            commands.AddCommand(new CCmdIdleAnim(&actor, 0.2f));
    }
    if (kills) {
        DeadInfo death;
        death.victim = &actor;
        death.killer = igniter;
        death.time = 0;
        death.visible = visible ? 1 : 0;
        death.causeKind = kFireAlwaysHits;
        death.causeId = kFireCause;
        // The death is only reported here, with the igniter as killer; died lets the caller feed
        // the fire.
        if (run && run->turns)
            run->turns->AddDeadInfo(death);
        died = true;
    }
    return true;
}

bool CFireImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    if (CActor* actor = LandformSteps::AsActor(arriving)) {
        bool died = false;
        if (!Burn(*actor, commands, died))
            return false;
        // Remembered so that the coming OnTurn does not burn the same actor a second time.
        lastBurnedId_ = actor->GetId();
        if (died) {
            LandformSteps::Log(commands, TimedSteps::Format("%sが炎に飲みこまれた。", actor->GetName()));
            LandformSteps::Se(commands, kFireFireSound);
            GrowLater(commands);
        } else {
            ThawLater(commands, actor);
        }
        return true;
    }
    IItemImpl* item = LandformSteps::ItemOf(arriving);
    if (!item || item->GetCategory() == Stair)
        return false;
    // Natural water puts the fire out instead of feeding it. Either way the item is destroyed
    // below.
    if (item->GetCategory() == Drug && item->GetKind() == kFireNaturalWater) {
        LandformSteps::Log(commands, TimedSteps::Format("%sの効果で、炎が消えた。", arriving->GetName()));
        LandformSteps::LaterOn(commands, 0.0f, *this, [](CFireImpl& fire) { fire.Extinguish(); });
    } else {
        // Power items are swallowed without a message but feed the fire like the others.
        if (item->GetCategory() != Power)
            LandformSteps::Log(commands, TimedSteps::Format("%sが炎に飲みこまれた。", arriving->GetName()));
        LandformSteps::Se(commands, kFireFireSound);
        GrowLater(commands);
    }
    LandformSteps::DestroysItem(commands, *owner_, arriving);
    return true;
}

bool CFireImpl::OnTurn(CCommandController& commands, CLandform*)
{
    bool result = false;
    std::int32_t growth = 0; // taken when the action plays, counted now
    CActor* standing = LandformSteps::ActorAt(*owner_, owner_->cell);
    // An actor burned on entering is skipped once. The id is reset below, so it burns at the next
    // turn end if it stays.
    if (standing && standing->GetId() != lastBurnedId_) {
        bool died = false;
        if (Burn(*standing, commands, died)) {
            result = true;
            if (died) {
                LandformSteps::Log(commands, TimedSteps::Format("%sが炎に飲みこまれた。", standing->GetName()));
                LandformSteps::Se(commands, kFireFireSound);
                GrowLater(commands);
                growth = kGrowth;
            } else {
                ThawLater(commands, standing);
            }
        }
    }
    strength_ -= kWeakening;
    lastBurnedId_ = -1;
    // A kill's growth is still queued and not yet in strength_, so it is added here. At strength 5
    // the weakening leaves 0 and the fire goes out, but with a kill 0 + 20 keeps it alive.
    if (strength_ + growth <= 0) {
        LandformSteps::LaterOn(commands, 0.0f, *this, [](CFireImpl& fire) { fire.Extinguish(); });
        return true;
    }
    CDungeonMap* map = owner_->GetMap();
    const CCell* cell = map ? map->GetCell(owner_->cell.x, owner_->cell.y) : nullptr;
    for (std::size_t d = 0; cell && d < kDirectionCount; ++d) {
        CCell* next = cell->Neighbours[d];
        if (!next)
            continue;
        // The mark is set again each turn end the fire survives. Actors on these cells are not
        // burned, but their frozen items thaw.
        next->Flags |= CCell::kNextToFire;
        if (CActor* beside = LandformSteps::AsActor(next->Occupant(kGameObjActor))) {
            ThawLater(commands, beside);
            result = true;
        }
    }
    UpdateSize();
    return result;
}

void CFireImpl::Extinguish()
{
    // Several queued steps may ask for this in one action; later calls must not clear marks or
    // retire the landform again.
    if (extinguished_)
        return;
    // Set before the scan, so a neighbouring fire that goes out in the same action no longer
    // counts this one as burning.
    extinguished_ = 1;
    CDungeonMap* map = owner_->GetMap();
    const CCell* cell = map ? map->GetCell(owner_->cell.x, owner_->cell.y) : nullptr;
    for (std::size_t d = 0; cell && d < kDirectionCount; ++d) {
        CCell* next = cell->Neighbours[d];
        if (!next)
            continue;
        // A cell may border several fires. With fires at (2, 2) and (4, 2), putting out the first
        // must leave the mark on (3, 2), because the second still warms it.
        bool otherFire = false;
        for (const CCell* around : next->Neighbours) {
            const CLandform* landform = around ? CLandform::From(around->Occupant(kGameObjLandform)) : nullptr;
            if (landform && landform != owner_ && landform->GetKind() == LandformKind::Fire) {
                const auto* fire = dynamic_cast<const CFireImpl*>(landform->GetImpl());
                otherFire = otherFire || (fire && !fire->IsExtinguished());
            }
        }
        if (!otherFire)
            next->Flags = static_cast<std::uint8_t>(next->Flags & ~CCell::kNextToFire);
    }
    if (map)
        map->RetireObject(owner_);
}

void CFireImpl::Rekindle()
{
    // Only ever raises: strength 10 becomes 25, while 40 stays. The size set below equals what
    // UpdateSize gives for 25.
    if (strength_ >= kFreshStrength)
        return;
    strength_ = kFreshStrength;
    owner_->objectAnim.SetSize(200, 200);
}
