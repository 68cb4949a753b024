/*
 * Reads and writes whole files and lists or makes folders, turning each failure it detects into an
 * exception that names the path.
 */
#include "kfapack/FileBytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kfapack {

std::vector<std::uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    // Stream buffer iterators take the bytes raw, without skipping white space; the empty braces
    // stand for the end of the stream.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // Being in the same folder keeps the rename within one file system.
    const std::string temporary = path + ".part";
    {
        // The inner block closes the stream before the rename. A failed open needs no check of its
        // own, since the stream stays failed and the flush test below catches it.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            throw std::runtime_error("cannot write " + temporary + ": " + std::strerror(errno));
    }
    // An error code instead of an exception leaves room to remove the temporary file before
    // throwing.
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot replace " + path + ": " + error.message());
    }
}

std::vector<std::string> FolderFiles(const std::string& folder, const std::string& suffix)
{
    std::error_code error;
    std::filesystem::directory_iterator items(folder, error);
    if (error)
        throw std::runtime_error("cannot read the folder " + folder + ": " + error.message());
    std::vector<std::string> files;
    for (const auto& item : items) {
        const std::string path = item.path().string();
        // The length test must come first: for a path shorter than the suffix the subtraction
        // would wrap around.
        if (item.is_regular_file() && path.size() >= suffix.size() &&
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            files.push_back(path);
    }
    // Directory iteration has no set order, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

void MakeOutputFolder(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        throw std::runtime_error("cannot make the folder " + path + ": " + error.message());
    if (!std::filesystem::is_directory(path, error))
        throw std::runtime_error("cannot write into " + path + ": it is not a folder");
}

} // namespace kfapack
