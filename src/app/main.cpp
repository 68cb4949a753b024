// The process entry.

#include "app/GameRun.h"

int main()
{
    return RunGame();
}
