#pragma once
// A relaxation spot (kind 11): the player stepping on it with a partner beside it refreshes the
// whole party (HP, strength, bad conditions, satiety or friendship) and the spot is used up.
// After 200 turn ends it may fade at any turn end.

#include "dungeon/landforms/ILandformImpl.h"

#include <cstdint>

class CRelaxationSpotImpl : public ILandformImpl {
public:
    using ILandformImpl::ILandformImpl;
    void Setup() override;
    /// Turns (4 bytes).
    void Save(Serializer& out) const override;
    void Load(Deserializer& in) override;
    bool OnEnter(CCommandController& commands, IGameObj* arriving) override;
    bool OnTurn(CCommandController& commands, CLandform* self) override;
    bool LetsItemsLie() const override { return false; }

    /// Restores the actor at once.
    static void Refresh(CActor& actor);

private:
    std::int32_t turns_ = 0;
};
