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

} // namespace kfapack
