/*
 * Checks that the section counts nested entries per owner and reports imbalance by throwing, both
 * on one Leave too many and on destruction while entered. The scoped lock is tested for giving
 * back every entry made through it.
 */
#include "engine/thread/KaCriticalSection.h"

#include "engine/system/KaException.h"

#include <gtest/gtest.h>

#include <thread>

using Kavra::Exception::KaRuntimeException;
using Kavra::Thread::KaCriticalLock;
using Kavra::Thread::KaCriticalSection;

TEST(KaCriticalSection, LeavingMoreOftenThanEnteredThrows)
{
    KaCriticalSection section;
    for (int i = 0; i < 3; ++i)
        section.Enter();
    for (int i = 0; i < 3; ++i)
        section.Leave();
    try {
        section.Leave();
        FAIL() << "a fourth Leave must throw";
    } catch (const KaRuntimeException& e) {
        EXPECT_EQ(e.GetText(), "KaCriticalSectionをEnterしていないのにLeaveしている.");
    }
    EXPECT_FALSE(section.IsOwnedByCurrentThread());
}

TEST(KaCriticalSection, OwnershipIsPerThread)
{
    KaCriticalSection section;
    section.Enter();
    EXPECT_TRUE(section.IsOwnedByCurrentThread());
    // Both flags start true, so a false result can only come from the other thread.
    bool ownedElsewhere = true;
    bool enteredElsewhere = true;
    std::thread other([&] {
        ownedElsewhere = section.IsOwnedByCurrentThread();
        enteredElsewhere = section.TryEnter();
    });
    // The section stays entered until the other thread is done, and the join makes its results
    // safe to read.
    other.join();
    EXPECT_FALSE(ownedElsewhere);
    EXPECT_FALSE(enteredElsewhere);
    section.Leave();
    EXPECT_FALSE(section.IsOwnedByCurrentThread());
}

TEST(KaCriticalLock, LeavesAsOftenAsItEntered)
{
    KaCriticalSection section;
    {
        KaCriticalLock lock(section);
        // The constructor entered once and this is the second entry, so the destructor has to
        // leave twice.
        lock.Enter();
        EXPECT_EQ(lock.Count(), 2);
    }
    EXPECT_FALSE(section.IsOwnedByCurrentThread());
    EXPECT_THROW(section.Leave(), KaRuntimeException);
}

TEST(KaCriticalSection, DestroyingAnEnteredSectionThrows)
{
    // Created with new so that the destructor runs inside the try block. It can only be caught
    // because that destructor is allowed to throw; under the default noexcept the program would
    // terminate.
    auto* section = new KaCriticalSection;
    section->Enter();
    section->Leave();
    section->Enter();
    try {
        delete section;
        FAIL() << "destroying an entered section must throw";
    } catch (const KaRuntimeException& e) {
        EXPECT_EQ(e.GetText(), "KaCriticalSectionをEnterした回数だけLeaveしないまま終了している.");
    }
}
