#pragma once
// Replaces a file the player keeps (a save slot, the settings) so that a crash or a full disk
// never loses the previous one: the new file is written beside it under a temporary name,
// forced to disk, then renamed over it. The one way the program replaces such a file.

#include <cstdint>
#include <span>
#include <string>

namespace Kavra::IO::StreamIO {
class IKavraStreamIO;
}

class SaveFileWriter
{
public:
    virtual ~SaveFileWriter() = default;

    /// Writes `bytes` to `temp` (replacing a leftover from an interrupted save), forces it to
    /// disk and renames it over `target` in one step; the new file keeps the permissions of
    /// the one it replaces. False when any step fails; `target` then still holds its
    /// previous content and `temp` is removed.
    bool Replace(const std::string& target, const std::string& temp,
                 std::span<const std::uint8_t> bytes);

protected:
    /// Writes all of `bytes` to the open stream; false on a failed write. Tests fail it to
    /// stand for a full disk or a process killed before the rename.
    virtual bool WriteAll(Kavra::IO::StreamIO::IKavraStreamIO& stream,
                          std::span<const std::uint8_t> bytes);
};
