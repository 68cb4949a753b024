#pragma once
// A weather basket (kinds 16 to 21): holds one item from the dungeon's basket table for its
// kind; the player opens it with the action button (the four rare kinds only with their
// partner in the party) and the item comes out.

#include "dungeon/landforms/ILandformImpl.h"

#include <cstdint>

class IItemImpl;

class CBasketImpl : public ILandformImpl {
public:
    using ILandformImpl::ILandformImpl;
    /// Destroys an item still inside.
    ~CBasketImpl() override;
    /// Draw size, and the item from the basket rows of the current floor (held aside).
    void Setup() override;
    /// The item's serial, or -1 without item.
    void Save(Serializer& out) const override;
    /// Lets the set-up item go, then takes the registered item of the saved serial.
    void Load(Deserializer& in) override;
    bool OnInteract(CCommandController& commands, CActor* actor) override;
    bool LetsItemsLie() const override { return opened_ != 0; }
    bool CanOpen() const override;
    bool LetsSlidersPass() const override { return false; }

    IItemImpl* GetItem() const { return item_; }

private:
    void DestroyItem();

    IItemImpl* item_ = nullptr;
    std::uint8_t opened_ = 0;
};
