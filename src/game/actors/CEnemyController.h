#pragma once
// The controller of enemies: the behaviour decides, except while a condition (Blind,
// Confusion, Scapegoat, Berserk, Silence) takes the actor's steps and blows over.

#include "game/actors/IActorController.h"

class CEnemyController : public IActorController {
public:
    explicit CEnemyController(CActor& owner) : IActorController(owner) {}

    std::int32_t GetCategory() const override;
    void Attach() override {}
    /// Chooses the attack, the targets and the neighbours; then a confused actor beside its
    /// target attacks on a quarter of rolls, a berserk or silenced one whenever beside it, any
    /// other when its behaviour can.
    std::int32_t DecideAttack(IActorImpl& behaviour) override;
    /// A blind actor stumbles, a confused one mostly; a berserk or silenced one heads for its
    /// goal; otherwise, or without a step, the behaviour moves.
    void Move(IActorImpl& behaviour) override;
    /// The behaviour's attack.
    void Attack(IActorImpl& behaviour) override;
    void EnterRoom(IActorImpl* behaviour, std::int32_t room, std::int32_t previousRoom) override
    {
        FollowRoomExits(behaviour, room, previousRoom);
    }
    void LeaveRoom(IActorImpl* behaviour, std::int32_t room) override { (void)room, ForgetRoomExits(behaviour); }
    /// Re-applies the status at the level (1..99).
    void SetLevel(std::int32_t level) override;
    /// Re-makes the actor at the rank (0 .. its ranks - 1), level 0.
    void SetRank(std::int32_t rank) override;
};
