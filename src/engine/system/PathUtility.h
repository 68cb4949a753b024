#pragma once
// Paths and files. Paths are narrow strings in the program's code page (a double-byte
// character's trail byte is never taken for a separator); both '\' and '/' separate, and
// the paths produced use '/'. Relative paths are resolved against the base directory, the
// current directory at start-up.

#include <string>
#include <string_view>

namespace Kavra::System {

/// A copy of the base directory.
std::string GetBaseDirectory();

/// Converts wide text to the program's code page; false (out untouched) when a character
/// has no form there.
bool ToNarrowString(std::wstring_view wide, std::string& out);

/// The directory holding the path's last element; a trailing separator is ignored. The
/// root's parent, and the parent of a single relative element, are empty.
std::string ParentPath(std::string_view path);

/// The absolute form of the path: a relative path is put under the base directory, with
/// leading "../" climbing from it and leading "./" and separators dropped; every
/// separator becomes '/'. An empty path stays empty.
std::string NormalizePath(std::string_view path);

/// True when something exists at the path.
bool FileExists(std::string_view path);
/// Creates the file, or truncates it; true on success.
bool CreateEmptyFile(std::string_view path);
/// Removes the file; true when it is gone (also when it never existed).
bool RemoveFile(std::string_view path);
/// Creates the directory and every missing parent; true when it exists afterwards.
bool CreateDirectories(std::string_view path);

} // namespace Kavra::System
