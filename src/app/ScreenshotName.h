#pragma once
// The file a screenshot is written to.

#include <ctime>
#include <string>

struct ScreenshotName {
    /// The folder below the base directory that holds the screenshots, with its separator.
    static std::string Folder(const std::string& baseDirectory);
    /// "yyyymmdd-hhmmss" of the local time, with ".png" or ".jpg"; two screenshots in the
    /// same second share a name.
    static std::string FileName(const std::tm& localTime, bool png);
};
