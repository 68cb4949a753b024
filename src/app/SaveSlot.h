#pragma once
// A save slot file: "%03d.sav" in the save folder, written through "temp.sav" beside it.

#include <string>

class SaveSlot
{
public:
    /// Slot 0 in the working directory, the game's only slot.
    SaveSlot() : SaveSlot("", 0) {}
    /// Slot `number` in `directory` (empty: the working directory).
    SaveSlot(std::string directory, int number);

    /// The slot file, "000.sav" for slot 0.
    const std::string& FileName() const { return fileName_; }
    /// True when the slot file exists.
    bool Exists() const;
    /// Deletes the slot file if present.
    void Delete() const;
    /// Moves a slot file that failed to load out of the way under the first free name
    /// "<slot file>.broken-N", so the player's data is kept for recovery. False when the file
    /// is missing or cannot be renamed (it then stays where it is).
    bool SetAside() const;

private:
    std::string fileName_;
};
