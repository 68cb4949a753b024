/*
 * CanUseOn checks the line and that something can take the bill; Execute then settles where it
 * goes and records that in container, where null means the bag. The presenting methods read that
 * choice: they make the bill, build the landing text from it, and hand it to Land, the animated
 * one through a callback at the end of the flight and the unseen one at once. A new bill has no
 * holder, so a path that made one must land it or destroy it.
 */
#include "characters/summoners/Old10000Yen.h"

#include "characters/CharacterKit.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapGeometry.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorItemHost.h"
#include "game/attacks/CSkillAttack.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdAttackAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCommandController.h"
#include "game/turns/HitSteps.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "items/ItemHandle.h"
#include "items/ItemTypes.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/kinds/CTagImpl.h"

#include <algorithm>

namespace {

constexpr std::int32_t kBillKind = 21;
constexpr std::int32_t kContainerRank = 2; // Rank03
constexpr std::int32_t kOld10000YenFlashEffect = 72;
constexpr std::int32_t kOld10000YenThrowRow = 8;
constexpr float kThrowTime = 0.26666668f;
constexpr std::int32_t kRefusingKinds[] = {0, 5, 9, 10};
const char* const kBillName = "旧一万円札";
const char* const kOld10000YenThrowLine = "%sは、%sを投げつけた！";
const char* const kPushedLine = "%sは、%sを押し付けられた！";
const char* const kStuffedLine = "%sは、%sを%sにねじ込まれた！";

const char* Old10000YenNameOf(const IGameObj* object)
{
    return object && object->GetName() ? object->GetName() : "";
}

std::string Old10000YenNameOf(const CActor* holder, const IItemImpl* item)
{
    IActorItemHost* items = holder && holder->run ? holder->run->items : nullptr;
    return items && item ? items->DisplayName(item) : std::string();
}

// Without an item host the bag counts as full, so the bill is not aimed at a bag that cannot be
// read.
bool BagIsFull(CActor& actor)
{
    IActorItemHost* items = actor.run ? actor.run->items : nullptr;
    return !items || items->InventoryItems(actor).size() >= CInventory::kMaxItems;
}

/// The bill goes where it was meant to; a full bag or a container that went away leaves it on
/// the target's cell, never without a holder.
void Land(CActor& victim, IItemImpl* bill, IItemImpl* into, CCommandController* commands, float time)
{
    // A null or vanished container fails the cast, and a refused insert fails the second test;
    // both fall through to the bag. OnInsert runs after a successful insert and not otherwise.
    if (auto* sukima = dynamic_cast<CSukimaImpl*>(into); sukima && sukima->Insert(bill)) {
        sukima->OnInsert(commands, &victim, bill, time);
        return;
    }
    if (victim.PutInInventory(bill))
        return;
    // The drop fails when there is no run, no action maker, or dropItem refuses. The bill is then
    // destroyed if an item host exists, since nobody holds it.
    if (!(victim.run && victim.run->actions && victim.run->actions->dropItem(victim.cell, bill, 0.0f)) &&
        victim.run && victim.run->items)
        victim.run->items->DestroyItem(bill);
}

/// Lands the bill and plays what the container does on taking it at once.
void LandNow(CActor& victim, IItemImpl* bill, IItemImpl* into)
{
    // The container's reaction is queued on this local controller, so it has to be played out
    // before the function returns.
    CCommandController steps;
    Land(victim, bill, into, &steps, 0);
    TimedSteps::PlayOutNow(steps);
}

} // namespace

Old10000Yen::Old10000Yen(CDungeonMap* map_) : CShootAttack(map_)
{
    choiceWeight = 20;
    rangeType = 1;
    reach = 10;
    projectileEffectId = 193;
    shotSe = 8;
}

std::vector<IItemImpl*> Old10000Yen::OpenContainers(CActor& actor)
{
    std::vector<IItemImpl*> open;
    IActorItemHost* items = actor.run ? actor.run->items : nullptr;
    if (!items)
        return open;
    for (IItemImpl* item : items->InventoryItems(actor)) {
        // The null test comes first because the host is then asked about the item. Containers of
        // the refusing kinds are skipped even when they have room.
        if (!item || items->Category(item) != Sukima ||
            std::find(std::begin(kRefusingKinds), std::end(kRefusingKinds), items->Kind(item)) != std::end(kRefusingKinds))
            continue;
        if (items->ContainerHasRoom(item))
            open.push_back(item);
    }
    return open;
}

bool Old10000Yen::CanUseOn(CActor* user, IGameObj* object) const
{
    CActor* victim = CharacterKit::AsActor(object);
    if (!user || !victim || victim->status.category != kActorPlayer || !map)
        return false;
    const CCell* from = map->GetCell(user->cell.x, user->cell.y);
    // The offset to the victim becomes one of the map's directions and the trace runs along it. A
    // victim who is not on that line, or who stands behind another actor, is not the first one met
    // and is refused.
    const std::int32_t direction = VectorToDirection(static_cast<float>(victim->cell.x - user->cell.x),
                                                     static_cast<float>(victim->cell.y - user->cell.y));
    std::vector<IGameObj*> met;
    map->TraceLine(from, met, direction, reach, kGameObjActor, false, false);
    if (met.empty() || met.front() != victim)
        return false;
    if (!BagIsFull(*victim))
        return true;
    return user->status.rank >= kContainerRank && !OpenContainers(*victim).empty();
}

