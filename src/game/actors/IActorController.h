#pragma once
// The strategy that runs an actor's turns, chosen by its category (leader, partner, other
// character, enemy). The actor calls it at these moments; the kinds are made by a factory
// the controllers install (CActor::SetControllerFactory).

#include "game/objects/FloatPoint.h"

#include <cstdint>

class CActor;
class IActorImpl;
struct GameObjMessage;

namespace Kavra::Graphics {
class IKavraSpriteDraw;
}

class IActorController {
public:
    virtual ~IActorController() = default;
    /// Takes over the actor it was made for.
    virtual void Attach() = 0;
    /// Answers a message to the actor; non-zero when handled.
    virtual std::int32_t HandleMessage(const GameObjMessage& message) = 0;
    virtual void Update(float seconds) = 0;
    /// Draws behind and in front of the actor's frame (the held weapon and shield).
    virtual void DrawBehind(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at, std::int32_t frame) = 0;
    virtual void DrawFront(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at, std::int32_t frame) = 0;
    virtual void BeginAction(IActorImpl* behaviour) = 0;
    virtual void Upkeep() = 0;
    virtual void EndAction(IActorImpl* behaviour) = 0;
    virtual void EnterRoom(IActorImpl* behaviour, std::int32_t room, std::int32_t previousRoom) = 0;
    virtual void LeaveRoom(IActorImpl* behaviour, std::int32_t room) = 0;
    virtual void OnFloorChanged() = 0;

    // The turn loop's questions. The bases answer as an actor that never acts.
    /// The player's phase: true once an action has been posted; false keeps waiting.
    virtual bool HandleInput(IActorImpl* /*behaviour*/, float /*seconds*/) { return false; }
    /// 1 when the actor acts (attacks) this turn, 0 when it moves.
    virtual std::int32_t DecideAttack(IActorImpl* /*behaviour*/) { return 0; }
    /// Posts the actor's move.
    virtual void Move(IActorImpl* /*behaviour*/) {}
    /// Posts the actor's action; true when it acted.
    virtual bool Attack(IActorImpl* /*behaviour*/) { return false; }
    /// Adds experience (party members); the level the new total gives, 0 for others.
    virtual std::int32_t GainExperience(std::int32_t /*amount*/) { return 0; }
    /// Changes the level (or rank) by delta and logs the change.
    virtual void ChangeLevelBy(std::int32_t /*delta*/) {}
};
