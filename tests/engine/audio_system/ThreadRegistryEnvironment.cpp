// Sources run engine threads: end the thread registry at the end of the program, as the
// engine manager does at process exit.

#include "engine/system/singleton.h"
#include "engine/thread/KaThreadManager.h"

#include <gtest/gtest.h>

namespace {

class ThreadRegistryEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        Kavra::Thread::endMainThread();
        Kavra::System::singleton<Kavra::Thread::KaThreadManager>::DestroyInstance();
    }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new ThreadRegistryEnvironment);

} // namespace
