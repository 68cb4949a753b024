#pragma once
// The configuration menu's second tab: seven settings, one per row, changed with left and
// right and put into effect at once; "./config.ini" is written when the window closes.

#include "ui/MenuWindow.h"

#include <cstdint>

class ConfigurationMenu;

class GameSettingWindow : public MenuWindow {
public:
    enum Row : std::int32_t {
        RowScreen = 0,
        RowBgm = 1,
        RowSe = 2,
        RowVoice = 3,
        RowMinimap = 4,
        RowRemindSelect = 5,
        RowHelp = 6,
    };
    static constexpr std::int32_t kRowCount = 7;
    GameSettingWindow(const UiServices& ui, ConfigurationMenu& owner);

    void Draw() override;
    /// Row 0 and the settings' guide line.
    void Open() override;
    /// Hides the guide and writes every setting to the settings file.
    void Close() override;
    /// Up and down move the cursor (wrapping), then the row under it reads left and right;
    /// always -1.
    std::int32_t HandleInput(float seconds) override;

    std::int32_t GetCursor() const { return cursor_; }
    std::int32_t GetSampleVoice() const { return sampleVoice_; }

private:
    void ChangeScreenMode();
    void ChangeVolume(std::int32_t row);
    void ChangeMinimap();
    void ChangeRemindSelect();
    void ChangeHelp();
    void DrawChoices(std::int32_t row, std::int32_t chosen, const float* white, const float* grey);
    void DrawVolume(std::int32_t row, std::int32_t volume, const float* white, const float* grey);

    ConfigurationMenu& owner_;
    float alpha_ = 1;
    std::int32_t cursor_ = 0;
    std::int32_t sampleVoice_ = -1;
};
