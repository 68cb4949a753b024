// The process entry.

#include "app/GameRun.h"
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
    return RunGame();
}
