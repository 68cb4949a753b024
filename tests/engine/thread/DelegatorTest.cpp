/*
 * Checks deferred calls: a target, a function and its arguments are bound into an object that
 * makes the call when run. The targets record what reached them, so the tests can tell copied
 * arguments, virtual dispatch and skipped null calls apart.
 */
#include "engine/thread/Delegator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct Record {
    int values[4];
    std::string name;
};

struct Base {
    virtual ~Base() = default;
    virtual void Touch(int n) { last = n; }
    int last = 0;
};

struct Derived : Base {
    // The factor of ten tells this override from the base version: 7 gives 70 here and 7 there.
    void Touch(int n) override { last = n * 10; }
    // Parameters of different widths show that each argument keeps its own type: 1 + 20 + 300 + 4
    // = 325.
    int Sum(int a, long b, short c, char d) { return sum = a + int(b) + c + d; }
    void Keep(const Record& r) { kept = r; }
    void Nothing() { ++nothings; }
    int sum = 0;
    int nothings = 0;
    Record kept{};
};

int freeCalls = 0;
void FreeFunction(Derived* target, int n)
{
    ++freeCalls;
    target->last = n;
}

} // namespace

TEST(RunnableMethod, CallsTheMemberWithCopiesTakenWhenMade)
{
    Derived target;
    Record record{{1, 2, 3, 4}, "copied"};
    // The caller owns the returned object, hence the unique_ptr.
    std::unique_ptr<Delegator> keep(NewRunnableMethod(&target, &Derived::Keep, record));
    std::unique_ptr<Delegator> sum(
        NewRunnableMethod(&target, &Derived::Sum, 1, 20L, short(300), char(4)));
    std::unique_ptr<Delegator> nothing(NewRunnableMethod(&target, &Derived::Nothing));
    record.name = "changed later";

    keep->Run();
    sum->Run();
    nothing->Run();
    // Running does not use the object up; a second run calls the member again.
    nothing->Run();
    EXPECT_EQ(target.kept.name, "copied");
    EXPECT_EQ(target.kept.values[3], 4);
    EXPECT_EQ(target.sum, 325);
    EXPECT_EQ(target.nothings, 2);
}

TEST(RunnableMethod, APointerToAVirtualMemberIsCalledVirtually)
{
    Derived target;
    std::unique_ptr<Delegator> touch(NewRunnableMethod(&target, &Base::Touch, 7));
    touch->Run();
    EXPECT_EQ(target.last, 70);
}

TEST(RunnableMethod, NullTargetsRunNothing)
{
    // The counter is global, so it is reset before use.
    freeCalls = 0;
    std::unique_ptr<Delegator> method(
        NewRunnableMethod(static_cast<Derived*>(nullptr), &Derived::Nothing));
    // The cast supplies the parameter types, which a bare nullptr could not give to template
    // deduction.
    std::unique_ptr<Delegator> function(
        NewRunnableFunctoin(static_cast<void (*)(Derived*, int)>(nullptr), nullptr, 1));
    method->Run();
    function->Run();
    EXPECT_EQ(freeCalls, 0);

    Derived target;
    std::unique_ptr<Delegator> bound(NewRunnableFunctoin(&FreeFunction, &target, 5));
    bound->Run();
    EXPECT_EQ(freeCalls, 1);
    EXPECT_EQ(target.last, 5);
}
