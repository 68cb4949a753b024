// The process entry: the application frame with the game's scene kinds.

#include "app/GameRun.h"
#include "game/GameSceneKinds.h"

int main()
{
    GameRunOptions options;
    options.sceneKinds = RegisterGameSceneKinds;
    return RunGame(options);
}
