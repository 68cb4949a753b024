#pragma once
// Where tests keep what they make for people to look at (pictures of a drawn frame): beside
// the test program in the build folder, whichever folder the test was started from, so a
// run from the repository's root leaves nothing there.

#include <filesystem>
#include <string>

namespace test {

/// The path of an output file of that name beside the running test program.
inline std::string TestOutputPath(const std::string& name)
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

} // namespace test
