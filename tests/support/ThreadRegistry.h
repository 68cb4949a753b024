#pragma once
// Ending the engine's thread registry in tests, as the engine manager does at process exit:
// per test (ThreadRegistryTest) or once at the end of the program (ThreadRegistryEnvironment,
// for programs whose tests leave engine threads registered, such as sound sources).

#include "engine/system/singleton.h"
#include "engine/thread/KaThreadManager.h"

#include <gtest/gtest.h>

namespace Kavra::Testing {

/// Unregisters the main thread and destroys the registry.
inline void EndThreadRegistry()
{
    Kavra::Thread::endMainThread();
    Kavra::System::singleton<Kavra::Thread::KaThreadManager>::DestroyInstance();
}

class ThreadRegistryEnvironment : public ::testing::Environment {
public:
    void TearDown() override { EndThreadRegistry(); }
};

} // namespace Kavra::Testing
