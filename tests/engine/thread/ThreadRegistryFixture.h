#pragma once
// Gives each test a fresh thread registry: the thread running the test is its main thread,
// and the registry is ended and destroyed afterwards, as the engine manager would.

#include "engine/system/singleton.h"
#include "engine/thread/KaThreadManager.h"

#include <gtest/gtest.h>

class ThreadRegistryTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Kavra::Thread::endMainThread();
        Kavra::System::singleton<Kavra::Thread::KaThreadManager>::DestroyInstance();
    }
};
