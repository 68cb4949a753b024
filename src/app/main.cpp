// The process entry: the application frame with the game's scene kinds.

#include "app/GameRun.h"
#include "dungeon/run/GameSceneKinds.h"
#include "items/ItemLibrary.h"
#include "platform/PathOperations.h"

#include <clocale>
#include <cstdio>

int main()
{
    // Messages leave the program in the user's own language settings (the message box
    // needs them to draw Japanese); numbers are read and written the same everywhere.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    // The settings, the data file and the snapshots lie beside the program, whichever
    // folder it was started from.
    const std::string folder = platform::ProgramDirectory();
    if (!platform::ChangeDirectory(folder))
        std::fprintf(stderr, "Cannot change to the program's folder \"%s\"; looking for its files in the current one.\n",
                     folder.c_str());
    InstallItemLibrary();
    GameRunOptions options;
    options.sceneKinds = RegisterGameSceneKinds;
    return RunGame(options);
}
