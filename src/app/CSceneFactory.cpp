#include "app/CSceneFactory.h"

#include "app/CDungeonScene.h"
#include "app/CMovieTestScene.h"
#include "app/CResultScene.h"

std::shared_ptr<Kavra::SceneController::KaSceneBase> CSceneFactory::Create(std::int32_t sceneNumber)
{
    switch (sceneNumber) {
    case kTitle:
        // Until the title scene exists the quiet result scene stands in for it, so the
        // frame loop runs and the window shows the (empty) first scene.
        return std::make_shared<CResultScene>();
    case kDungeon:
        return std::make_shared<CDungeonScene>();
    case kResult:
        return std::make_shared<CResultScene>();
    case kMovieTest:
        return std::make_shared<CMovieTestScene>();
    default:
        // The pocketbook joins with its scene.
        return nullptr;
    }
}
