#pragma once
// Gives each test a fresh thread registry: the thread running the test is its main thread,
// and the registry is ended and destroyed afterwards, as the engine manager would.

#include "support/ThreadRegistry.h"

class ThreadRegistryTest : public ::testing::Test {
protected:
    void TearDown() override { Kavra::Testing::EndThreadRegistry(); }
};
