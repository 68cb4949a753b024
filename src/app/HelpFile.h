#pragma once
// The help pages, read at start-up from the script pack "help.spk".

#include <cstdint>

class ScriptManager;

namespace Kavra::FileArchiver {
class KaArchiveManager;
}

/// Opens "help.spk" from the data archive into `pack`, runs every chunk in the script
/// manager's state and reads the script table "Help" into the help list. False when the pack
/// or a chunk cannot be read or run. The pack is closed again in every case.
bool LoadHelpFile(Kavra::FileArchiver::KaArchiveManager& pack, ScriptManager& scripts);
/// How many help pages the list holds.
std::int32_t GetHelpPageCount();
