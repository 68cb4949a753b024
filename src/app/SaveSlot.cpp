/*
 * Builds a slot's path once, then tests, deletes or renames the file at that path, taking file
 * system errors as codes instead of exceptions.
 */
#include "app/SaveSlot.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kMaxSetAsideCopies = 1000;

std::string SlotFileName(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "%03d.sav", number);
    return name;
}

} // namespace

SaveSlot::SaveSlot(std::string directory, int number)
    : fileName_((std::filesystem::path(directory) / SlotFileName(number)).string())
{
}

bool SaveSlot::Exists() const
{
    std::error_code error;
    return std::filesystem::exists(fileName_, error);
}

void SaveSlot::Delete() const
{
    std::error_code error;
    std::filesystem::remove(fileName_, error);
}

bool SaveSlot::SetAside() const
{
    std::error_code error;
    if (!std::filesystem::exists(fileName_, error))
        return false;
    for (int copy = 1; copy <= kMaxSetAsideCopies; ++copy) {
        const std::string aside = fileName_ + ".broken-" + std::to_string(copy);
        // With "000.sav.broken-1" taken, the loop goes on to "000.sav.broken-2". Looking first
        // protects earlier copies, since a POSIX rename replaces an existing target.
        if (std::filesystem::exists(aside, error))
            continue;
        return std::rename(fileName_.c_str(), aside.c_str()) == 0;
    }
    return false;
}
