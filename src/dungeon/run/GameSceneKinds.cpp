#include "dungeon/run/GameSceneKinds.h"

#include "app/CSceneFactory.h"
#include "dungeon/run/CDungeonScene.h"
#include "game/CPocketbookScene.h"

void RegisterGameSceneKinds(CSceneFactory& factory)
{
    factory.Register(CSceneFactory::kDungeon,
                     [](IGameServices& services) { return std::make_shared<CDungeonScene>(services); });
    factory.Register(CSceneFactory::kPocketbook,
                     [](IGameServices& services) { return std::make_shared<CPocketbookScene>(services); });
}
