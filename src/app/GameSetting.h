#pragma once
// The player's settings, kept in the text file "./config.ini".

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class GameSetting {
public:
    /// The settings file, relative to the working directory.
    static constexpr const char* kFileName = "./config.ini";
    static constexpr int kGameKeyCount = 12;
    /// Default keyboard codes of the game keys 0..11 (indices of the keyboard's key table).
    static constexpr std::array<std::int32_t, kGameKeyCount> kDefaultKeyboardKeys{
        120, 123, 125, 122, 30, 43, 29, 44, 15, 16, 56, 17};
    /// Default pad codes: 128..131 are the stick and hat keys, the rest button numbers.
    static constexpr std::array<std::int32_t, kGameKeyCount> kDefaultPadKeys{
        128, 129, 130, 131, 0, 1, 2, 3, 6, 7, 9, 8};

    /// The constructor values; the file's defaults apply once Load has run.
    explicit GameSetting(std::string path = kFileName);
    GameSetting(const GameSetting&) = delete;
    GameSetting& operator=(const GameSetting&) = delete;
    virtual ~GameSetting();

    /// Reads every key (a missing file or key, or a value that is not a number, gives its
    /// default; values are limited to their ranges, FrameSkip to 0..3). Appends the key codes, so it is called once on a fresh object.
    /// Always true.
    bool Load();
    /// Writes every key, keeping whatever else the file holds. Always true: a failed write
    /// leaves the previous file as it was, and a read-only file is left alone (the values
    /// hold while the program runs; a debug message says why they were not saved).
    bool Save();
    /// True when the settings file exists.
    bool FileExists() const;
    const std::string& Path() const { return path_; }
    /// Names another settings file; call it before Load.
    void SetPath(std::string path) { path_ = std::move(path); }

    void SetBGMVolume(std::int32_t percent);
    void SetSEVolume(std::int32_t percent);
    void SetVoiceVolume(std::int32_t percent);
    /// Empties the keyboard codes and appends the twelve defaults.
    void ResetKeyboardKeys();
    /// Empties the pad codes and appends the twelve defaults.
    void ResetPadKeys();

    std::int32_t ScreenWidth = 1280;
    std::int32_t ScreenHeight = 720;
    bool Fullscreen = false;
    bool ScreenSaverCancel = true;
    std::int32_t FrameSkip = 0;
    std::int32_t FontTexType = 0;
    std::int32_t ActorTexType = 0;
    std::int32_t MovieQuality = 0;
    std::int32_t MasterVolume = 100;
    std::int32_t BGMVolume = 100;
    std::int32_t SEVolume = 100;
    std::int32_t VoiceVolume = 100;
    std::vector<std::int32_t> KeyboardKeys;
    std::vector<std::int32_t> PadKeys;
    bool IDashMode = true;
    bool RemindSelect = true;
    bool ShowSukimaList = true;
    bool HelpShowing = true;
    std::int32_t MinimapPosition = 1;
    std::uint8_t AdvVoiceVolume = 100;
    bool VoiceWait = true;
    bool ShowRuby = true;

private:
    std::string path_;
};
