/*
 * Runs an actor that carries a second inventory, a stomach, which belongs to an enemy and is saved
 * after the base record. BuildAttacks or Load creates it. Its items are destroyed along with it,
 * or, when a death stands, handed back by ReleaseStomach, which MayDie calls.
 */
#include "characters/summoners/Yoshika.h"

#include "app/Deserializer.h"
#include "app/eActorType.h"
#include "characters/CharacterKit.h"
#include "characters/summoners/EatAnything.h"
#include "characters/summoners/Seiga.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/IActorItemHost.h"
#include "game/attacks/CStrikeAttack.h"
#include "items/IItemImpl.h"

namespace {

constexpr std::int32_t kSeiga = static_cast<std::int32_t>(eActorType::Seiga);
constexpr std::uint32_t kStomachFormat = 0x10007; // formats after it keep the stomach
constexpr std::uint8_t kYoshikaStandingRate = 15;
constexpr std::size_t kSerialBytes = 4;

} // namespace

Yoshika::~Yoshika()
{
    DestroyStomach();
}

void Yoshika::DestroyStomach()
{
    if (stomach_)
        stomach_->DestroyAll();
    stomach_.reset();
}

void Yoshika::MakeStomach()
{
    DestroyStomach();
    stomach_ = std::make_unique<CInventory>(&Owner());
}

void Yoshika::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceSpirit) | RaceBit(RaceSteal));
    CharacterKit::SetEightPictureStandingRows(owner, kYoshikaStandingRate);
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    attacks.push_back(std::make_unique<EatAnything>(Map()));
    // An enemy's existing stomach is kept, so building the attacks again does not lose what she
    // swallowed.
    if (owner.status.category != kActorEnemy)
        DestroyStomach();
    else if (!stomach_)
        MakeStomach();
}

void Yoshika::Save(Serializer& out) const
{
    IActorImpl::Save(out);
    if (Owner().status.category != kActorEnemy)
        return;
    if (stomach_)
        stomach_->Save(out);
    else
        CInventory(&Owner()).Save(out); // an empty stomach keeps the record's shape
}

void Yoshika::Load(Deserializer& in)
{
    IActorImpl::Load(in);
    CActor& owner = Owner();
    // The owner's category must be known by now, because it decides whether the stomach's bytes
    // are in the record; a wrong answer would shift the reads that follow.
    if (in.Version <= kStomachFormat || owner.status.category != kActorEnemy)
        return;
    MakeStomach();
    IActorItemHost* items = owner.run ? owner.run->items : nullptr;
    const std::uint32_t count = in.ReadCount(kSerialBytes);
    for (std::uint32_t n = 0; n < count && !in.Failed(); ++n) {
        const std::int32_t serial = in.ReadInt();
        // With no item host no serial can be resolved, so the first one read fails the reader.
        IItemImpl* item = items ? items->FindBySerial(serial) : nullptr;
        // One item has one holder: a serial of nothing, or of an item held elsewhere, is a
        // damaged save.
        if (!item || item->GetHolderKind() != eItemHolder::None ||
            stomach_->Count() >= static_cast<std::int32_t>(CInventory::kMaxItems)) {
            in.MarkFailed();
            return;
        }
        stomach_->Add(item);
    }
}

bool Yoshika::MayDie(const DeadInfo& death)
{
    CActor& owner = Owner();
    CDungeonMap* map = Map();
    if (death.causeId != kCakeGivenCause && map) {
        for (const GridPoint offset : kDirectionOffsets) {
            const CCell* cell = map->GetCell(owner.cell.x + offset.x, owner.cell.y + offset.y);
            CActor* other = cell ? CharacterKit::AsActor(cell->Occupant(kGameObjActor)) : nullptr;
            auto* seiga = other && other->status.type == kSeiga ? dynamic_cast<Seiga*>(other->GetBehaviour()) : nullptr;
            // A Seiga who refuses does not end the search: the next neighbour is asked.
            if (seiga && seiga->TryReviveJiangShi(owner))
                return false;
        }
    }
    // Reached once nobody has raised her, so a revived one keeps her stomach and its items.
    ReleaseStomach();
    return true;
}

void Yoshika::ReleaseStomach()
{
    if (!stomach_)
        return;
    CActor& owner = Owner();
    CInventory& carried = InventoryOf(owner);
    while (stomach_->Count() > 0) {
        // Taken out before it is offered to the bag or the floor. With 18 items carried and 3
        // swallowed, the last two fill the bag to 20 and the first falls on her cell.
        IItemImpl* item = stomach_->Remove(stomach_->Items().back());
        if (carried.Count() < static_cast<std::int32_t>(CInventory::kMaxItems) && carried.Add(item))
            continue;
        // No room: the item falls on her cell rather than being left without a holder.
        const bool dropped = owner.run && owner.run->actions && owner.run->actions->dropItem(owner.cell, item, 0.0f);
        // The last resort when neither the bag nor the floor took the item.
        if (!dropped && owner.run && owner.run->items)
            owner.run->items->DestroyItem(item);
    }
    stomach_.reset();
}
