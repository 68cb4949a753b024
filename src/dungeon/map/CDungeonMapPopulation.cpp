// Floor population: the party, the run start, non-player characters, enemies, drops and
// landforms, turn-end spawns and the partner list.

#include "dungeon/map/CDungeonMap.h"

#include "app/GameProgressData.h"
#include "dungeon/DropRow.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/IFloorPopulationHost.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/objects/IGameObj.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

// Fills a built floor with the party, other characters, enemies, drops and landforms, and keeps
// the partner list up to date. The leader comes first, because partners are placed around
// Leader->cell. Partners holds its live entries at places 0 to PartnerCount - 1, and the progress
// data mirrors it as friend types in PartySlots, which PlaceDrops reads to judge friend-spell
// cards. New objects go through SpawnActor, SpawnEnemyAt, PlaceItem or PlaceLandform, which find
// the cells. Several steps are left out when there is no population host.
constexpr std::int32_t kPlayer = 0, kFriend = 1, kNonPlayer = 2, kEnemy = 3;
constexpr std::int32_t kSanae = 51, kUnzan = 63;
constexpr std::uint32_t kPartyFlags = WithoutShop | WithoutTreasure;
constexpr std::int32_t kMaxMoney = GameProgressData::kMaxMoney;
constexpr std::int32_t kDungeonMapPopulationInventoryLimit = 20;
constexpr std::int32_t kFoodCategory = 3, kDrugCategory = 4, kCategoryCount = 14;
constexpr std::int32_t kDungeonMapPopulationStrongholdFloor = 2;
constexpr std::int32_t kLunchboxValue = 2;
constexpr std::int32_t kFriendSpellCategory = 3;
// Added as a message when not even an unrestricted search finds a cell for the leader.
constexpr const char* kNoLeaderCell = "この階には、立てる場所がありません。";

// Partner kinds by friend type (Suwako, Kanako, Reimu, Riduzi).
constexpr std::array<std::int32_t, 4> kPartnerKinds{58, 18, 45, 30};

// The friend type whose partner a friend-spell card needs, for card kinds 24 to 35; -1 else.
std::int32_t CardPartner(std::int32_t kind)
{
    if (kind < 24 || kind > 35)
        return -1;
    constexpr std::array<std::int32_t, 4> kByGroup{1, 0, 2, 3}; // Kanako, Suwako, Reimu, Riduzi
    // Three neighbouring kinds share a partner: kind 28 gives (28 - 24) / 3 = 1, which is friend
    // type 0.
    return kByGroup[static_cast<std::size_t>((kind - 24) / 3)];
}

// The row whose band [S + 1, S + weight] holds a draw of NextIntRange(1, total); -1 when none.
std::int32_t PickEnemyRow(std::span<const FloorEnemyRow> rows, Kavra::Random::IKavraRandomGenerator& random)
{
    std::int32_t total = 0;
    for (const FloorEnemyRow& row : rows)
        total += std::max(row.Weight, 0);
    // With no positive weight the range becomes 1 to 1. The draw is still made, and the loop then
    // finds no row and gives -1.
    const std::int32_t draw = random.NextIntRange(1, std::max(total, 1));
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::int32_t weight = std::max(rows[i].Weight, 0);
        // With weights 3, 0 and 2, draws 1 to 3 take row 0 and draws 4 and 5 take row 2. Negative
        // weights count as 0.
        if (weight > 0 && draw > sum && draw <= sum + weight)
            return static_cast<std::int32_t>(i);
        sum += weight;
    }
    return -1;
}

} // namespace

