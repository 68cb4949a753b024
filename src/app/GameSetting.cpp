#include "app/GameSetting.h"

#include "app/IniFile.h"
#include "app/Profile.h"
#include "platform/DebugOutput.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::int32_t kNoLow = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kNoHigh = std::numeric_limits<std::int32_t>::max();
// Key codes index the keyboard's key table and the pad's buttons with its stick keys; a
// code past them would read outside the device tables, so such a code is refused on reading
// and the button keeps its default key (pulled to the nearest end, it would silently bind the
// button to some other key, or to none).
constexpr std::int32_t kLastKeyboardCode = 143;
constexpr std::int32_t kLastPadCode = 131;
constexpr std::int32_t kMaxPercent = 100;
// The first-run choice and the settings screens give 0, 1 or 3 frames left undrawn; a larger
// value would leave the screen all but frozen (2^31 - 1 draws nothing ever again).
constexpr std::int32_t kMaxFrameSkip = 3;

enum class Kind { Bool, Int, AdvVolume, KeyboardKeys, PadKeys };

struct Row {
    const char* section;
    const char* key;
    Kind kind;
    bool GameSetting::*flag;
    std::int32_t GameSetting::*number;
    std::int32_t defaultValue;
    std::int32_t low;
    std::int32_t high;
};

constexpr Row Flag(const char* section, const char* key, bool GameSetting::*field, bool defaultValue)
{
    return {section, key, Kind::Bool, field, nullptr, defaultValue ? 1 : 0, 0, 0};
}

constexpr Row Number(const char* section, const char* key, std::int32_t GameSetting::*field, std::int32_t defaultValue,
                     std::int32_t low = kNoLow, std::int32_t high = kNoHigh)
{
    return {section, key, Kind::Int, nullptr, field, defaultValue, low, high};
}

constexpr Row Special(const char* section, const char* key, Kind kind, std::int32_t defaultValue)
{
    return {section, key, kind, nullptr, nullptr, defaultValue, 0, 0};
}

// Every key of the file in the order it is read and written.
constexpr Row kRows[] = {
    Flag("Graphics", "Fullscreen", &GameSetting::Fullscreen, false),
    Flag("Graphics", "ScreenSaverCancel", &GameSetting::ScreenSaverCancel, true),
    Number("Graphics", "FrameSkip", &GameSetting::FrameSkip, 0, 0, kMaxFrameSkip),
    Number("Graphics", "FontTexType", &GameSetting::FontTexType, 1, 0, 1),
    Number("Graphics", "ActorTexType", &GameSetting::ActorTexType, 1, 0, 1),
    Number("Graphics", "MovieQuality", &GameSetting::MovieQuality, 1, 0, 1),
    Number("Sound", "BGMVolume", &GameSetting::BGMVolume, 30, 0, kMaxPercent),
    Number("Sound", "SEVolume", &GameSetting::SEVolume, 40, 0, kMaxPercent),
    Number("Sound", "VoiceVolume", &GameSetting::VoiceVolume, 80, 0, kMaxPercent),
    Special("Key", "Key-", Kind::KeyboardKeys, 0),
    Special("Key", "Pad-", Kind::PadKeys, 0),
    Flag("GameConfig", "IDashMode", &GameSetting::IDashMode, true),
    Flag("GameConfig", "RemindSelect", &GameSetting::RemindSelect, true),
    Flag("GameConfig", "ShowSukimaList", &GameSetting::ShowSukimaList, true),
    Flag("GameConfig", "HelpShowing", &GameSetting::HelpShowing, true),
    Number("GameConfig", "MinimapPosition", &GameSetting::MinimapPosition, 2, 0, 2),
    Special("Adventure", "VoiceVolume", Kind::AdvVolume, 80),
    Flag("Adventure", "VoiceWait", &GameSetting::VoiceWait, true),
    Flag("Adventure", "ShowRuby", &GameSetting::ShowRuby, true),
};

