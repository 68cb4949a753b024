/*
 * Lets an enemy take items thrown at her and turns each catch into attack power. She can catch
 * only once BuildAttacks or Load has given her a caught list, since CatchItem refuses without one.
 * A catch is decided and counted at once, but the item itself moves in a timed step, which looks
 * the item up again when it runs. Save and Load carry the count and the list; ReleaseCaught ends
 * the list on death, destruction or a change of category.
 */
#include "characters/thieves/Nitori.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "characters/CharacterKit.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actions/items/ItemActionSteps.h"
#include "game/actors/CActor.h"
#include "game/attacks/CStrikeAttack.h"
#include "game/objects/CGameObjManager.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "items/cards/CardSteps.h"
#include "items/ItemHandle.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kNitoriPage = 4 * 36;
constexpr std::uint32_t kCaughtListFormat = 0x10001;
constexpr std::int32_t kNaturalWaterDrug = 5, kIde = 19, kAccelerateTag = 0, kItemDropTag = 18, kReviveTag = 19,
                       kWhiteTag = 20, kExplosionSukima = 14;

// Null when the actor's behaviour is no longer a Nitori, which a timed step has to allow for.
Nitori* NitoriOf(CActor& actor) { return dynamic_cast<Nitori*>(actor.GetBehaviour()); }

/// A caught item that finds no place in her inventory lands near her cell, else goes.
void DropOnCell(CActor& owner, IItemImpl* item)
{
    CDungeonMap* map = owner.Manager().GetMap();
    GridPoint cell;
    if (map && ItemActionSteps::FindLanding(*map, owner.cell, cell) && ItemActionSteps::LayDown(*map, item, cell))
        return;
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->DestroyItem(item, false);
}

} // namespace

const std::array<std::pair<std::int32_t, std::int32_t>, 8> Nitori::kNeverCaught{{
    {Drug, kNaturalWaterDrug},
    {Card, kIde},
    {Tag, kAccelerateTag},
    {Tag, kItemDropTag},
    {Tag, kReviveTag},
    {Tag, kWhiteTag},
    {Sukima, kExplosionSukima},
    {Other, kOtherEndowedMoney},
}};

Nitori::Nitori(CActor& owner) : IActorImpl(owner) {}

// Whenever the list goes, her catches go into her own inventory first: on a change of kind
// they then go with the old kind's belongings rather than be left held by nothing. No drop
// here: the floor may be going down with her.
Nitori::~Nitori()
{
    ReleaseCaught(false);
}

void Nitori::ReleaseCaught(bool mayDrop)
{
    if (!caught_)
        return;
    CActor& owner = Owner();
    // A copy, because Remove takes entries out of the list while the loop walks it.
    std::vector<IItemImpl*> items = caught_->Items();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        IItemImpl* item = caught_->Remove(*it);
        if (!owner.PutInInventory(item) && mayDrop)
            DropOnCell(owner, item);
    }
    // With the list gone a second call returns at once, so destruction after her death does not
    // release anything twice.
    caught_.reset();
}

void Nitori::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceExocet) | RaceBit(RaceAquatic));
    if (owner.status.category != kActorNonPlayer)
        CharacterKit::SetPermanentCondition(owner, Stealth);
    std::vector<std::int32_t> pictures;
    for (std::int32_t n = 0; n <= 10; ++n)
        pictures.push_back(kNitoriPage + n);
    owner.motions[kCatchRow] = MakeMotionRow(0, 25, pictures);
    // An existing list is kept on a rebuild, so an enemy does not lose her catches.
    if (owner.status.category == kActorEnemy) {
        if (!caught_)
            caught_ = std::make_unique<CInventory>(&owner);
    } else {
        ReleaseCaught(true);
    }
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
}

// Both sides key on the owner being an enemy, so a record always reads back what it wrote.
void Nitori::Save(Serializer& out) const
{
    IActorImpl::Save(out);
    if (Owner().status.category != kActorEnemy)
        return;
    out.WriteDword(static_cast<std::uint32_t>(catches_));
    if (caught_) {
        caught_->Save(out);
    } else {
        // A zero stands for an empty list, as Load reads the first dword of the list as its count.
        out.WriteDword(0);
    }
}

