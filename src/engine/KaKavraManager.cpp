#include "engine/KaKavraManager.h"

#include "engine/system/KaEngineRecord.h"
#include "engine/thread/KaThreadManager.h"
#include "platform/PathOperations.h"

#include <string>

namespace Kavra {

namespace {

std::string CurrentDirectory()
{
    std::string directory = platform::CurrentDirectory();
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
