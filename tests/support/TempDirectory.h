/*
 * Makes a uniquely named directory on construction and deletes its whole tree on destruction; the
 * helpers resolve names against that one path.
 */
#pragma once
// A fresh directory for the files one test writes, removed with everything in it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TempDirectory {
public:
    TempDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kavra-test-XXXXXX").string();
        // mkdtemp fills in the X characters in place, hence the writable string.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDirectory() { std::filesystem::remove_all(path_); }
    // A copy would share the path, and whichever died first would delete the other's files.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

    void Write(const std::string& name, const std::string& text) const
    {
        // The temporary stream closes with this statement, so the text can be read back at once.
        std::ofstream(File(name), std::ios::binary) << text;
    }
    std::string ReadText(const std::string& name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        std::ostringstream text;
        // A missing or empty file adds nothing, giving an empty string.
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path path_;
};
