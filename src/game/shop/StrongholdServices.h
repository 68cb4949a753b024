#pragma once
// The services of the stronghold's non-player menu, one per service id (the character's row
// in the menu table). A service is offered while its global flag (87 + id) is set; running
// it clears the flag (all but the prayer, which stays offered), a refusal keeps it.

#include <cstdint>
#include <string>

class CActionManager;
class CActor;
class CDungeonMap;
class CShop;
struct DungeonDescription;
class GameProgressData;
class IForgeable;
class IItemImpl;
class IMessageWindow;
class IShopDialog;
class StorageItemManager;
struct ActionMakers;
namespace Kavra::Random { class IKavraRandomGenerator; }

class StrongholdServices {
public:
    enum eService : std::int32_t {
        Snack = 0,
        Forge = 1,
        FeedSomething = 2,
        Tea = 3,
        Newspaper = 4,
        Unseal = 5,
        ShopCounter = 6,
        Trade = 7,
        Peach = 8,
        Prayer = 9,
        Records = 10,
        SplitSukima = 13,
    };
    static constexpr std::int32_t kFirstFlag = 87;

    struct Context {
        GameProgressData* progress = nullptr;
        Kavra::Random::IKavraRandomGenerator* random = nullptr;
        const DungeonDescription* description = nullptr;
        IMessageWindow* log = nullptr;
        IShopDialog* dialog = nullptr;
        ActionMakers* makers = nullptr;
        CActionManager* actions = nullptr;
        CShop* shop = nullptr;
        /// The global "bankruptcy" flag's value for the stronghold shop.
        const bool* bankruptcy = nullptr;
        /// The floor, whose party slots the tea serves.
        CDungeonMap* map = nullptr;
        /// Where unsealed items and their orbs go.
        StorageItemManager* storage = nullptr;
    };
    static constexpr std::int32_t kTeaFriendship = 50;
    static constexpr std::int32_t kFriendshipCeiling = 200;
    static constexpr std::int32_t kCurseFee = 100;
    static constexpr std::int32_t kBlessingFee = 500;

    explicit StrongholdServices(Context context) : context_(context) {}

    /// Whether the service is offered: its flag, or for the counter, anything to sell, owe or repay.
    bool IsAvailable(std::int32_t id) const;
    /// Runs a service that needs no chosen item (0, 2, 3, 4, 6, 7, 8, 10, 13) for the player at
    /// the character (the talk and the counter need both); false for a refusal or a service that
    /// needs an item.
    bool Run(std::int32_t id, CActor* player, CActor* character);
    /// The forge on a chosen weapon or shield: +1 (81 %), +2 (15 %) or +3 (4 %); refused with
    /// the character's voice (-1: none) at the limit.
    bool RunForge(IForgeable& item, std::int32_t characterVoice);
    /// Unseals a chosen item into storage: unequipped, each ability becomes an orb in storage
    /// (lost when storage has no room), and so for the items inside a container that lets
    /// things out. Refused for unpaid goods.
    bool RunUnseal(IItemImpl& item, std::int32_t characterVoice);
    /// Prays over a chosen weapon or shield: a cursed one loses its curse for 100, else one is
    /// blessed for 500 (refused with less); either may gain a level. Her service flag stays
    /// set. False, with nothing shown, for other items: the menu never offers them.
    bool RunPrayer(IItemImpl& item, std::int32_t characterVoice);

private:
    void ServeTea();
    /// Each ability of the item goes to storage as an orb; the item keeps none.
    void StripAbilities(IItemImpl& item);
    void ClearFlag(std::int32_t id);
    bool Refuse(const std::string& text, std::int32_t voice);

    Context context_;
};
