#pragma once
// A test seam: runs the real program for a number of frames with scripted keys and writes
// the last drawn off-screen frame to a PNG file. Not a player feature.

#include "app/GameRunOptions.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/// The game generator's seed of a headless run whose options give none.
inline constexpr std::uint32_t kHeadlessSeed = 20261214;

struct HeadlessRunRequest {
    GameRunOptions options;
    /// Frames to run before the window is closed.
    std::uint64_t frames = 60;
    /// keys[i]: the keyboard keys (0..143) held during frame i; none after the last entry.
    std::vector<std::vector<int>> keys;
    /// When set, replaces `keys`: asked on the game thread for the keys of each frame.
    std::function<std::vector<int>(std::uint64_t frame)> keysOfFrame;
    /// Where the frame is written; empty: nowhere.
    std::string pngPath;
    /// Runs on the game thread after each frame, after the seam's own work.
    GameRunOptions::FrameHook frameHook;
};

struct HeadlessRunResult {
    int exitCode = 0;
    std::uint64_t framesRun = 0;
    std::uint64_t framesDrawn = 0;
    bool pictureWritten = false;
};

/// Runs the program as RunGame does, with the seed fixed. Once `frames` frames have run, the next drawn frame is
/// written to pngPath and the window is closed.
HeadlessRunResult RunHeadless(const HeadlessRunRequest& request);
