#pragma once
// The game's scenes by number: 1 title, 2 dungeon, 4 result, 5 movie test, 6 pocketbook. The
// application frame knows its own kinds; the program registers the game's at start-up.

#include "app/IKavraSceneFactory.h"

#include <functional>
#include <map>

class IGameServices;

class CSceneFactory : public Kavra::SceneController::IKavraSceneFactory {
public:
    enum SceneNumber : std::int32_t { kTitle = 1, kDungeon = 2, kResult = 4, kMovieTest = 5, kPocketbook = 6 };
    /// Makes a scene of one kind for the running game.
    using Maker = std::function<std::shared_ptr<Kavra::SceneController::KaSceneBase>(IGameServices& services)>;

    /// Knows the application frame's own kinds: the title, the result and the movie test,
    /// each made on the services given here.
    explicit CSceneFactory(IGameServices& services);

    /// Adds the kind of that number, or replaces the one registered before.
    void Register(std::int32_t sceneNumber, Maker maker);
    /// A new scene, or empty for a number no kind is registered for (3 included).
    std::shared_ptr<Kavra::SceneController::KaSceneBase> Create(std::int32_t sceneNumber) override;

private:
    IGameServices& services_;
    std::map<std::int32_t, Maker> makers_;
};
