#include "engine/system/KaKavraManager.h"

#include "engine/system/KaEngineRecord.h"
#include "engine/thread/KaThreadManager.h"

#include <string>

#include <climits>
#include <unistd.h>

namespace Kavra {

namespace {

std::string CurrentDirectory()
{
    char buffer[PATH_MAX];
    if (!getcwd(buffer, sizeof buffer))
        return std::string();
    std::string directory(buffer);
    // The root keeps its one separator; every other directory is stored without one.
    if (directory.size() > 1 && directory.back() == '/')
        directory.pop_back();
    return directory;
}

} // namespace

KaKavraManager::KaKavraManager()
{
    System::SetEngineAlive(true);
    System::SetBaseDirectory(CurrentDirectory());
}

KaKavraManager::~KaKavraManager()
{
    Thread::WaitForAllThreads();
    Thread::endMainThread();
    System::SetEngineAlive(false);
}

} // namespace Kavra
