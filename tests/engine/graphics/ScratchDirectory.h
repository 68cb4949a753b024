#pragma once
// Runs a test in a fresh directory of its own, where files such as "noImage.bmp" can be
// put or left out; the previous directory comes back afterwards.

#include <filesystem>
#include <string>
#include <unistd.h>

namespace Kavra::Graphics::Testing {

class ScratchDirectory {
public:
    ScratchDirectory()
        : previous_(std::filesystem::current_path()),
          path_(std::filesystem::temp_directory_path() / ("graphics-test-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~ScratchDirectory()
    {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path previous_, path_;
};

} // namespace Kavra::Graphics::Testing
