/*
 * Checks named mutexes through their return codes: 1 when created, 0 when the slot already holds
 * one, -1 when another holder has the name. The lock's path is also examined, to see that it
 * exists only while the mutex is held.
 */
#include "engine/thread/HandleHolder.h"

#include "platform/InstanceLock.h"

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

TEST(CreateNamedMutex, ASecondMutexOfOneNameFails)
{
    // The process id keeps test runs in parallel from competing for one name.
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
    EXPECT_NE(access(platform::InstanceLock::PathFor(name).c_str(), F_OK), 0) << "nothing is left behind";
}

TEST(CreateNamedMutex, UnnamedMutexesNeverCollide)
{
    HandleHolder a;
    HandleHolder b;
    // A null name and an empty one both mean unnamed.
    EXPECT_EQ(CreateNamedMutex(a.Slot(), false, nullptr), 1);
    EXPECT_EQ(CreateNamedMutex(b.Slot(), false, ""), 1);
}

TEST(CreateNamedMutex, ASeparatorInTheNameStaysInsideTheLockFolder)
{
    const std::string name = "../kavra-test-" + std::to_string(getpid());
    HandleHolder holder;
    ASSERT_EQ(CreateNamedMutex(holder.Slot(), true, name.c_str()), 1);
    const std::string path = platform::InstanceLock::PathFor(name);
    const std::string folder = path.substr(0, path.rfind('/'));
    // The slash of the name has become an underscore, so it cannot lead out of the folder. A match
    // at position 0 is a prefix test, which allows a suffix after the name.
    EXPECT_EQ(path.substr(folder.size()).rfind("/.._kavra-test-" + std::to_string(getpid()), 0), 0u) << path;
    EXPECT_EQ(access(path.c_str(), F_OK), 0);
    holder.Close();
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}
