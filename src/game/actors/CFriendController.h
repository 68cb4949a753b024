#pragma once
// The controller of a partner following the leader. The partner's tactic (follow, fight
// back, run away, wait) turns into strikes at adjacent targets and steps; the controller also
// regenerates its hit points, revives it on request, brings a fallen partner back on the next
// floor, and draws the weapon a few partners hold.

#include "game/actors/IActorController.h"

#include <cstdint>

/// The partners' tactics (the status's tactic byte).
enum ePartnerTactic : std::int32_t { kTacticFollow = 0, kTacticFightBack = 1, kTacticRunAway = 2, kTacticWait = 3 };

/// The weapon a partner kind holds (weapon type and row), or type -1 for none.
struct PartnerWeapon {
    std::int32_t type = -1;
    std::int32_t row = 0;
};
PartnerWeapon PartnerWeaponOf(std::int32_t actorType);

class CFriendController : public IActorController {
public:
    explicit CFriendController(CActor& owner) : IActorController(owner) {}
    /// Lets the held weapon's picture go.
    ~CFriendController() override;

    std::int32_t GetCategory() const override;
    /// Friendship reaches 200 at most; the held weapon's picture is taken.
    void Attach() override;
    /// The held weapon while the partner strikes.
    void DrawBehind(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at, std::int32_t frame) override;
    void DrawFront(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at, std::int32_t frame) override;
    /// 1 to strike this turn; a target out of reach holds the partner where it stands.
    std::int32_t DecideAttack(IActorImpl& behaviour) override;
    /// The step the tactic (or a condition) asks for; nothing while held.
    void Move(IActorImpl& behaviour) override;
    /// Strikes the target when the chosen method reaches it.
    void Attack(IActorImpl& behaviour) override;
    void EnterRoom(IActorImpl* behaviour, std::int32_t room, std::int32_t previousRoom) override
    {
        FollowRoomExits(behaviour, room, previousRoom);
    }
    void LeaveRoom(IActorImpl* behaviour, std::int32_t room) override { (void)room, ForgetRoomExits(behaviour); }
    /// A partner fallen on the last floor comes back with 30 % of its hit points.
    void OnFloorChanged() override;
    /// 2 revives the partner beside the leader; true when handled.
    std::int32_t HandleMessage(const GameObjMessage& message) override;
    /// Regains hit points after each of its actions (at most 1.8 per action).
    void Upkeep() override;
    std::int32_t GainExperience(std::int32_t amount) override { return GainPartyExperience(amount); }
    void SetLevel(std::int32_t level) override;
    /// With the fight-back tactic and Artfulness or Valiant on the amulet: the weakest (or
    /// strongest) target, adjacent ones first; else null.
    const TargetCandidate* SelectSupportTarget() override;

    /// 1 when the tactic wants the partner to stay (and strike), 0 to move.
    std::int32_t TacticWantsToStay(IActorImpl& behaviour, std::int32_t tactic) const;
    /// A step toward the leader when in sight, else toward the remembered goals; queued.
    void FollowStep(IActorImpl& behaviour);
    bool Holding() const { return hold_ != 0; }
    float RegenAccumulator() const { return regenAccumulator_; }

private:
    void DrawHeld(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at, std::int32_t layer,
                  std::int32_t frame);

    float regenAccumulator_ = 0;
    std::uint8_t hold_ = 0;
    bool holdsSheet_ = false;
};
