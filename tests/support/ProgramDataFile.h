#pragma once
// The game's data file as the build lays it beside every program, opened as the data archive
// for tests that draw or read the real content.

#include "engine/file_archiver/KaArchiveManager.h"

#include <filesystem>

namespace Kavra::Testing {

/// The data file beside the running test program.
inline std::filesystem::path ProgramDataFilePath()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvandel4.dat";
}

/// Closes whatever data archive is open and opens the program's data file; false when it
/// cannot be read.
inline bool OpenProgramDataFile()
{
    auto& data = FileArchiver::GetDataArchive();
    data.Close();
    return data.OpenFromFile(ProgramDataFilePath().string(), &FileArchiver::kArchiveKeyByte);
}

} // namespace Kavra::Testing
