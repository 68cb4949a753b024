/*
 * Ties the factory's dungeon kind to a function that makes a new CDungeonScene, held by a shared
 * pointer, from the services it is given.
 */
#include "dungeon/run/GameSceneKinds.h"

#include "app/CSceneFactory.h"
#include "dungeon/run/CDungeonScene.h"

void RegisterGameSceneKinds(CSceneFactory& factory)
{
    factory.Register(CSceneFactory::kDungeon,
                     [](IGameServices& services) { return std::make_shared<CDungeonScene>(services); });
}
