#pragma once
// An actor puts on a weapon, shield or amulet, or takes off the one it wears. A cursed piece
// worn in that slot refuses; a frozen item refuses to be put on; a cursed one goes on and says so.

#include "game/actions/ActAction.h"

#include <cstdint>

class CActor;
class IItemImpl;

class CEquipAction : public ActAction {
public:
    static constexpr std::int32_t kTypeId = 14;

    CEquipAction(CActor* actor, IItemImpl* item);

    std::int32_t GetType() const override { return kTypeId; }
    /// Builds the refusal or the change (made when the list reaches it); always true.
    bool Prepare() override;

private:
    /// Takes off `current` (null: none) and, unless it is the chosen item, puts the item on.
    void Swap(IItemImpl* current);

    CActor* wearer_;
    IItemImpl* item_;
};
