#pragma once
// The floor picture: a generated floor drawn by the real renderer off screen with the data
// file's banks (zone tiles, darkness, minimap, floor banner and button guide).

#include <filesystem>

/// Draws the picture into the PNG; the data file lies beside the program. 0 on success.
int TakeFloorScreen(const std::filesystem::path& dataFile, const std::filesystem::path& png);
