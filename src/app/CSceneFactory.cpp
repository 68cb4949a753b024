/*
 * Maps scene numbers to maker functions and calls the matching one with the stored services, which
 * must outlive the factory.
 */
#include "app/CSceneFactory.h"

#include "app/CMovieTestScene.h"
#include "app/CResultScene.h"
#include "app/CTitleScene.h"
#include "app/GameTitleSceneHost.h"

namespace {

template <class Scene>
std::shared_ptr<Kavra::SceneController::KaSceneBase> MakeQuiet(IGameServices&)
{
    return std::make_shared<Scene>();
}

template <class Scene>
std::shared_ptr<Kavra::SceneController::KaSceneBase> MakeWithServices(IGameServices& services)
{
    return std::make_shared<Scene>(services);
}

} // namespace

CSceneFactory::CSceneFactory(IGameServices& services) : services_(services)
{
    // The dungeon is the game's kind, registered by the program; the pocketbook joins with
    // its scene.
    makers_ = {
        {kTitle, [](IGameServices& services) -> std::shared_ptr<Kavra::SceneController::KaSceneBase> {
             // The scene takes ownership of the host made for it.
             return std::make_shared<CTitleScene>(std::make_unique<GameTitleSceneHost>(services));
         }},
        {kResult, MakeQuiet<CResultScene>},
        {kMovieTest, MakeWithServices<CMovieTestScene>},
    };
}

void CSceneFactory::Register(std::int32_t sceneNumber, Maker maker)
{
    // Indexing the map overwrites an earlier maker, so a built-in kind can be replaced too.
    makers_[sceneNumber] = std::move(maker);
}

std::shared_ptr<Kavra::SceneController::KaSceneBase> CSceneFactory::Create(std::int32_t sceneNumber)
{
    // An unknown number and a number registered with an empty maker both give null; calling an
    // empty std::function would throw.
    const auto found = makers_.find(sceneNumber);
    return found == makers_.end() || !found->second ? nullptr : found->second(services_);
}
