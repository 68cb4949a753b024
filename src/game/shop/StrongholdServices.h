#pragma once
// The services of the stronghold's non-player menu, one per service id (the character's row
// in the menu table). A service is offered while its global flag (87 + id) is set; running
// it clears the flag, a refusal keeps it.

#include <cstdint>
#include <string>

class CActionManager;
class CActor;
class CShop;
class DungeonDescription;
class GameProgressData;
class IForgeable;
class IMessageWindow;
class IShopDialog;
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
    };

    explicit StrongholdServices(Context context) : context_(context) {}

    /// Whether the service is offered: its flag, or for the counter, anything to sell, owe or repay.
    bool IsAvailable(std::int32_t id) const;
    /// Runs a service that needs no chosen item (0, 2, 4, 6, 7, 8, 10, 13) for the player at
    /// the character (the talk and the counter need both); false for a refusal or a service that
    /// needs an item.
    bool Run(std::int32_t id, CActor* player, CActor* character);
    /// The forge on a chosen weapon or shield: +1 (81 %), +2 (15 %) or +3 (4 %); refused with
    /// the character's voice (-1: none) at the limit.
    bool RunForge(IForgeable& item, std::int32_t characterVoice);

private:
    void ClearFlag(std::int32_t id);
    bool Refuse(const std::string& text, std::int32_t voice);

    Context context_;
};
