#pragma once
// The floor picture: a generated floor drawn by the real renderer off screen with the data
// file's banks (zone tiles, darkness, minimap, floor banner and button guide), and the same
// floor under the head-up display with messages.

#include <filesystem>

/// Draws the picture into the PNG, with the head-up display and the message window when asked;
/// the data file lies beside the program. 0 on success.
int TakeFloorScreen(const std::filesystem::path& dataFile, const std::filesystem::path& png, bool withHud);