// Below kContainerRank the bag is the one choice and a full bag fails. From that rank a full bag
// goes straight to the containers without a roll; with room left, a roll of 73 keeps the bag and a
// roll of 12 tries a container.
bool Old10000Yen::Execute()
{
    container = nullptr;
    CActor* victim = CharacterKit::AsActor(target);
    Kavra::Random::IKavraRandomGenerator* random = attacker && attacker->run ? attacker->run->random : nullptr;
    if (!attacker || !victim || !random)
        return false;
    const bool full = BagIsFull(*victim);
    if (attacker->status.rank < kContainerRank)
        return !full;
    if (!full && random->Next() % 100 >= 50)
        return true;
    const std::vector<IItemImpl*> open = OpenContainers(*victim);
    if (!open.empty())
        container = open[random->Next() % open.size()];
    // With no open container the bill still goes to the bag if that has room, so failure means
    // that neither can take it.
    return container || !full;
}

IItemImpl* Old10000Yen::MakeBill(std::int32_t uses) const
{
    IActorItemHost* items = attacker && attacker->run ? attacker->run->items : nullptr;
    IItemImpl* bill = items ? items->CreateItem(Tag, kBillKind) : nullptr;
    if (auto* tag = dynamic_cast<CTagImpl*>(bill))
        tag->AddUses(uses);
    return bill;
}

// Reads the choice Execute left in container and the bill's own name, so both callers build the
// text before the bill lands, while the item is sure to exist.
std::string Old10000Yen::LandingLine(IItemImpl* bill) const
{
    const std::string billName = Old10000YenNameOf(attacker, bill);
    return container ? TimedSteps::Format(kStuffedLine, Old10000YenNameOf(target), billName.c_str(), Old10000YenNameOf(attacker, container).c_str())
                     : TimedSteps::Format(kPushedLine, Old10000YenNameOf(target), billName.c_str());
}

void Old10000Yen::PresentAnimated()
{
    CActor* victim = CharacterKit::AsActor(target);
    if (!attacker || !commands || !victim)
        return;
    CSkillAttack::AppendHitEffect(attacker, attacker, commands, kOld10000YenFlashEffect, 0);
    FaceTarget(attacker, victim, true);
    AddInterruptStep(victim, 0);
    const float swing = attacker->GetMotionDuration(kOld10000YenThrowRow + attacker->GetFacing());
    commands->AddCommand(new CCmdAttackAnim(attacker, false, kThrowTime));
    commands->AddCommand(new CCmdIdleAnim(attacker, swing + kThrowTime));
    AddLogMessage(TimedSteps::Format(kOld10000YenThrowLine, Old10000YenNameOf(attacker), kBillName), kThrowTime, 0);
    // The shot is queued at half the swing plus the throw time: a swing of 0.6 gives 0.3 + 0.267 =
    // 0.567. The sum u times both the landing and its log line.
    const float u = AddShotSteps(swing / 2 + kThrowTime) + kThrowTime;
    // Made before the flight so that the text can name it. If none could be made, the throw still
    // plays and nothing lands.
    IItemImpl* bill = MakeBill(1);
    if (!bill)
        return;
    const std::string line = LandingLine(bill);
    // The bill enters the bag as it lands; one nobody is left to take goes away. Bill and
    // container are found again by serial then: either may be gone by the time it lands.
    IActorItemHost* items = attacker->run ? attacker->run->items : nullptr;
    TimedSteps::At(*this, u, victim, nullptr,
                   [bill = ItemHandle(bill), into = ItemHandle(container), items](IGameObj* struck, IGameObj*) {
                       // An empty handle means the bill is already gone, so there is nothing to
                       // land or destroy.
                       IItemImpl* landing = bill.Get();
                       if (!landing)
                           return;
                       if (CActor* taker = CharacterKit::AsActor(struck))
                           LandNow(*taker, landing, into.Get());
                       else if (items)
                           items->DestroyItem(landing);
                   });
    commands->AddCommand(new CCmdLogMessage(attacker->run ? attacker->run->messages : nullptr, line, u));
}

void Old10000Yen::ApplyUnseen()
{
    CActor* victim = CharacterKit::AsActor(target);
    if (!attacker || !victim)
        return;
    FaceTarget(attacker, victim, true);
    TimedSteps::LogNow(attacker, TimedSteps::Format(kOld10000YenThrowLine, Old10000YenNameOf(attacker), kBillName));
    // The rank sets the uses here, with a floor of one: rank 0 gives 1, rank 3 gives 3. The
    // animated throw passes 1 whatever the rank.
    IItemImpl* bill = MakeBill(std::max<std::int32_t>(1, attacker->status.rank));
    if (!bill)
        return;
    const std::string line = LandingLine(bill);
    // The line is logged after this call, so messages from the container's reaction come before
    // it.
    LandNow(*victim, bill, container);
    TimedSteps::LogNow(attacker, line);
}
