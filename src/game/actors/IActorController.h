#pragma once
// The strategy that runs an actor's turns, chosen by its category (leader, partner, other
// character, enemy): it answers the turn loop's questions (attack now or move, let the player
// decide) with actions on the action queue, and owns the category's upkeep, experience and
// level rules. The actor's behaviour supplies the kind's intelligence; the controller decides
// when it is used and when a condition overrides it.

#include "game/objects/FloatPoint.h"

#include <cstdint>
#include <memory>

class CActor;
class CCell;
class IGameObj;
class CDungeonMap;
class IActorImpl;
struct GameObjMessage;
struct TargetCandidate;

namespace Kavra::Graphics {
class IKavraSpriteDraw;
}
namespace Kavra::InputSystem {
class KaVirtualKey;
}

class IActorController {
public:
    /// A controller of the actor on the actor's current floor map.
    explicit IActorController(CActor& owner);
    virtual ~IActorController() = default;
    IActorController(const IActorController&) = delete;
    IActorController& operator=(const IActorController&) = delete;

    /// The eActorCategory the controller runs.
    virtual std::int32_t GetCategory() const = 0;
    /// Takes over the actor it was made for.
    virtual void Attach() = 0;
    /// Every frame; nothing.
    virtual void Update(float seconds) { (void)seconds; }
    /// Draws behind and in front of the actor's frame (the held weapon and shield); nothing.
    virtual void DrawBehind(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at, std::int32_t frame)
    {
        (void)drawer, (void)at, (void)frame;
    }
    virtual void DrawFront(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at, std::int32_t frame)
    {
        (void)drawer, (void)at, (void)frame;
    }
    /// The actor's action begins and ends; nothing.
    virtual void BeginAction(IActorImpl* behaviour) { (void)behaviour; }
    virtual void EndAction(IActorImpl* behaviour) { (void)behaviour; }
    /// The player's phase: true once an action is queued; false.
    virtual bool HandleInput(Kavra::InputSystem::KaVirtualKey& keys, float seconds)
    {
        (void)keys, (void)seconds;
        return false;
    }
    /// 1 when the actor attacks this turn, 0 when it moves.
    virtual std::int32_t DecideAttack(IActorImpl& behaviour) = 0;
    /// Queues this turn's move, or nothing when the actor stays.
    virtual void Move(IActorImpl& behaviour) = 0;
    /// Queues this turn's attack.
    virtual void Attack(IActorImpl& behaviour) = 0;
    /// The actor entered a room (from room `previousRoom`, -1 for a corridor), or left one.
    virtual void EnterRoom(IActorImpl* behaviour, std::int32_t room, std::int32_t previousRoom)
    {
        (void)behaviour, (void)room, (void)previousRoom;
    }
    virtual void LeaveRoom(IActorImpl* behaviour, std::int32_t room) { (void)behaviour, (void)room; }
    /// A new floor; nothing.
    virtual void OnFloorChanged() {}
    /// Answers a message (0 stop dashing, 1 caution, 2 revive); non-zero when handled. 0.
    virtual std::int32_t HandleMessage(const GameObjMessage& message) { (void)message; return 0; }
    /// The category's upkeep at the end of the actor's action; nothing.
    virtual void Upkeep() {}
    /// Adds experience; the level it gives (0 where levels do not come from experience).
    virtual std::int32_t GainExperience(std::int32_t amount) { (void)amount; return 0; }
    /// Sets the level or the rank; nothing.
    virtual void SetLevel(std::int32_t level) { (void)level; }
    virtual void SetRank(std::int32_t rank) { (void)rank; }
    /// Whether the actor dashes, and whether the dash key was let go; false.
    virtual bool IsDashing() const { return false; }
    virtual bool IsDashKeyReleased() const { return false; }
    /// Satiety was just restored by a hit (food and the like); nothing.
    virtual void OnSatietyGained() {}
    /// A target the controller prefers over the behaviour's choice, or null.
    virtual const TargetCandidate* SelectSupportTarget() { return nullptr; }

    /// Raises or lowers the level (the rank for actors ranked instead) by delta and logs it;
    /// nothing for 0 or a boss-class enemy.
    void ChangeLevelBy(std::int32_t delta);

    CActor& Owner() const { return owner_; }
    CDungeonMap* Map() const { return map_; }

protected:
    /// The party's experience rule: the total grows (0 .. 9,999,999) and the table gives the level.
    std::int32_t GainPartyExperience(std::int32_t amount);
    /// The room rule of every controller but the player's own: entering takes the room's exits
    /// and heads for one; leaving forgets them.
    void FollowRoomExits(IActorImpl* behaviour, std::int32_t room, std::int32_t previousRoom);
    void ForgetRoomExits(IActorImpl* behaviour);
    /// A roll of 1..100 on the game's generator.
    std::int32_t RollPercent() const;
    /// The current turn of the run (0 without a turn loop).
    std::int32_t TurnNumber() const;
    /// The first steps of every decision: this turn's attack, the targets and goals, the
    /// enterable neighbours.
    void PrepareDecision(IActorImpl& behaviour);
    /// The chosen target's object, or null.
    static IGameObj* TargetObject(const IActorImpl& behaviour);
    /// Whether the chosen target stands at squared distance 1 or 2.
    static bool TargetBeside(const IActorImpl& behaviour);
    /// Whether the way from the actor's cell to its target's is clear of wall corners.
    bool ClearLineToTarget(const IActorImpl& behaviour) const;
    /// The walk an actor out of its own mind takes: blind, a random step; confused or a
    /// scapegoat, its goal on a roll above 70 and a random step otherwise; `headlong`, its goal.
    /// Then the step is queued, or the behaviour moves by itself when none was found.
    void StrayMove(IActorImpl& behaviour, bool headlong);
    /// Queues the walk into the cell; false without one.
    bool PostStep(IActorImpl& behaviour, const CCell* cell);

private:
    CActor& owner_;
    CDungeonMap* map_;
};

/// A new controller for the category (0 Player, 1 Friend, 2 NonPlayer, 3 Enemy); null for
/// any other.
std::unique_ptr<IActorController> CreateActorController(std::int32_t category, CActor& actor);
