#pragma once
// A blacksmith (kind 14, metal 15): the first item dropped or thrown in is handed back, a weapon
// or shield forged one to three points better (the metal one three more).

#include "dungeon/landforms/ILandformImpl.h"

#include <cstdint>

class IItemImpl;

class CBlacksmithImpl : public ILandformImpl {
public:
    using ILandformImpl::ILandformImpl;
    void Setup() override;
    bool OnEnter(CCommandController& commands, IGameObj* arriving) override;
    bool LetsItemsLie() const override { return used_ != 0; }
    bool LetsWalkersPass() const override { return false; }
    bool AcceptsThrownItems() const override { return true; }
    bool LetsSlidersPass() const override { return false; }

    /// Improves a weapon's or shield's correction now; other items stay as they are.
    void Forge(IItemImpl* item);

private:
    std::uint8_t used_ = 0;
};
