#pragma once
// An actor controller whose answers to the turn loop come from the test: the player's input,
// the act-or-move decision, the move and the action are hooks (none: the actor waits for
// input, moves, posts nothing), and experience, levels, ranks and messages are recorded.
// Install it for every actor made from then on (or for the party alone, the others keeping
// their own controllers); Of finds an actor's.

#include "game/actors/CActor.h"
#include "game/actors/IActorController.h"
#include "game/objects/GameObjMessage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ScriptedController : public IActorController {
public:
    explicit ScriptedController(CActor& actor) : IActorController(actor), actor_(actor) {}

    /// Every actor made from now on gets a scripted controller; with partyOnly the leader and
    /// partners do, and every other actor its category's own. Uninstall restores the factory.
    static void Install(bool partyOnly = false)
    {
        if (partyOnly)
            CActor::SetControllerFactory([](std::int32_t category, CActor& actor) -> std::unique_ptr<IActorController> {
                if (category == kActorPlayer || category == kActorFriend)
                    return std::make_unique<ScriptedController>(actor);
                return CreateActorController(category, actor);
            });
        else
            CActor::SetControllerFactory([](std::int32_t, CActor& actor) -> std::unique_ptr<IActorController> {
                return std::make_unique<ScriptedController>(actor);
            });
    }
    static void Uninstall() { CActor::SetControllerFactory(nullptr); }
    /// The actor's scripted controller, or null when it has another.
    static ScriptedController* Find(CActor& actor) { return dynamic_cast<ScriptedController*>(actor.GetController()); }
    static ScriptedController& Of(CActor& actor) { return *Find(actor); }

    std::int32_t GetCategory() const override { return actor_.status.category; }
    void Attach() override {}
    std::int32_t HandleMessage(const GameObjMessage& message) override
    {
        messages.push_back(message);
        return 1;
    }
    void BeginAction(IActorImpl*) override { ++actionsBegun; }
    void EndAction(IActorImpl*) override { ++actionsEnded; }

    bool HandleInput(Kavra::InputSystem::KaVirtualKey&, float) override
    {
        ++inputsAsked;
        return input && input(actor_);
    }
    std::int32_t DecideAttack(IActorImpl&) override { return decide ? decide(actor_) : 0; }
    void Move(IActorImpl&) override
    {
        if (move)
            move(actor_);
    }
    void Attack(IActorImpl&) override
    {
        if (attack)
            attack(actor_);
    }
    std::int32_t GainExperience(std::int32_t amount) override
    {
        gained.push_back(amount);
        return 0;
    }
    void SetLevel(std::int32_t level) override { levelsSet.push_back(level); }
    void SetRank(std::int32_t rank) override { ranksSet.push_back(rank); }

    std::function<bool(CActor&)> input;
    std::function<std::int32_t(CActor&)> decide;
    std::function<void(CActor&)> move;
    std::function<void(CActor&)> attack;

    std::int32_t inputsAsked = 0, actionsBegun = 0, actionsEnded = 0;
    std::vector<std::int32_t> gained;
    /// The levels and ranks the level changes set.
    std::vector<std::int32_t> levelsSet;
    std::vector<std::int32_t> ranksSet;
    std::vector<GameObjMessage> messages;

private:
    CActor& actor_;
};
