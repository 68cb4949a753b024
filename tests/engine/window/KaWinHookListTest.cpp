/*
 * Tests a list that offers each message to its hooks in the order they were added and stops at the
 * first non-zero answer, which becomes the result. NamedHook logs its name when called, so the log
 * shows who ran and in what order, and its action can change the list in the middle of a dispatch.
 */
#include "engine/window/KaWinHookList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Kavra::Window::IKavraWinHook;
using Kavra::Window::KaWindowHandle;
using Kavra::Window::KaWinHookList;

namespace {

// A hook that writes its name into the log and runs an optional action.
class NamedHook : public IKavraWinHook {
public:
    NamedHook(std::vector<std::string>& log, std::string name, std::int32_t answer = 0)
        : log_(log), name_(std::move(name)), answer_(answer)
    {
    }
    std::int32_t OnMessage(KaWindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) override
    {
        log_.push_back(name_);
        if (action)
            action();
        return answer_;
    }
    // Empty unless a test sets it. It runs after the name is logged, so a hook that removes itself
    // still leaves its trace.
    std::function<void()> action;

private:
    std::vector<std::string>& log_;
    std::string name_;
    std::int32_t answer_;
};

TEST(KaWinHookList, HooksRunInOrderUntilOneConsumes)
{
    std::vector<std::string> log;
    KaWinHookList list;
    NamedHook first(log, "first"), consumer(log, "consumer", 5), last(log, "last");
    list.AddHook(&first);
    list.AddHook(&consumer);
    list.AddHook(&last);
    EXPECT_EQ(list.DispatchWindowMessage(nullptr, 0x400, 0, 0), 5);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "consumer"}));

    list.RemoveHook(&consumer);
    log.clear();
    // With the consumer gone every answer is 0, and so is the result. Dialog messages go through
    // the same hooks as window messages.
    EXPECT_EQ(list.DispatchDialogMessage(nullptr, 0x400, 0, 0), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "last"}));
}

TEST(KaWinHookList, RemoveTakesEveryEntryOfTheHook)
{
    std::vector<std::string> log;
    KaWinHookList list;
    NamedHook twice(log, "twice"), once(log, "once");
    list.AddHook(&twice);
    list.AddHook(&once);
    list.AddHook(&twice);
    EXPECT_EQ(list.GetCount(), 3);
    // One call takes out both entries of this hook: 3 - 2 = 1.
    list.RemoveHook(&twice);
    EXPECT_EQ(list.GetCount(), 1);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(KaWinHookList, AHookMayChangeTheListWhileItRuns)
{
    std::vector<std::string> log;
    KaWinHookList list;
    NamedHook leaving(log, "leaving"), removed(log, "removed"), added(log, "added");
    leaving.action = [&] {
        list.RemoveHook(&leaving);
        list.RemoveHook(&removed); // a later hook that left is not called
        list.AddHook(&added);
    };
    list.AddHook(&leaving);
    list.AddHook(&removed);
    // Only the first hook runs: the second has left before its turn, and the one added during the
    // dispatch has to wait for the next message.
    list.DispatchWindowMessage(nullptr, 0x400, 0, 0);
    EXPECT_EQ(log, std::vector<std::string>{"leaving"});

    log.clear();
    list.DispatchWindowMessage(nullptr, 0x400, 0, 0);
    EXPECT_EQ(log, std::vector<std::string>{"added"});
}

} // namespace