// The place in kPartnerKinds is the friend type, and PartnerKindOf goes the other way. PartySlots
// and Friendship are kept by this number, so the array's order must not change.
std::int32_t CDungeonMap::FriendTypeOf(std::int32_t actorType)
{
    for (std::size_t i = 0; i < kPartnerKinds.size(); ++i)
        if (kPartnerKinds[i] == actorType)
            return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t CDungeonMap::PartnerKindOf(std::int32_t friendType)
{
    return friendType >= 0 && friendType < 4 ? kPartnerKinds[static_cast<std::size_t>(friendType)] : -1;
}

// Retired and off-map actors are left out, so an enemy being removed no longer counts against the
// floor's maximum.
std::int32_t CDungeonMap::CountEnemies() const
{
    std::int32_t count = 0;
    for (IGameObj* actor : host_.Actors())
        if (!actor->IsRetired() && !actor->HasFlags(kGameObjOffMap) && host_.ActorCategory(actor) == kEnemy)
            ++count;
    return count;
}

// Moves an existing leader, together with its partners, onto the new floor, or creates the leader
// and the partners named in PartySlots when there is none. False means the leader found no cell,
// and no partner is placed then.
bool CDungeonMap::PlaceParty()
{
    const FloorDesc* floor = description_ ? &description_->Floor : nullptr;
    const GridPoint wanted{floor ? floor->PlayerX : -1, floor ? floor->PlayerY : -1};
    // Where the leader can stand: the wanted cell, else (and for no wanted cell) a random room
    // cell away from shops and treasure, else any room cell.
    auto findCell = [this, wanted](const IGameObj* leader, GridPoint& at) {
        at = wanted;
        // A wanted cell that cannot be entered is not an error; the random searches below take
        // over.
        if (wanted.x >= 0 && wanted.y >= 0 && CanEnterCell(GetCell(wanted.x, wanted.y), leader, false))
            return true;
        return FindRandomRoomPosition(at, leader, kPartyFlags) || FindRandomRoomPosition(at, leader, 0);
    };
    if (Leader) {
        GridPoint at;
        // A failed search still leaves the leader off the map and hidden, with cell -1,-1.
        if (!findCell(Leader, at)) {
            // The old floor's cell means nothing on this grid.
            Leader->previousCell = Leader->cell;
            Leader->cell = {-1, -1};
            Leader->SetFlags(kGameObjOffMap);
            Leader->SetVisible(false);
            host_.AddMessage(kNoLeaderCell);
            return false;
        }
        PutObject(at.x, at.y, Leader);
        // A leader hidden as it left the floor above (fallen through a pitfall) arrives seen.
        Leader->SetVisible(true);
        RevealAround(at, nullptr, Leader);
        host_.UpdateRoom(Leader);
        host_.OnPlaced(Leader);
        // Partners gather around the leader's new cell, so this has to follow PutObject.
        RePlaceParty();
        return true;
    }
    IGameObj* leader = SpawnActor(kSanae, kPlayer, 1, 1, wanted, kPartyFlags);
    // This second try is only for a wanted cell that failed; without one, the first call was
    // already a random search. The third try drops the flags, so shops and treasure rooms are
    // allowed as well.
    if (!leader && wanted.x >= 0 && wanted.y >= 0)
        leader = SpawnActor(kSanae, kPlayer, 1, 1, {-1, -1}, kPartyFlags);
    if (!leader)
        leader = SpawnActor(kSanae, kPlayer, 1, 1, {-1, -1}, 0);
    if (!leader) {
        host_.AddMessage(kNoLeaderCell);
        return false;
    }
    // AddPartnerOfType refuses to work without Leader, so it is set before the slots are read.
    Leader = leader;
    RevealAround(leader->cell, nullptr, leader);
    const GameProgressData& progress = host_.Progress();
    for (std::int16_t slot : progress.PartySlots)
        if (slot >= 0)
            AddPartnerOfType(PartnerKindOf(slot));
    return true;
}

// Sets up belongings and item knowledge for a run. It needs the leader, so it comes after
// PlaceParty. Stronghold floors restore only the leader's items; other floors restore the party,
// and what may be carried in depends on the dungeon.
void CDungeonMap::PrepareRunStart()
{
    if (!population_ || !description_ || !Leader)
        return;
    const bool stronghold = description_->Floor.FloorType == kDungeonMapPopulationStrongholdFloor;
    GameProgressData& progress = host_.Progress();
    if (stronghold) {
        population_->RestoreLeaderItems(Leader);
    } else if (description_->Dungeon.EnableItemTakeIn) {
        population_->RestoreParty(Leader, true);
    } else {
        // Where items may not be taken in, the purse goes to the bank. The sum is made in 64 bits
        // so that it cannot overflow before it is capped at kMaxMoney, and the purse is emptied
        // even when the cap cuts the sum.
        const std::int64_t sum = static_cast<std::int64_t>(progress.Bank) + progress.Purse;
        progress.Bank = static_cast<std::int32_t>(std::min<std::int64_t>(sum, kMaxMoney));
        progress.Purse = 0;
        population_->RestoreParty(Leader, false);
        // The inventory goes to storage only after the party is restored, and before the starting
        // items below are given, so those stay with the leader.
        population_->ReturnInventoryToStorage(Leader);
    }
    const std::int32_t dungeon = progress.RunState.DungeonId;
    if (dungeon != 0 && !stronghold) {
        if (host_.InventoryCount(Leader) < kDungeonMapPopulationInventoryLimit)
            population_->CreateInInventory(Leader, kFoodCategory, progress.Values[kLunchboxValue]);
        // The count is read again because the first gift may have taken the last place: a leader
        // with 19 items gets the food but not the drug.
        if (host_.InventoryCount(Leader) < kDungeonMapPopulationInventoryLimit && dungeon != 6 && dungeon != 12)
            population_->CreateInInventory(Leader, kDrugCategory, population_->StartingDrugKind());
    }
    if (description_->Dungeon.UnidentifiedItem) {
        // Everything is made unknown first, and then the categories set in the mask are made
        // known: a mask of binary 1001 identifies categories 0 and 3.
        population_->UnidentifyAll();
        for (std::int32_t category = 0; category < kCategoryCount; ++category)
            if ((description_->Dungeon.IdentifiedCategories & (1u << category)) != 0)
                population_->IdentifyCategory(category);
    } else {
        population_->IdentifyAll();
    }
}

bool CDungeonMap::PlaceNpcsAndEnemies()
{
    NpcHandles.clear();
    if (!description_) {
        BossHandles.clear();
        return true;
    }
    const FloorDesc& floor = description_->Floor;
    // Only characters that were really placed get a handle, so NpcHandles can be shorter than the
    // list of rows.
    for (const FloorNpcRow& row : floor.Npcs)
        if (IGameObj* npc = SpawnActor(row.ActorType, kNonPlayer, row.Rank, row.Level, {row.X, row.Y}, 0))
            NpcHandles.push_back(npc->GetId());
    BossHandles.clear();
    if (floor.Enemies.empty())
        return true;
    // Enemies already present count against the maximum: with 6 wanted, 10 allowed and 7 present,
    // 3 are tried. A negative result simply runs no loop.
    const std::int32_t count = std::min(floor.InitEnemyCount, floor.MaxEnemyCount - CountEnemies());
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t index = PickEnemyRow(floor.Enemies, random_);
        if (index < 0)
            continue;
        const FloorEnemyRow& row = floor.Enemies[static_cast<std::size_t>(index)];
        // A spawn that fails is not repeated, so fewer than count enemies may appear. A row with
        // negative coordinates gets a random cell.
        SpawnEnemyAt(row.ActorType, row.Rank, row.Level, {row.X, row.Y});
    }
    return true;
}

