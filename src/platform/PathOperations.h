#pragma once
// The few file-system questions and changes the path utilities need, on POSIX paths.

#include <string>

namespace platform {

/// True when something exists at the path.
bool PathExists(const std::string& path);
/// True when the path names a directory.
bool IsDirectory(const std::string& path);
/// Creates the file or truncates it to nothing; true on success.
bool CreateOrTruncateFile(const std::string& path);
/// Removes the file; true on success.
bool RemoveFileAt(const std::string& path);
/// Creates one directory (its parent must exist); true on success.
bool MakeDirectory(const std::string& path);
/// The current directory, or empty when it cannot be read.
std::string CurrentDirectory();
/// The folder that holds the running program, or empty when it cannot be found.
std::string ProgramDirectory();
/// Makes the directory the current one; true on success.
bool ChangeDirectory(const std::string& path);

} // namespace platform
