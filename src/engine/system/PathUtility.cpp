#include "engine/system/PathUtility.h"

#include "engine/system/KaEngineRecord.h"
#include "platform/PathOperations.h"
#include "platform/TextEncoding.h"

#include <vector>

namespace Kavra::System {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Positions of the real separators: the byte after a lead byte belongs to its character.
std::vector<std::size_t> SeparatorPositions(std::string_view path)
{
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (platform::IsCp932LeadByte(static_cast<unsigned char>(path[i])))
            ++i;
        else if (IsSeparator(path[i]))
            positions.push_back(i);
    }
    return positions;
}

std::string WithSlashes(std::string_view path)
{
    std::string result(path);
    for (std::size_t position : SeparatorPositions(path))
        result[position] = '/';
    return result;
}

bool StartsWith(std::string_view path, std::string_view a, std::string_view b)
{
    return path.starts_with(a) || path.starts_with(b);
}

} // namespace

std::string GetBaseDirectory()
{
    // Before the engine manager records it, the base directory is still the current one.
    const std::string& base = BaseDirectory();
    return base.empty() ? platform::CurrentDirectory() : base;
}

bool ToNarrowString(std::wstring_view wide, std::string& out)
{
    return platform::WideToCp932(wide, out);
}

std::string ParentPath(std::string_view path)
{
    std::vector<std::size_t> separators = SeparatorPositions(path);
    // A trailing separator ends the last element; it does not start a new one.
    if (!separators.empty() && separators.back() == path.size() - 1 && path.size() > 1)
        separators.pop_back();
    if (separators.empty())
        return std::string();
    const std::size_t last = separators.back();
    if (last == 0)
        return path.size() > 1 ? std::string("/") : std::string();
    return WithSlashes(path.substr(0, last));
}

std::string NormalizePath(std::string_view path)
{
    if (path.empty())
        return std::string();
    if (path.front() == '/')
        return WithSlashes(path);

    std::string prefix = GetBaseDirectory();
    for (;;) {
        if (StartsWith(path, "../", "..\\")) {
            prefix = ParentPath(prefix);
            // GCC 12 false positive (-O2 and above): it follows the standard string's inlined copy with a
            // length of 2^63 or an overlap it cannot have.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
            if (prefix.empty())
                prefix = "/";
#pragma GCC diagnostic pop
            path.remove_prefix(3);
        } else if (StartsWith(path, "./", ".\\")) {
            path.remove_prefix(2);
        } else if (!path.empty() && IsSeparator(path.front())) {
            path.remove_prefix(1);
        } else {
            break;
        }
    }
    if (prefix.empty() || prefix.back() != '/')
        prefix.push_back('/');
    return WithSlashes(prefix + std::string(path));
}

bool FileExists(std::string_view path) { return platform::PathExists(NormalizePath(path)); }

bool CreateEmptyFile(std::string_view path)
{
    return platform::CreateOrTruncateFile(NormalizePath(path));
}

bool RemoveFile(std::string_view path)
{
    const std::string normalized = NormalizePath(path);
    if (!platform::PathExists(normalized))
        return true;
    return platform::RemoveFileAt(normalized);
}

bool CreateDirectories(std::string_view path)
{
    // Absolute from here on: every step climbs towards the root, where it must end.
    const std::string normalized = NormalizePath(path);
    if (normalized.empty())
        return false;
    if (platform::IsDirectory(normalized) || platform::MakeDirectory(normalized))
        return true;
    const std::string parent = ParentPath(normalized);
    if (parent.empty() || parent == normalized)
        return false;
    if (!CreateDirectories(parent))
        return false;
    return platform::MakeDirectory(normalized) || platform::IsDirectory(normalized);
}

} // namespace Kavra::System
