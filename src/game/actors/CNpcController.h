#pragma once
// The controller of the characters who are neither party nor enemy. Only shopkeepers and
// guards act on their own; any other stays where it is until a condition moves it.

#include "game/actors/IActorController.h"

class CNpcController : public IActorController {
public:
    explicit CNpcController(CActor& owner) : IActorController(owner) {}

    std::int32_t GetCategory() const override;
    /// As the enemy's, but a confused one attacks beside its target on a quarter of rolls
    /// without the corner check, Silence does not count, and only guards ask their behaviour
    /// (the others answer 1 and then do nothing).
    std::int32_t DecideAttack(IActorImpl& behaviour) override;
    /// Condition steps as the enemy's; otherwise guards move by their behaviour, others stay.
    void Move(IActorImpl& behaviour) override;
    /// The behaviour's attack, for guards alone.
    void Attack(IActorImpl& behaviour) override;
    void Attach() override {}
    void EnterRoom(IActorImpl* behaviour, std::int32_t room, std::int32_t previousRoom) override
    {
        FollowRoomExits(behaviour, room, previousRoom);
    }
    void LeaveRoom(IActorImpl* behaviour, std::int32_t room) override { (void)room, ForgetRoomExits(behaviour); }

private:
    bool IsGuard() const;
};
