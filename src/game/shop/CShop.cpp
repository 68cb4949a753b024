/*
 * Keeps the party's account with the floor's shop and turns the floor hostile when the leader is
 * outside with a bill open. Sums are built in 64 bits and clamped before they are stored through
 * the account's pointers. Debts charged by items arrive through one shared sink, which leads to
 * AddDebt and from there to CheckThief. Keepers belong to the floor; the shop lists raw pointers
 * and hangs a callback on each so that a departing one leaves the list. Bind the room before
 * adding keepers, since binding empties the list and the posts are worked out from the room.
 */
#include "game/shop/CShop.h"

#include "characters/plain/Guard.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "app/SoundManager.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CRoom.h"
#include "dungeon/map/IFloorMapHost.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/CActionManager.h"
#include "game/turnactions/CCutInAction.h"
#include "game/turnactions/CJudgementAction.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorItemHost.h"
#include "items/CInventory.h"
#include "items/kinds/COtherImpl.h"
#include "items/IItemImpl.h"

#include <algorithm>

namespace {

// Direction offsets, clockwise from north.
constexpr GridPoint kSteps[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

CActor* LeaderOf(const CDungeonMap& map) { return dynamic_cast<CActor*>(map.Leader); }

// A keeper is known by its actor's behaviour, not by its type number; a null or other object gives
// null.
Guard* KeeperOf(IGameObj* object)
{
    auto* actor = dynamic_cast<CActor*>(object);
    return actor ? dynamic_cast<Guard*>(actor->GetBehaviour()) : nullptr;
}

bool IsKeeperType(std::int32_t type) { return type == CShop::kGuardType || type == CShop::kShopkeeperType; }

// The shop the items' debts go to.
CShop* debtTaker = nullptr;

// Takes 64 bits so that the sum of two stored values cannot overflow before it is cut: 999,999,990
// + 20 gives 999,999,999, and a negative result gives 0.
std::int32_t ShopClamped(std::int64_t value) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, kMoneyCap)); }

} // namespace

// Walks the room's rectangle, both edges included, and skips missing cells, empty cells and
// objects that hold no item.
template <class F> void CShop::ForEachRoomItem(F&& visit) const
{
    const CRoom* room = map_.GetRoom(room_);
    if (!room || !account_.itemOf)
        return;
    for (std::int32_t y = room->Y0; y <= room->Y1; ++y)
        for (std::int32_t x = room->X0; x <= room->X1; ++x) {
            const CCell* cell = map_.GetCell(x, y);
            IGameObj* object = cell ? cell->Occupant(kGameObjItem) : nullptr;
            if (IItemImpl* item = object ? account_.itemOf(object) : nullptr)
                visit(*item);
        }
}

// Unpaid goods lying on the floor do not count. With a debt of 300, a carried unpaid item at 500
// and another on the floor at 200, the bill is 800.
std::int32_t CShop::UnpaidTotal() const
{
    std::int64_t total = account_.shopDebt ? *account_.shopDebt : 0;
    if (account_.registeredItems)
        for (const IItemImpl* item : account_.registeredItems())
            if (item && item->IsUnpaid() && account_.isCarried && account_.isCarried(item))
                total += item->GetBuyPrice();
    return static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
}

// Uses the same test and price as Sell, so the value quoted is the one Sell adds to the purse,
// short of the purse's cap.
std::int32_t CShop::GetGoodsValue() const
{
    std::int64_t sum = 0;
    if (HasShop())
        ForEachRoomItem([&sum](IItemImpl& item) {
            if (item.IsSellable())
                sum += item.GetSellPrice();
        });
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
}

bool CShop::Pay(CActor* leader)
{
    const std::int32_t bill = UnpaidTotal();
    if (bill < 1)
        return true;
    // These tests come before the first change, so a refusal leaves purse, debt and items as they
    // were. A purse equal to the bill is enough and ends at 0.
    if (!account_.purse || *account_.purse < bill || !leader)
        return false;
    *account_.purse = ShopClamped(static_cast<std::int64_t>(*account_.purse) - bill);
    if (account_.shopDebt)
        *account_.shopDebt = 0;
    for (IItemImpl* item : InventoryOf(*leader).Items())
        item->ClearUnpaid();
    // Runs last, so the keepers choose their posts by the settled bill.
    UpdateKeeperPosts();
    return true;
}

