#pragma once
// Each test runs inside a live engine whose main thread is the test's thread; the
// engine and its thread registry end with the test.

#include "engine/KaKavraManager.h"
#include "engine/system/singleton.h"
#include "engine/thread/KaThreadManager.h"

#include <gtest/gtest.h>

#include <optional>

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine_.emplace(); }
    void TearDown() override
    {
        engine_.reset();
        Kavra::System::singleton<Kavra::Thread::KaThreadManager>::DestroyInstance();
    }

private:
    std::optional<Kavra::KaKavraManager> engine_;
};
