/*
 * Weakens actors that wade into a swamp and swallows or spoils items that land in it. EnterActor
 * remembers the actor by id along with its attack and queues the first drain; OnTurn then repeats
 * the drain while the actor stays, and OnLeave undoes the attack change. DrainOf decides what
 * happens to whom, and Drain queues that change, so it takes effect when the command list plays.
 * The victim is looked up afresh at each use, because it may be deleted between turns.
 */
#include "dungeon/landforms/CPoisonswampImpl.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "game/attacks/TimedSteps.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "items/CDungeonItemManager.h"
#include "items/IItemImpl.h"
#include "items/ItemTypes.h"

#include <cmath>

namespace {
constexpr std::int32_t kMedicine = 31, kEirin = 8;
constexpr std::int32_t kAntibody = 35, kHealthy = 132;
constexpr std::int32_t kPoisonDrink = 12;
constexpr std::int32_t kPoisonSound = 21, kPoisonEffect = 30;

// Splits actors into two groups: these two categories have their attack changed for the length of
// the stay, while the others lose strength for good.
bool IsOutsider(const CActor& actor)
{
    return actor.status.category == kActorNonPlayer || actor.status.category == kActorEnemy;
}
} // namespace

void CPoisonswampImpl::Setup()
{
    owner_->groundAnim.SetSize(110, 110);
    turned_ = 0;
    victimId_ = -1;
    savedAttack_ = -1;
    firstStep_ = 1;
}

CActor* CPoisonswampImpl::Victim() const { return LandformSteps::FindActor(victimId_); }

// The record has two lengths: the value -1 alone, or the id followed by the attack and the
// first-step byte. Load tells them apart by the sign of the id.
void CPoisonswampImpl::Save(Serializer& out) const
{
    const CActor* victim = Victim();
    if (!victim) {
        out.WriteDword(0xFFFFFFFFu);
        return;
    }
    out.WriteDword(static_cast<std::uint32_t>(victim->GetId()));
    out.WriteDword(static_cast<std::uint32_t>(savedAttack_));
    out.WriteByte(firstStep_);
}

void CPoisonswampImpl::Load(Deserializer& in)
{
    const std::int32_t id = in.ReadInt();
    victimId_ = -1;
    if (id < 0)
        return;
    savedAttack_ = in.ReadInt();
    firstStep_ = in.ReadByte();
    // The id is kept only if its actor can be found now, so the actors have to be in place before
    // this record is read. The other fields are read either way, to keep the stream in step.
    victimId_ = LandformSteps::IdOf(LandformSteps::FindActor(id));
}

CPoisonswampImpl::DrainResult CPoisonswampImpl::DrainOf(const CActor& actor, bool repeat)
{
    if (IsOutsider(actor)) {
        // An outsider is changed once per stay. Repeating it would compound the factor at every
        // turn end.
        if (repeat || actor.status.type == kEirin)
            return kNothing;
        return actor.status.type == kMedicine ? kAttackUp : kAttackDown;
    }
    // One orb of either sort is enough to prevent the strength loss.
    if (actor.CountOrb(kAntibody) > 0 || actor.CountOrb(kHealthy) > 0)
        return kNothing;
    return kStrength;
}

// The kind of drain is decided now and returned for the caller's message, but the actor's values
// are read only when the command plays.
CPoisonswampImpl::DrainResult CPoisonswampImpl::Drain(CCommandController& commands, CActor& actor, bool repeat)
{
    const DrainResult result = DrainOf(actor, repeat);
    if (result == kNothing)
        return result;
    // Looked up when the drain plays: the actor may be gone by then.
    const std::int32_t id = actor.GetId();
    LandformSteps::Later(commands, 0.0f, [id, result] {
        CActor* drained = LandformSteps::FindActor(id);
        if (!drained)
            return;
        const float attack = drained->status.baseAttack;
        // The gain is rounded to the nearest whole number and the loss is cut off: an attack of 13
        // rises to 16 (15.6 rounded), and one of 15 falls to 12 (12.75 cut).
        if (result == kAttackUp)
            drained->SetBaseAttack(static_cast<std::int32_t>(attack * 1.2f + 0.5f));
        else if (result == kAttackDown)
            drained->SetBaseAttack(static_cast<std::int32_t>(attack * 0.85f));
        else
            drained->SetStrength(drained->GetStrength() - 1);
    });
    return result;
}

void CPoisonswampImpl::PoisonEffect(CCommandController& commands, CActor& victim)
{
    if (!LandformSteps::IsVisible(*owner_, victim.cell))
        return;
    LandformSteps::Se(commands, kPoisonSound);
    if (CEffect* effect = HitSteps::CreateCellEffect(victim.Manager(), kPoisonEffect, victim.cell, {1.8f, 1.8f},
                                                     {50.0f, -15.0f})) {
        effect->SetPriority(kPrioritySorted);
        commands.AddCommand(new CCmdPlayOneShotEffect(effect, 0.0f));
    }
}