// Two threads may save at once (the window's full-screen toggle and a settings screen);
// each save is one whole rewrite of the file.
std::mutex& SaveMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Without write permission for anyone, even a user the system would let write (root).
bool IsReadOnly(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return false; // a missing file is made
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

std::string CodeKey(const char* prefix, int index)
{
    return prefix + std::to_string(index);
}

void ReadCodes(const IniFile& file, const Row& row, const std::array<std::int32_t, GameSetting::kGameKeyCount>& defaults,
               std::int32_t lastCode, std::vector<std::int32_t>& codes)
{
    for (int i = 0; i < GameSetting::kGameKeyCount; ++i) {
        const auto code = ReadProfileInt(file, row.section, CodeKey(row.key, i).c_str(), defaults[i]);
        codes.push_back(code >= 0 && code <= lastCode ? code : defaults[i]);
    }
}

void WriteCodes(IniFile& file, const Row& row, const std::vector<std::int32_t>& codes)
{
    for (std::size_t i = 0; i < codes.size(); ++i)
        WriteProfileInt(file, row.section, CodeKey(row.key, static_cast<int>(i)).c_str(), codes[i]);
}

} // namespace

GameSetting::GameSetting(std::string path) : path_(std::move(path)) {}

GameSetting::~GameSetting() = default;

bool GameSetting::Load()
{
    const auto file = IniFile::Read(path_);
    for (const auto& row : kRows) {
        switch (row.kind) {
        case Kind::Bool:
            this->*row.flag = ReadProfileBool(file, row.section, row.key, row.defaultValue != 0);
            break;
        case Kind::Int:
            this->*row.number = std::clamp(ReadProfileInt(file, row.section, row.key, row.defaultValue), row.low, row.high);
            break;
        case Kind::AdvVolume: {
            const auto low8 = static_cast<std::uint8_t>(ReadProfileInt(file, row.section, row.key, row.defaultValue));
            AdvVoiceVolume = std::min<std::uint8_t>(low8, kMaxPercent);
            break;
        }
        case Kind::KeyboardKeys:
            ReadCodes(file, row, kDefaultKeyboardKeys, kLastKeyboardCode, KeyboardKeys);
            break;
        case Kind::PadKeys:
            ReadCodes(file, row, kDefaultPadKeys, kLastPadCode, PadKeys);
            break;
        }
    }
    return true;
}

bool GameSetting::Save()
{
    std::lock_guard lock(SaveMutex());
    if (IsReadOnly(path_)) {
        // The player protected the file: the changes hold while the program runs.
        platform::DebugOutput(platform::Utf8ToCp932(path_) + " is read-only: the settings are not saved.\n");
        return true;
    }
    auto file = IniFile::Read(path_);
    for (const auto& row : kRows) {
        switch (row.kind) {
        case Kind::Bool:
            WriteProfileBool(file, row.section, row.key, this->*row.flag);
            break;
        case Kind::Int:
            WriteProfileInt(file, row.section, row.key, this->*row.number);
            break;
        case Kind::AdvVolume:
            WriteProfileInt(file, row.section, row.key, AdvVoiceVolume);
            break;
        case Kind::KeyboardKeys:
            WriteCodes(file, row, KeyboardKeys);
            break;
        case Kind::PadKeys:
            WriteCodes(file, row, PadKeys);
            break;
        }
    }
    file.Write(path_);
    return true;
}

bool GameSetting::FileExists() const
{
    struct stat status {};
    return ::stat(path_.c_str(), &status) == 0;
}

void GameSetting::SetBGMVolume(std::int32_t percent) { BGMVolume = std::clamp(percent, 0, kMaxPercent); }
void GameSetting::SetSEVolume(std::int32_t percent) { SEVolume = std::clamp(percent, 0, kMaxPercent); }
void GameSetting::SetVoiceVolume(std::int32_t percent) { VoiceVolume = std::clamp(percent, 0, kMaxPercent); }

void GameSetting::ResetKeyboardKeys()
{
    KeyboardKeys.assign(kDefaultKeyboardKeys.begin(), kDefaultKeyboardKeys.end());
}

void GameSetting::ResetPadKeys()
{
    PadKeys.assign(kDefaultPadKeys.begin(), kDefaultPadKeys.end());
}
