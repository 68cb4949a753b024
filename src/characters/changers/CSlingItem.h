#pragma once
// Kyouko's sling: the item under her flies in an arc to the target and then, by what it is and
// by chance, hurts it, takes effect on it as a thrown item, springs as a trap on it, is
// collected as power, drops at its feet, lands in one of the player's containers or forces
// itself into his equipment. Shop goods she slings are billed to the party.

#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/attacks/CAttackMethod.h"

#include <cstdint>

class CItem;
class IItemImpl;

class CSlingItem : public CAttackMethod {
public:
    static constexpr std::int32_t kTypeId = 58; // "掃き掃除"
    static constexpr std::int32_t kHeavyAbility = 52;
    /// The player carries at most this many items.
    static constexpr std::int32_t kCarryLimit = 20;

    explicit CSlingItem(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Decides the sling: the item, whether it is too heavy, whether it hits, where it goes.
    /// False when the sling cannot happen.
    bool Execute() override;
    void Present() override;

    /// Whether Kyouko may sling the item: never stairs, warp traps or traps the player cannot
    /// see; shop goods only from Rank03 on.
    static bool CanSling(const IItemImpl* item, const CActor& kyouko);

    /// The slung item goes into the player's equipment (carried, equipped, named); with no
    /// room in his bag it drops at his feet instead.
    void EquipSlungItem(IItemImpl* item);
    /// The player collects the power; any other target loses it.
    void CollectSlungPower(IGameObj* floorItem);
    /// The item drops at the target's cell.
    void DropAt(IItemImpl* item);

    /// The decisions of the last Execute.
    std::int32_t itemId = -1; ///< the slung floor object's id
    DamageResult result;
    DamageRequest request;
    IItemImpl* container = nullptr;
    IItemImpl* discard = nullptr;
    std::uint8_t throwHit = 0;
    std::uint8_t equip = 0;
    std::uint8_t heavy = 0;

private:
    void ChooseDestination(CActor& player, IItemImpl& item);
    void BillShop(IItemImpl& item);
    void Land(IItemImpl& item, CItem& floorItem, float u);
    void DamageLanding(IItemImpl& item, CItem& floorItem, float u);
};