bool CPoisonswampImpl::EnterActor(CCommandController& commands, CActor& actor)
{
    // A floating actor is not recorded as the victim. If it is still on the cell when the floating
    // ends, the next turn end finds no victim, sees it standing there and enters it then.
    if (actor.conditions.IsActive(Float))
        return false;
    victimId_ = actor.GetId();
    firstStep_ = 1;
    // Taken before the queued drain plays, so this is the undrained value that RestoreVictim puts
    // back.
    savedAttack_ = actor.status.baseAttack;
    const DrainResult r = Drain(commands, actor, false);
    if (r != kNothing) {
        PoisonEffect(commands, actor);
        if (r == kStrength)
            LandformSteps::Log(commands, TimedSteps::Format("%sは力が%dさがった！", actor.GetName(), 1));
        else if (r == kAttackUp)
            LandformSteps::Log(commands, TimedSteps::Format("%sは攻撃力が上がった！", actor.GetName()));
        else
            LandformSteps::Log(commands, TimedSteps::Format("%sは力がさがった！", actor.GetName()));
    }
    if (LandformSteps::Chance(*owner_, 10))
        LandformSteps::RemovesItself(commands, *owner_);
    return true;
}

bool CPoisonswampImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    if (CActor* actor = LandformSteps::AsActor(arriving))
        return EnterActor(commands, *actor);
    IItemImpl* item = LandformSteps::ItemOf(arriving);
    if (!item || item->GetCategory() == Stair)
        return false;
    CDungeonMap* map = owner_->GetMap();
    // The random number is drawn only for drugs, and only with a map at hand. Other items, and
    // drugs that fail the roll, sink and are destroyed.
    if (item->GetCategory() == Drug && map && map->Random().NextIntRange(1, 100) <= 50) {
        CDungeonItemManager* registry = ItemRegistry();
        const char* poisonName = "";
        if (registry) {
            const auto& info = registry->Identification();
            // The alias is shown only while the poison kind is still hidden, so the message does
            // not give away what the player has yet to identify. Without a usable alias the plain
            // name is used.
            poisonName = registry->IsKindHidden(Drug, kPoisonDrink) ? info.GetAlias(Drug, kPoisonDrink) : nullptr;
        }
        if (!poisonName || !*poisonName)
            poisonName = "毒薬";
        LandformSteps::Log(commands, TimedSteps::Format("%sは%sになってしまった！", arriving->GetName(), poisonName));
        // The cell is copied now because the item is destroyed before its replacement is placed
        // there.
        const GridPoint at = arriving->cell;
        LandformSteps::LaterOn(commands, 0.0f, *owner_, *arriving, [map, at](IGameObj& found) {
            map->DestroyItem(&found);
            if (CDungeonItemManager* items = ItemRegistry())
                map->PlaceItem(items->CreateItem(Drug, kPoisonDrink), at, 0);
        });
    } else {
        LandformSteps::Log(commands, TimedSteps::Format("%sは毒沼にしずんでいった。", arriving->GetName()));
        LandformSteps::DestroysItem(commands, *owner_, arriving);
    }
    if (LandformSteps::Chance(*owner_, 10))
        LandformSteps::RemovesItself(commands, *owner_);
    return true;
}

// Only outsiders get their attack back; strength lost by the others stays lost. The victim is
// forgotten in either case, which lets a later arrival start a new stay.
void CPoisonswampImpl::RestoreVictim(CActor* victim)
{
    if (victim && IsOutsider(*victim) && savedAttack_ >= 0)
        victim->SetBaseAttack(savedAttack_);
    victimId_ = -1;
}

bool CPoisonswampImpl::OnLeave(CCommandController&, IGameObj* leaving)
{
    if (CActor* victim = Victim(); leaving && leaving == victim)
        RestoreVictim(victim);
    return false;
}

bool CPoisonswampImpl::OnTurn(CCommandController& commands, CLandform*)
{
    // Set before anything else, so that items may lie here from the first turn end on, whatever
    // the rest of the method does.
    turned_ = 1;
    CActor* victim = Victim();
    victimId_ = LandformSteps::IdOf(victim); // one that died is gone from the lists: forgotten
    if (victim) {
        if (victim->cell.x == owner_->cell.x && victim->cell.y == owner_->cell.y) {
            // The turn end right after entering is skipped, since entering has already drained. An
            // actor that stays is thus drained on entry, spared at the first turn end and drained
            // again from the second one on.
            if (firstStep_) {
                firstStep_ = 0;
                return false;
            }
            const DrainResult r = Drain(commands, *victim, true);
            PoisonEffect(commands, *victim);
            if (r == kStrength)
                LandformSteps::Log(commands, TimedSteps::Format("%sは力が%dさがった！", victim->GetName(), 1));
            return true;
        }
        // Catches a victim that is no longer on the cell although no leave event cleared it, so
        // its attack does not stay changed.
        RestoreVictim(victim);
        return false;
    }
    // Picks up an actor that is on the cell without being recorded, and treats it as if it had
    // just entered.
    if (CActor* standing = LandformSteps::ActorAt(*owner_, owner_->cell))
        return EnterActor(commands, *standing);
    return false;
}
