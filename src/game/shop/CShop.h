#pragma once
// The floor's shop: its room and keepers, the party's bill, paying, selling and the debt of
// goods that left the shop's reach. The purse and the shop debt live in the progress record;
// the shop reaches them through its account.

#include "game/objects/GridPoint.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

class CActionManager;
class CActor;
class Guard;
class CDungeonMap;
class ICutInPlayer;
class SoundManager;
namespace Kavra::Random { class IKavraRandomGenerator; }
class CRoom;
class IGameObj;
class IItemImpl;

/// Every stored sum stays at most this.
inline constexpr std::int32_t kMoneyCap = 999999999;

/// Where the shop's money and the items it prices come from.
struct ShopAccount {
    std::int32_t* purse = nullptr;
    std::int32_t* shopDebt = nullptr;
    /// The registered items (the bill counts the unpaid ones held in an inventory).
    std::function<const std::vector<IItemImpl*>&()> registeredItems;
    /// The item a floor item object holds, or null.
    std::function<IItemImpl*(IGameObj*)> itemOf;
    /// Whether the item is listed in an actor's inventory.
    std::function<bool(const IItemImpl*)> isCarried;
};

/// What the thief alarm changes and plays through.
struct ShopAlarm {
    /// The dungeon-state flag byte of the progress record; bit 1 marks the party a thief.
    std::uint8_t* dungeonFlags = nullptr;
    std::int16_t* musicOverride = nullptr;
    SoundManager* sound = nullptr;
    CActionManager* actions = nullptr;
    ICutInPlayer* cutIns = nullptr;
    Kavra::Random::IKavraRandomGenerator* random = nullptr;
    /// The run's barred enemy kind (-1 none), read when the alarm is raised; null: none.
    const std::int32_t* barredEnemyType = nullptr;
};

/// A keeper's home point (the room cell it watches from) and its two posts.
struct KeeperPosts {
    GridPoint home;
    GridPoint post;
    GridPoint alternate;
};

class CShop {
public:
    static constexpr std::uint8_t kThiefFlag = 0x02;
    static constexpr std::int32_t kGuardType = 10;
    static constexpr std::int32_t kAlarmMusic = 9;
    static constexpr std::int32_t kAlarmCutIn = 5;

    static constexpr std::int32_t kShopkeeperType = 48;
    static constexpr std::int32_t kKeeperSearchRadius = 59;

    /// The newest shop takes the debts the items charge (a candy used on unpaid goods).
    CShop(CDungeonMap& map, ShopAccount account, ShopAlarm alarm = {});
    /// Lets go of the keepers (they outlive the shop on the floor) and of the items' debts.
    ~CShop();
    CShop(const CShop&) = delete;
    CShop& operator=(const CShop&) = delete;

    /// The room becomes the shop room (-1: no shop); the keeper list is emptied.
    void BindRoom(std::int32_t roomIndex);
    /// After loading a floor: binds the room again and gathers the keepers standing on the
    /// floor; a thief's floor instead spawns only guards from now on.
    void Rebind(std::int32_t roomIndex);
    /// Creates the keeper for an entrance of the shop room, or for the stairs or warp trap
    /// inside it: the shopkeeper for index 0, a guard otherwise. Nothing when it cannot be
    /// placed anywhere.
    void AddKeeper(std::int32_t index, GridPoint cell);
    /// Binds the room and gives every keeper new posts around the cell (the floor became one room).
    void RepositionKeepers(std::int32_t roomIndex, GridPoint cell);
    /// Drops the keeper from the list (it changed kind or is gone).
    void RemoveKeeper(Guard* keeper);
    /// The keepers, in the order they were added or gathered.
    const std::vector<Guard*>& Keepers() const { return keepers_; }
    bool HasShop() const { return room_ >= 0; }
    std::int32_t RoomIndex() const { return room_; }

    /// The bill: the shop debt plus the buy prices of the unpaid items carried.
    std::int32_t UnpaidTotal() const;
    /// The sell value of the sellable items lying in the shop room; 0 without a shop.
    std::int32_t GetGoodsValue() const;
    /// Pays the bill from the purse: true when nothing is owed or it was paid; false (nothing
    /// changed) when the purse is short or there is no leader.
    bool Pay(CActor* leader);
    /// Sells the party's items lying in the shop room: they become shop goods and the purse
    /// gains their value (at most 999,999,999).
    void Sell();
    /// Adds to the shop debt (nothing without a shop or for 0), then checks for a thief.
    void AddDebt(std::int32_t amount);

    /// Raises the alarm when the leader has left the shop room owing money: the party becomes
    /// a thief, guards arrive (6-10, unless guards are barred), every later spawn is a guard,
    /// the alarm music and cut-in play and a leader carrying Judgment is judged. True when the
    /// party is (or already was) a thief.
    bool CheckThief(CActor* leader);
    /// The rank a converted enemy takes: min(1, ranks - 1), never below 0.
    static std::int32_t GuardRank(std::int32_t enemyRanks) { return std::max(0, std::min(1, enemyRanks - 1)); }

    /// The keeper posts for an entrance or a keeper cell (stairs, warp trap) of the room.
    static KeeperPosts ComputeKeeperPosts(const CDungeonMap& map, const CRoom& room, GridPoint cell,
                                          std::int32_t index);

private:
    template <class F> void ForEachRoomItem(F&& visit) const;
    void Adopt(Guard& keeper);
    void ReleaseKeepers();
    /// Every keeper chooses where to stand for the present bill.
    void UpdateKeeperPosts();
    /// Gives the keeper its posts around the cell, lets it choose one and turns it.
    void PostKeeper(Guard& keeper, GridPoint cell, std::int32_t index);
    void ReplaceEnemyRows(std::int32_t level);
    /// An enemy already on the floor becomes a level-1 guard.
    void TurnIntoGuard(CActor& enemy);

    CDungeonMap& map_;
    ShopAccount account_;
    ShopAlarm alarm_;
    std::int32_t room_ = -1;
    std::vector<Guard*> keepers_;
};