void CShop::Sell()
{
    if (!HasShop())
        return;
    std::int64_t sum = 0;
    ForEachRoomItem([&sum](IItemImpl& item) {
        if (item.IsSellable()) {
            sum += item.GetSellPrice();
            // The item stays where it lies; the unpaid mark puts it on the bill if it is picked up
            // again.
            item.SetUnpaid();
        }
    });
    if (account_.purse)
        *account_.purse = ShopClamped(static_cast<std::int64_t>(*account_.purse) + sum);
    UpdateKeeperPosts();
}

void CShop::AddDebt(std::int32_t amount)
{
    if (!HasShop() || amount == 0 || !account_.shopDebt)
        return;
    *account_.shopDebt = ShopClamped(static_cast<std::int64_t>(*account_.shopDebt) + amount);
    // The debt is stored first because the check reads it through UnpaidTotal. Without a leader no
    // alarm is raised and the keepers just choose their posts anew.
    CheckThief(LeaderOf(map_));
}

CShop::CShop(CDungeonMap& map, ShopAccount account, ShopAlarm alarm)
    : map_(map), account_(std::move(account)), alarm_(alarm)
{
    debtTaker = this;
    SetShopDebtSink([this](std::int32_t amount) { AddDebt(amount); });
}

CShop::~CShop()
{
    ReleaseKeepers();
    // If a newer shop was built before this one is destroyed, the sink is already the newer one's
    // and must stay.
    if (debtTaker == this) {
        debtTaker = nullptr;
        SetShopDebtSink({});
    }
}

// The callbacks hold a pointer to this shop, so they are cleared before the list forgets which
// keepers carry them.
void CShop::ReleaseKeepers()
{
    for (Guard* keeper : keepers_)
        keeper->onGone = nullptr;
    keepers_.clear();
}

void CShop::Adopt(Guard& keeper)
{
    keeper.onGone = [this](Guard& gone) { RemoveKeeper(&gone); };
    keepers_.push_back(&keeper);
}

void CShop::RemoveKeeper(Guard* keeper)
{
    // A keeper that is not listed is ignored, so a repeated call does nothing. Erasing keeps the
    // order of the rest, which RepositionKeepers relies on for its indices.
    const auto found = std::find(keepers_.begin(), keepers_.end(), keeper);
    if (found == keepers_.end())
        return;
    keepers_.erase(found);
    keeper->onGone = nullptr;
}

void CShop::BindRoom(std::int32_t roomIndex)
{
    room_ = roomIndex;
    ReleaseKeepers();
}

// Replaces the whole list rather than adding to it, so the floor's own enemy kinds are gone and
// the guard's row is the one left.
void CShop::ReplaceEnemyRows(std::int32_t level)
{
    if (DungeonDescription* description = map_.GetDescription())
        description->Floor.Enemies = {FloorEnemyRow{kGuardType, 1, level, -1, -1, 4, 100, -1}};
}

void CShop::Rebind(std::int32_t roomIndex)
{
    BindRoom(roomIndex);
    // On a thief's floor the keepers are not gathered again, and the list stays empty.
    if (alarm_.dungeonFlags && (*alarm_.dungeonFlags & kThiefFlag)) {
        ReplaceEnemyRows(0);
        return;
    }
    for (IGameObj* object : map_.Host().Actors()) {
        auto* actor = dynamic_cast<CActor*>(object);
        Guard* keeper = KeeperOf(object);
        if (!actor || !keeper || !IsKeeperType(actor->status.type) || !keeper->HasPost())
            continue;
        keeper->ResolveTarget();
        Adopt(*keeper);
    }
}

void CShop::UpdateKeeperPosts()
{
    for (Guard* keeper : keepers_)
        keeper->UpdatePost();
}