void Nitori::Load(Deserializer& in)
{
    IActorImpl::Load(in);
    if (Owner().status.category != kActorEnemy)
        return;
    if (in.Version < kCaughtListFormat) {
        in.Skip(4);
        return;
    }
    catches_ = in.ReadInt();
    caught_ = std::make_unique<CInventory>(&Owner());
    // Peeks at the stored count and steps back, since the list's own Load reads from the same
    // place. The count is then compared with what was really loaded.
    const std::int32_t at = in.Position;
    const std::uint32_t listed = in.ReadDword();
    in.Position = at;
    caught_->Load(in);
    // A serial that names no item, or one held elsewhere, is a damaged record's: the load
    // fails rather than go on with a catch missing.
    if (static_cast<std::uint32_t>(caught_->Count()) != listed)
        in.MarkFailed();
    if (in.Failed()) {
        catches_ = 0;
        caught_ = std::make_unique<CInventory>(&Owner());
    }
}

std::int32_t Nitori::CatchLimit() const { return std::max<std::int32_t>(2, Owner().status.rank); }

bool Nitori::CatchItem(CCommandController& commands, IItemImpl* item, float time)
{
    // A release or a merge does not lower catches_, so the limit is on catches made, not on items
    // held.
    CActor& owner = Owner();
    if (!item || !caught_ || !CharacterKit::IsAbleEnemy(owner) || catches_ >= CatchLimit())
        return false;
    const std::pair<std::int32_t, std::int32_t> pair{item->GetCategory(), item->GetKind()};
    if (std::find(kNeverCaught.begin(), kNeverCaught.end(), pair) != kNeverCaught.end())
        return false;
    // Only the newest catch is tried for merging; an earlier one that would combine is passed
    // over.
    IItemImpl* last = caught_->Items().empty() ? nullptr : caught_->Items().back();
    if (last && last->CanCombine(item)) {
        CDungeonMap* map = Map();
        // Unpaid goods are charged now, before the timed merge. The kept item loses its unpaid
        // mark, so the next merge does not charge for it again.
        if (last->IsUnpaid()) {
            ItemActionSteps::Charge(map, last->GetBuyPrice());
            last->ClearUnpaid();
        }
        if (item->IsUnpaid())
            ItemActionSteps::Charge(map, item->GetBuyPrice());
        // The merge is queued ahead of the destruction, as it needs the thrown item still there.
        CardSteps::ItemStep(commands, last, time, [thrown = ItemHandle(item)](IItemImpl& into) {
            if (IItemImpl* listed = thrown.Get())
                into.Combine(listed);
        });
        CardSteps::ItemStep(commands, item, time, [](IItemImpl& thrown) {
            if (CDungeonItemManager* registry = ItemRegistry())
                registry->DestroyItem(&thrown, false);
        });
    } else {
        CardSteps::UserStep(commands, owner, time, [thrown = ItemHandle(item)](CActor& actor) {
            Nitori* nitori = NitoriOf(actor);
            IItemImpl* listed = thrown.Get();
            if (nitori && nitori->caught_ && listed && !nitori->caught_->Add(listed))
                DropOnCell(actor, listed);
        });
    }
    // Counted now rather than in the step, so a second throw before the step runs already meets
    // the raised count.
    ++catches_;
    // Growth compounds on the present base: at rank 2 a base of 10 becomes 15, then 22.5 rounded
    // to 23. The clamp keeps it within 1 to 65535.
    const double grown = (1.0 + 0.25 * owner.status.rank) * owner.status.baseAttack;
    owner.SetBaseAttack(std::clamp<std::int32_t>(static_cast<std::int32_t>(std::lround(grown)), 1, 65535));
    return true;
}

bool Nitori::MayDie(const DeadInfo& death)
{
    (void)death;
    CActor& owner = Owner();
    if (owner.status.category == kActorEnemy)
        ReleaseCaught(true);
    return true;
}