// Makes the category's number of weighted draws and places each result in a random room cell.
// Landforms are refused here because they are not items; PlaceLandforms handles them.
bool CDungeonMap::PlaceDrops(std::int32_t category, std::uint32_t flags)
{
    if (!description_ || category < 0 || category >= static_cast<std::int32_t>(DungeonDescription::Landforms))
        return true;
    // One bit per friend type in the party: slots holding 0 and 2 give binary 101.
    std::uint32_t partyBits = 0;
    for (std::int16_t slot : host_.Progress().PartySlots)
        if (slot >= 0 && slot < 4)
            partyBits |= 1u << slot;
    const auto& rows = description_->FloorDrops[static_cast<std::size_t>(category)];
    const std::int32_t n = description_->GetDropCount(category, random_);
    for (std::int32_t i = 0; i < n; ++i) {
        const DropRow* row = PickWeightedEntry(rows, random_);
        if (!row)
            continue;
        if (category == kFriendSpellCategory) {
            const std::int32_t partner = CardPartner(row->Kind);
            // A card whose partner is absent is dropped without a new draw, so the floor then has
            // fewer drops.
            if (partner >= 0 && (partyBits & (1u << partner)) == 0)
                continue;
        }
        IItemImpl* item = host_.CreateFromDropRow(*row);
        // The curse is rolled only for an item that found a cell, so a failed placement uses no
        // curse draw.
        if (item && PlaceItem(item, {-1, -1}, flags))
            RollEquipmentCurse(item);
    }
    // Kept items for this floor come after the drawn ones, and no curse is rolled for them.
    if (category == DungeonDescription::Items && population_)
        for (IItemImpl* kept : population_->TakeKeptItems(host_.FloorIndex()))
            PlaceItem(kept, {-1, -1}, flags);
    return true;
}

