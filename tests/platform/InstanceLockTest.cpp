/*
 * Exercises platform::InstanceLock on real lock files: where the file is placed, who gets the
 * lock, and how failures are told apart from a lock held elsewhere. Each test works in a temporary
 * folder of its own and points the environment there, so PathFor and Acquire leave the user's real
 * runtime folder alone. The last test uses forked processes to show that the lock ends with its
 * holder.
 */
#include "platform/InstanceLock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::InstanceLock;

// Sets an environment variable for one scope (null: unset) and puts back what was there.
class ScopedEnvironment {
public:
    // Keeps the name pointer, so the name must outlive the object; the tests pass literals. The
    // old value is copied, since the setenv below may invalidate what getenv returned.
    ScopedEnvironment(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            previous_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnvironment() { previous_ ? setenv(name_, previous_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

// Gives each test a fresh folder and removes it afterwards with whatever the test left in it.
class InstanceLockTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the six X characters, so it needs a string it may
        // modify.
        std::string pattern = (std::filesystem::temp_directory_path() / "kavra-lock-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The process id keeps parallel runs apart where the path falls back to the shared /tmp.
    const std::string name_ = "kavra-lock-test-" + std::to_string(::getpid());
    std::filesystem::path folder_;
};

TEST_F(InstanceLockTest, TheRuntimeFolderIsTheUsersOwnElseTheTemporaryNameCarriesTheUser)
{
    const std::string folder = folder_.string();
    {
        ScopedEnvironment runtime("XDG_RUNTIME_DIR", folder.c_str());
        EXPECT_EQ(InstanceLock::PathFor(name_), folder + "/" + name_ + ".lock");
    }
    ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", nullptr);
    ScopedEnvironment temporary("TMPDIR", folder.c_str());
    EXPECT_EQ(InstanceLock::PathFor(name_), folder + "/" + name_ + "-" + std::to_string(::getuid()) + ".lock");
    // Overrides TMPDIR a second time; the objects are destroyed in reverse order, so the outer
    // value and then the original come back. A folder that does not exist is passed over for /tmp.
    ScopedEnvironment missing("TMPDIR", (folder + "/absent").c_str());
    EXPECT_EQ(InstanceLock::PathFor(name_), "/tmp/" + name_ + "-" + std::to_string(::getuid()) + ".lock");
}

TEST_F(InstanceLockTest, HeldElsewhereUntilReleasedAndNothingIsLeftBehind)
{
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", folder_.c_str());
    std::unique_ptr<InstanceLock> first, second;
    ASSERT_EQ(InstanceLock::Acquire(name_, first), InstanceLock::Result::Acquired);
    // The second attempt is refused even within the same process, so two objects here can stand
    // for two running programs.
    EXPECT_EQ(InstanceLock::Acquire(name_, second), InstanceLock::Result::HeldElsewhere);
    EXPECT_EQ(second, nullptr);
    first.reset();
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
    EXPECT_EQ(InstanceLock::Acquire(name_, second), InstanceLock::Result::Acquired);
}

TEST_F(InstanceLockTest, ALockFileThatCannotBeMadeIsAFailureNamingIt)
{
    // A file of the lock's name that nobody may open, as another user's file would be.
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", folder_.c_str());
    const std::string path = InstanceLock::PathFor(name_);
    std::filesystem::create_directory(path); // not even root opens a folder for writing
    std::unique_ptr<InstanceLock> lock;
    std::string failure;
    EXPECT_EQ(InstanceLock::Acquire(name_, lock, &failure), InstanceLock::Result::Failed);
    // rfind from position 0 matches at the very start or not at all, so this is a starts-with
    // test.
    EXPECT_EQ(failure.rfind(path + ": ", 0), 0u) << failure;
}

TEST_F(InstanceLockTest, ALinkPlantedInTheLocksPlaceIsNotFollowed)
{
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", folder_.c_str());
    const auto victim = folder_ / "victim";
    std::ofstream(victim) << "keep";
    std::filesystem::create_symlink(victim, InstanceLock::PathFor(name_));
    std::unique_ptr<InstanceLock> lock;
    EXPECT_EQ(InstanceLock::Acquire(name_, lock), InstanceLock::Result::Failed);
    // Still the four bytes of "keep": opening the lock through the link and truncating or writing
    // it would change the size.
    EXPECT_EQ(std::filesystem::file_size(victim), 4u);
}

TEST_F(InstanceLockTest, AChildTheHolderForkedKeepsNoLockOnceTheHolderIsGone)
{
    // The holder forks a child without exec, as a message box is shown on X, and is then killed
    // without letting go; the child lives on holding the lock file open until it is told.
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", folder_.c_str());
    // childPid carries the box's process id to the test; release carries no data, and its closing
    // tells the box to end.
    int childPid[2], release[2];
    ASSERT_EQ(::pipe(childPid), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::close(release[1]);
        std::unique_ptr<InstanceLock> lock;
        if (InstanceLock::Acquire(name_, lock) != InstanceLock::Result::Acquired)
            ::_exit(2);
        const pid_t box = ::fork();
        if (box == 0) {
            char byte;
            // Blocks until the last write end of release is closed. The holder closed its copy
            // before forking, so that is the test's own. A read broken off by a signal is retried.
            while (::read(release[0], &byte, 1) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        // The holder leaves through _exit, which runs no destructors, so its lock object never
        // lets go by itself. Exit code 2 means no lock was taken, 3 that the box did not start or
        // its id was not sent.
        const bool told = ::write(childPid[1], &box, sizeof box) == sizeof box;
        ::_exit(told && box > 0 ? 0 : 3);
    }
    ::close(childPid[1]);
    ::close(release[0]);
    pid_t box = 0;
    // The test has closed its own write end, so a holder that exits early gives end of file here
    // instead of a hang.
    const bool boxStarted = ::read(childPid[0], &box, sizeof box) == sizeof box;
    ::close(childPid[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    std::unique_ptr<InstanceLock> lock;
    // Must come after waitpid, when the holder is gone, and before release is closed, while the
    // box still runs. The outcome is checked after the close, so a failed assertion does not leave
    // the box waiting.
    const InstanceLock::Result result = InstanceLock::Acquire(name_, lock);
    ::close(release[1]); // the child's box is closed: it ends
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && boxStarted) << "status " << status;
    EXPECT_EQ(result, InstanceLock::Result::Acquired) << "a new start takes the lock while the old box is up";
}

} // namespace