// The posts must be set before the keeper chooses between them, and it turns once the choice is
// made. Without a room the three points are the cell itself.
void CShop::PostKeeper(Guard& keeper, GridPoint cell, std::int32_t index)
{
    const CRoom* room = map_.GetRoom(room_);
    const KeeperPosts posts = room ? ComputeKeeperPosts(map_, *room, cell, index) : KeeperPosts{cell, cell, cell};
    keeper.SetPosts(posts.home, posts.post, posts.alternate);
    keeper.UpdatePost();
    keeper.FaceWatch();
}

void CShop::AddKeeper(std::int32_t index, GridPoint cell)
{
    const CRoom* room = map_.GetRoom(room_);
    if (!room)
        return;
    const KeeperPosts posts = ComputeKeeperPosts(map_, *room, cell, index);
    const std::int32_t kind = index == 0 ? kShopkeeperType : kGuardType;
    // Tries the post, then the alternate, and at last leaves the place to the map with {-1, -1}.
    IGameObj* actor = map_.SpawnActor(kind, kActorNonPlayer, 1, 0, posts.post, 0);
    if (!actor)
        actor = map_.SpawnActor(kind, kActorNonPlayer, 1, 0, posts.alternate, 0);
    if (!actor) {
        actor = map_.SpawnActor(kind, kActorNonPlayer, 1, 0, {-1, -1}, 0);
        if (!actor)
            return;
        // Wherever it landed, it walks in from the nearest free cell to its post.
        for (std::int32_t radius = 1; radius <= kKeeperSearchRadius; ++radius) {
            GridPoint near;
            // The radius grows from 1, so the first hit comes from the smallest one that has a
            // cell to offer. If none up to 59 does, the actor stays where it landed.
            if (map_.FindRandomPositionNear(near, actor, radius, posts.post, false)) {
                map_.PutObject(near.x, near.y, actor);
                break;
            }
        }
    }
    Guard* keeper = KeeperOf(actor);
    if (!keeper)
        return;
    PostKeeper(*keeper, cell, index);
    Adopt(*keeper);
}

// The index is the place in the list, not the one given to AddKeeper: once the first keeper is
// removed, the second is posted as index 0. Unlike BindRoom, this keeps the list.
void CShop::RepositionKeepers(std::int32_t roomIndex, GridPoint cell)
{
    room_ = roomIndex;
    for (std::size_t i = 0; i < keepers_.size(); ++i)
        PostKeeper(*keepers_[i], cell, static_cast<std::int32_t>(i));
}

void CShop::TurnIntoGuard(CActor& enemy)
{
    // Rank and level are set ahead of the change of kind, which loads the status by the level. An
    // enemy with 3 ranks gets rank 1, one with a single rank gets 0.
    enemy.status.rank = static_cast<std::uint8_t>(GuardRank(enemy.statusDef.rankCount));
    enemy.status.level = 1;
    // A forced change of kind destroys what it carries, drops the old kind's rows, reloads the
    // status at the level, ends the conditions, builds the attacks, takes the guard's sheet and
    // voices, gives a new enemy's items and restarts the motion.
    enemy.SetActorType(kGuardType, true);
    enemy.ResetForFloor(0, 0, 0);
    // An enemy that floated or swam over water is now a guard, which cannot stand there.
    enemy.LeaveGroundItCannotStandOn();
}