// Kinds come from the landform rows, and a failed draw or placement is not repeated.
bool CDungeonMap::PlaceLandforms()
{
    if (!description_)
        return true;
    const auto& rows = description_->FloorDrops[DungeonDescription::Landforms];
    const std::int32_t n = description_->GetDropCount(DungeonDescription::Landforms, random_);
    for (std::int32_t i = 0; i < n; ++i)
        if (const DropRow* row = PickWeightedEntry(rows, random_))
            PlaceLandform(row->Kind, {-1, -1}, 0);
    return true;
}

// Adds at most one enemy per call, out of the player's sight, once the interval has passed and the
// floor is below its maximum.
void CDungeonMap::UpdateEnemyPop(std::int32_t turn)
{
    if (!description_)
        return;
    const FloorDesc& floor = description_->Floor;
    // After a spawn on turn 40 with an interval of 30, the next one is possible from turn 70.
    if (turn - LastSpawnTurn < floor.EnemyPopInterval)
        return;
    if (CountEnemies() >= floor.MaxEnemyCount || floor.Enemies.empty())
        return;
    // Up to eight tries cover a draw without a row and a spawn that failed; an enemy that was
    // placed ends the loop either way.
    for (std::int32_t attempt = 0; attempt < 8; ++attempt) {
        const std::int32_t index = PickEnemyRow(floor.Enemies, random_);
        if (index < 0)
            continue;
        const FloorEnemyRow& row = floor.Enemies[static_cast<std::size_t>(index)];
        IGameObj* enemy = SpawnEnemyAt(row.ActorType, row.Rank, row.Level, {-1, -1});
        if (!enemy)
            continue;
        if (IsOffScreen(enemy, enemy->position)) {
            LastSpawnTurn = turn;
            return;
        }
        // An enemy that landed on screen is hidden and retired. LastSpawnTurn stays as it was, so
        // the next call may try again without waiting for a new interval.
        enemy->SetVisible(false);
        RetireObject(enemy);
        return;
    }
}

// The enemy is first spawned anywhere, because the search near the point needs the object for its
// entry rules, and is then moved. Without a point it stays where it spawned.
void CDungeonMap::SummonUnzan(const GridPoint* point)
{
    if (!description_ || CountEnemies() >= description_->Floor.MaxEnemyCount)
        return;
    IGameObj* unzan = SpawnEnemyAt(kUnzan, 1, 0, {-1, -1});
    if (!unzan || !point)
        return;
    GridPoint near;
    if (FindRandomPositionNear(near, unzan, 3, *point, false)) {
        PutObject(near.x, near.y, unzan);
        return;
    }
    // No cell within three steps of the point was free, so the enemy is taken off the map before
    // it is retired and does not remain at its random cell.
    RemoveObject(unzan);
    host_.Retire(unzan);
}

void CDungeonMap::PlacePartnerNear(IGameObj* partner, GridPoint at)
{
    PutObject(at.x, at.y, partner);
    partner->ClearFlags(kGameObjOffMap);
    partner->SetVisible(true);
    RevealAround(at, nullptr, partner);
}

IGameObj* CDungeonMap::AddPartnerOfType(std::int32_t actorType)
{
    if (PartnerCount >= static_cast<std::int32_t>(kMaxPartners) || !Leader)
        return nullptr;
    // The random cell is only a first stop; the partner is moved to within two steps of the leader
    // below. The leader's own cell is ruled out, as its actor slot is taken.
    IGameObj* partner = SpawnActor(actorType, kFriend, 1, 1, {-1, -1}, 0);
    if (!partner)
        return nullptr;
    GridPoint at;
    if (!FindRandomPositionNear(at, partner, 2, Leader->cell, false))
        return nullptr;
    PlacePartnerNear(partner, at);
    // The partner is listed only once it stands near the leader. PartySlots is not rewritten here,
    // which lets PlaceParty call this while it walks those slots.
    Partners[static_cast<std::size_t>(PartnerCount++)] = partner;
    return partner;
}

std::int32_t CDungeonMap::FindPartyIndex(std::int32_t friendType) const
{
    for (std::int32_t i = 0; i < PartnerCount; ++i)
        if (FriendTypeOf(host_.ActorType(Partners[static_cast<std::size_t>(i)])) == friendType)
            return i;
    return -1;
}

// Rewrites every slot from the partner list, with -1 for unused places. It has to run after
// Partners and PartnerCount are both final.
void CDungeonMap::WritePartySlots()
{
    GameProgressData& progress = host_.Progress();
    for (std::size_t slot = 0; slot < GameProgressData::kPartySlots; ++slot) {
        const IGameObj* partner = static_cast<std::int32_t>(slot) < PartnerCount ? Partners[slot] : nullptr;
        progress.PartySlots[slot] = static_cast<std::int16_t>(partner ? FriendTypeOf(host_.ActorType(partner)) : -1);
    }
}

