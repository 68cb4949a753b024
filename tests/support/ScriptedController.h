#pragma once
// An actor controller whose answers to the turn loop come from the test: the player's input,
// the act-or-move decision, the move and the action are hooks (none: the actor waits for
// input, moves, posts nothing), and experience and level changes are recorded. Install it
// for every actor with Install; Of finds an actor's.

#include "game/actors/CActor.h"
#include "game/actors/IActorController.h"
#include "game/objects/GameObjMessage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ScriptedController : public IActorController {
public:
    explicit ScriptedController(CActor& actor) : actor_(actor) {}

    /// Every actor made from now on gets a scripted controller; Uninstall removes the factory.
    static void Install()
    {
        CActor::SetControllerFactory([](std::int32_t, CActor& actor) -> std::unique_ptr<IActorController> {
            return std::make_unique<ScriptedController>(actor);
        });
    }
    static void Uninstall() { CActor::SetControllerFactory(nullptr); }
    static ScriptedController& Of(CActor& actor) { return *static_cast<ScriptedController*>(actor.GetController()); }

    void Attach() override {}
    std::int32_t HandleMessage(const GameObjMessage& message) override
    {
        messages.push_back(message);
        return 1;
    }
    void Update(float) override {}
    void DrawBehind(Kavra::Graphics::IKavraSpriteDraw&, const FloatPoint&, std::int32_t) override {}
    void DrawFront(Kavra::Graphics::IKavraSpriteDraw&, const FloatPoint&, std::int32_t) override {}
    void BeginAction(IActorImpl*) override { ++actionsBegun; }
    void Upkeep() override {}
    void EndAction(IActorImpl*) override { ++actionsEnded; }
    void EnterRoom(IActorImpl*, std::int32_t, std::int32_t) override {}
    void LeaveRoom(IActorImpl*, std::int32_t) override {}
    void OnFloorChanged() override {}

    bool HandleInput(IActorImpl*, float) override
    {
        ++inputsAsked;
        return input && input(actor_);
    }
    std::int32_t DecideAttack(IActorImpl*) override { return decide ? decide(actor_) : 0; }
    void Move(IActorImpl*) override
    {
        if (move)
            move(actor_);
    }
    bool Attack(IActorImpl*) override { return attack && attack(actor_); }
    std::int32_t GainExperience(std::int32_t amount) override
    {
        gained.push_back(amount);
        return 0;
    }
    void ChangeLevelBy(std::int32_t delta) override { levelChanges.push_back(delta); }

    std::function<bool(CActor&)> input;
    std::function<std::int32_t(CActor&)> decide;
    std::function<void(CActor&)> move;
    std::function<bool(CActor&)> attack;

    std::int32_t inputsAsked = 0, actionsBegun = 0, actionsEnded = 0;
    std::vector<std::int32_t> gained;
    std::vector<std::int32_t> levelChanges;
    std::vector<GameObjMessage> messages;

private:
    CActor& actor_;
};
