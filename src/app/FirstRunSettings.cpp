#include "app/FirstRunSettings.h"

#include "app/GameSetting.h"

namespace {

constexpr std::uint32_t kRecommendedMhz = 2000;
constexpr std::uint32_t kModerateMhz = 1000;
constexpr std::int32_t kNarrowScreenWidth = 1200;

constexpr std::int32_t kModerateFrameSkip = 1;
constexpr std::int32_t kSlowFrameSkip = 3;

} // namespace

bool FirstRunSettings::Choose(GameSetting& setting, const CpuSpeedProbe& probe, std::int32_t screenWidth)
{
    bool recommended = false;
    if (auto mhz = probe(); mhz && *mhz >= kRecommendedMhz) {
        setting.FrameSkip = 0;
        recommended = true;
    } else {
        // Below the recommended speed the machine is measured once more; a failed
        // measurement counts as slow.
        const auto second = probe();
        setting.FrameSkip = second && *second >= kModerateMhz ? kModerateFrameSkip : kSlowFrameSkip;
    }

    const std::int32_t quality = screenWidth < kNarrowScreenWidth ? 0 : 1;
    setting.FontTexType = quality;
    setting.ActorTexType = quality;
    setting.MovieQuality = quality;
    return recommended && quality == 1;
}

const char* FirstRunSettings::Message(bool recommended)
{
    return recommended ? "推奨設定で起動します。\n設定の変更は、タイトル画面から変更できます。"
                       : "低スペック用設定で起動します。\n設定の変更は、タイトル画面から変更できます。";
}

std::string FirstRunSettings::Detail(const GameSetting& setting)
{
    // The message says which of the two choices was made; these say what it set, by the
    // names a player finds in the file.
    return "config.ini: FrameSkip=" + std::to_string(setting.FrameSkip) +
           ", FontTexType=" + std::to_string(setting.FontTexType) +
           ", ActorTexType=" + std::to_string(setting.ActorTexType) +
           ", MovieQuality=" + std::to_string(setting.MovieQuality);
}

void FirstRunSettings::LoadOrCreate(GameSetting& setting, const CpuSpeedProbe& probe,
                                    const std::function<std::int32_t()>& screenWidth,
                                    const std::function<void(const char* message, const std::string& detail)>& tellPlayer)
{
    setting.Load();
    if (setting.FileExists())
        return;
    const bool recommended = Choose(setting, probe, screenWidth());
    tellPlayer(Message(recommended), Detail(setting));
    setting.Save();
}