// An entrance lies outside the room's bounds, and the side it is on gives the inward direction:
// with X0 = 5 and an entrance at (4, 7), home is (5, 7) and the posts are (5, 6) and (5, 8). For
// other cells the home is the cell itself and the posts are opposite neighbours: index 0 gives
// north and south, index 1 north-east and south-west.
KeeperPosts CShop::ComputeKeeperPosts(const CDungeonMap& map, const CRoom& room, GridPoint cell, std::int32_t index)
{
    KeeperPosts posts{cell, cell, cell};
    const CCell* at = map.GetCell(cell.x, cell.y);
    if (at && at->Type == eCellType::Entrance) {
        // The home is the room cell just inside the entrance; the posts flank it.
        if (cell.x < room.X0)
            return {{cell.x + 1, cell.y}, {cell.x + 1, cell.y - 1}, {cell.x + 1, cell.y + 1}};
        if (cell.x > room.X1)
            return {{cell.x - 1, cell.y}, {cell.x - 1, cell.y + 1}, {cell.x - 1, cell.y - 1}};
        if (cell.y < room.Y0)
            return {{cell.x, cell.y + 1}, {cell.x + 1, cell.y + 1}, {cell.x - 1, cell.y + 1}};
        if (cell.y > room.Y1)
            return {{cell.x, cell.y - 1}, {cell.x - 1, cell.y - 1}, {cell.x + 1, cell.y - 1}};
        return posts;
    }
    auto neighbour = [&](std::int32_t direction) {
        // The remainder of a negative number is negative in C++, hence the added 8: direction -4
        // becomes 4, south.
        const GridPoint step = kSteps[((direction % 8) + 8) % 8];
        const GridPoint next{cell.x + step.x, cell.y + step.y};
        return map.GetCell(next.x, next.y) ? next : cell;
    };
    posts.post = neighbour(index);
    posts.alternate = neighbour(index - 4);
    return posts;
}

bool CShop::CheckThief(CActor* leader)
{
    if (!HasShop())
        return false;
    // The flag makes the alarm a single event: later checks stop here and summon no further
    // guards.
    if (alarm_.dungeonFlags && (*alarm_.dungeonFlags & kThiefFlag))
        return true;
    const CRoom* standing = leader ? map_.GetRoom(map_.GetRoomIndexAt(leader->cell.x, leader->cell.y)) : nullptr;
    // Being in a room of the shop kind is enough to hold the alarm back, while a cell that belongs
    // to no room counts as outside.
    if (UnpaidTotal() == 0 || !leader || (standing && standing->Kind == eRoomType::Shop)) {
        UpdateKeeperPosts();
        return false;
    }

    if (alarm_.dungeonFlags)
        *alarm_.dungeonFlags = static_cast<std::uint8_t>(*alarm_.dungeonFlags | kThiefFlag);
    // Loops over a copy, because a keeper dropping out through its callback would erase from
    // keepers_ in the middle of the loop.
    for (Guard* keeper : std::vector<Guard*>(keepers_))
        keeper->BecomeHostile(nullptr);
    // Runs before the new guards are spawned, so it meets just the enemies that were already
    // there.
    for (IGameObj* object : map_.Host().Actors()) {
        auto* actor = dynamic_cast<CActor*>(object);
        if (actor && actor->status.category == kActorEnemy && !IsKeeperType(actor->status.type))
            TurnIntoGuard(*actor);
    }
    if (alarm_.random) {
        const std::int32_t guards = alarm_.random->NextIntRange(6, 10);
        for (std::int32_t i = 0; i < guards && !(alarm_.barredEnemyType && *alarm_.barredEnemyType == kGuardType); ++i) {
            // The number drawn counts attempts. With 8 drawn and 2 of them landing in view, 6
            // stay.
            IGameObj* guard = map_.SpawnActor(kGuardType, kActorEnemy, 1, 1, {-1, -1}, 0);
            // One the player would see appear out of nowhere leaves at once, its cell with it.
            if (guard && map_.IsTileVisible(guard, guard->cell)) {
                guard->SetVisible(false);
                map_.RetireObject(guard);
            }
        }
    }
    ReplaceEnemyRows(1);
    if (alarm_.musicOverride)
        *alarm_.musicOverride = kAlarmMusic;
    if (alarm_.sound)
        alarm_.sound->PlayBGM(kAlarmMusic, 0);
    if (alarm_.actions) {
        // The action draws its voice itself; the flag only asks for one.
        alarm_.actions->PushAction(new CCutInAction(alarm_.cutIns, kAlarmCutIn, 0, alarm_.sound, alarm_.random));
        // The leader cannot be null here, as the test before the alarm has returned for that case.
        if (InventoryOf(*leader).HasJudgment())
            alarm_.actions->PushAction(new CJudgementAction(leader, alarm_.sound));
    }
    return true;
}
