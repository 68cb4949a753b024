#include "engine/thread/HandleHolder.h"

#include "platform/InstanceLock.h"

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
    second.Close();
    unlink((platform::InstanceLock::Directory() + "/" + name + ".lock").c_str());
}

TEST(CreateNamedMutex, UnnamedMutexesNeverCollide)
{
    HandleHolder a;
    HandleHolder b;
    EXPECT_EQ(CreateNamedMutex(a.Slot(), false, nullptr), 1);
    EXPECT_EQ(CreateNamedMutex(b.Slot(), false, ""), 1);
}

TEST(CreateNamedMutex, ASeparatorInTheNameStaysInsideTheLockFolder)
{
    const std::string name = "../kavra-test-" + std::to_string(getpid());
    HandleHolder holder;
    ASSERT_EQ(CreateNamedMutex(holder.Slot(), true, name.c_str()), 1);
    const std::string expected =
        platform::InstanceLock::Directory() + "/.._kavra-test-" + std::to_string(getpid()) + ".lock";
    EXPECT_EQ(access(expected.c_str(), F_OK), 0);
    holder.Close();
    unlink(expected.c_str());
}
