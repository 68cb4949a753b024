#pragma once
// The game's scenes by number: 1 title, 2 dungeon, 4 result, 5 movie test, 6 pocketbook.

#include "app/IKavraSceneFactory.h"

class CSceneFactory : public Kavra::SceneController::IKavraSceneFactory {
public:
    enum SceneNumber : std::int32_t { kTitle = 1, kDungeon = 2, kResult = 4, kMovieTest = 5, kPocketbook = 6 };

    /// A new scene, or empty for a number the game has no scene for (3 included).
    std::shared_ptr<Kavra::SceneController::KaSceneBase> Create(std::int32_t sceneNumber) override;
};
