#include "engine/thread/HandleHolder.h"

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

TEST(CreateNamedMutex, ASecondMutexOfOneNameFails)
{
    const std::string name = "kavra-test-" + std::to_string(getpid());
    HandleHolder first;
    HandleHolder second;
    EXPECT_EQ(CreateNamedMutex(first.Slot(), true, name.c_str()), 1);
    EXPECT_EQ(CreateNamedMutex(first.Slot(), true, name.c_str()), 0) << "the slot is taken";
    EXPECT_EQ(CreateNamedMutex(second.Slot(), true, name.c_str()), -1);
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(first.Close(), 1);
    EXPECT_EQ(first.Close(), 0);
    EXPECT_EQ(CreateNamedMutex(second.Slot(), true, name.c_str()), 1) << "free once closed";
}

TEST(CreateNamedMutex, UnnamedMutexesNeverCollide)
{
    HandleHolder a;
    HandleHolder b;
    EXPECT_EQ(CreateNamedMutex(a.Slot(), false, nullptr), 1);
    EXPECT_EQ(CreateNamedMutex(b.Slot(), false, ""), 1);
}
