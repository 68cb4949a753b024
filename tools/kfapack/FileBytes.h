#pragma once
// Whole-file reading and writing for the content tools.

#include <cstdint>
#include <string>
#include <vector>

namespace kfapack {

/// The file's bytes; throws std::runtime_error when it cannot be read.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
/// Writes the bytes to a temporary file beside the path and renames it over the path, so a
/// failed run never leaves half a file; throws std::runtime_error on failure.
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
/// The regular files of the folder whose names end in the suffix (empty: every one), sorted
/// by name; throws std::runtime_error saying why when the folder cannot be read.
std::vector<std::string> FolderFiles(const std::string& folder, const std::string& suffix = {});
/// Makes the folder (and the folders above it) unless it exists; throws std::runtime_error
/// saying why when it cannot be made or the path is something other than a folder. Tools call
/// it before they write anything, so a bad folder never leaves half their output behind.
void MakeOutputFolder(const std::string& path);

} // namespace kfapack
