#include "app/CSceneFactory.h"

#include "app/CDungeonScene.h"
#include "app/CMovieTestScene.h"
#include "app/CResultScene.h"
#include "app/CTitleScene.h"
#include "app/GameTitleSceneHost.h"

std::shared_ptr<Kavra::SceneController::KaSceneBase> CSceneFactory::Create(std::int32_t sceneNumber)
{
    switch (sceneNumber) {
    case kTitle:
        return std::make_shared<CTitleScene>(GameTitleSceneHost::Instance());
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