// Drops a partner from the party and from the floor. Friendship and amulet are read from the
// actor, so both are saved before RetireObject.
void CDungeonMap::RemovePartnerOfType(std::int32_t friendType)
{
    const std::int32_t index = FindPartyIndex(friendType);
    if (index < 0)
        return;
    IGameObj* partner = Partners[static_cast<std::size_t>(index)];
    // Later partners move down one place, which keeps their order and leaves no gap; the freed
    // last entry is cleared.
    for (std::int32_t i = index; i + 1 < PartnerCount; ++i)
        Partners[static_cast<std::size_t>(i)] = Partners[static_cast<std::size_t>(i + 1)];
    Partners[static_cast<std::size_t>(--PartnerCount)] = nullptr;
    if (population_)
        host_.Progress().Friendship[friendType] = static_cast<std::int16_t>(population_->Friendship(partner));
    WritePartySlots();
    if (population_)
        population_->KeepPartnerAmulet(partner);
    RetireObject(partner);
}

// Takes in an actor already on the floor, which stays where it stands. A full party or a null
// actor changes nothing.
void CDungeonMap::AddPartner(IGameObj* actor)
{
    if (!actor || PartnerCount >= static_cast<std::int32_t>(kMaxPartners))
        return;
    const std::int32_t friendType = FriendTypeOf(host_.ActorType(actor));
    if (population_)
        population_->SetActorCategory(actor, kFriend);
    if (friendType >= 0) {
        const std::int32_t stored = host_.Progress().Friendship[friendType];
        // The stored friendship is held between 0 and the actor's maximum: with a maximum of 100,
        // a stored 120 becomes 100 and -5 becomes 0.
        host_.SetFriendship(actor, std::min(host_.FriendshipMaximum(actor), std::max(0, stored)));
    }
    if (population_)
        population_->ReturnPartnerAmulet(actor);
    Partners[static_cast<std::size_t>(PartnerCount++)] = actor;
    WritePartySlots();
}

// Unlike RemovePartnerOfType, this leaves the actor on the floor as a non-player character. The
// slots are rewritten even when the actor was not in the party.
void CDungeonMap::RemovePartner(IGameObj* actor)
{
    // The search ends at PartnerCount, so the cleared entries behind it are never matched.
    const auto end = Partners.begin() + PartnerCount;
    const auto found = std::find(Partners.begin(), end, actor);
    if (actor && found != end) {
        const std::int32_t friendType = FriendTypeOf(host_.ActorType(actor));
        // Friendship is stored only for a known friend type, as -1 cannot index the array. The
        // amulet is kept before the category changes.
        if (population_) {
            if (friendType >= 0)
                host_.Progress().Friendship[friendType] = static_cast<std::int16_t>(population_->Friendship(actor));
            population_->KeepPartnerAmulet(actor);
            population_->SetActorCategory(actor, kNonPlayer);
        }
        std::copy(found + 1, end, found);
        Partners[static_cast<std::size_t>(--PartnerCount)] = nullptr;
    }
    WritePartySlots();
}

// Gathers living partners within two steps of the leader, so the leader must already be placed.
// Fallen ones are taken off the map but stay in Partners and keep their slot.
void CDungeonMap::RePlaceParty()
{
    if (!Leader)
        return;
    for (std::int32_t i = 0; i < PartnerCount; ++i) {
        IGameObj* partner = Partners[static_cast<std::size_t>(i)];
        // Without a population host the health cannot be read, and the partner counts as alive.
        const bool alive = population_ ? population_->ActorHp(partner) > 0 : true;
        if (alive) {
            GridPoint at;
            if (!FindRandomPositionNear(at, partner, 2, Leader->cell, false))
                continue;
            PlacePartnerNear(partner, at);
            host_.UpdateRoom(partner);
            host_.OnPlaced(partner);
            continue;
        }
        // The slot is found through partner->cell, so it is emptied before that becomes -1,-1.
        // previousCell is likewise saved first.
        VacateCell(partner);
        partner->previousCell = partner->cell;
        partner->SetFlags(kGameObjOffMap);
        partner->cell = {-1, -1};
        partner->SetVisible(false);
        partner->alpha = 255;
    }
}
