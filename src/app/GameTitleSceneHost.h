#pragma once
// The title scene's host in the game: everything it serves comes from the game's services,
// so the title runs the same under the game manager and under the test frame pump.

#include "app/TitleSceneHost.h"

class IGameServices;

class GameTitleSceneHost : public TitleSceneHost {
public:
    /// The services must outlive the host.
    explicit GameTitleSceneHost(IGameServices& services) : services_(services) {}

    Kavra::InputSystem::KaVirtualKey& Keys() override;
    Kavra::ScreenFade& Fade() override;
    Kavra::KaRenderQueue& RenderQueue() override;
    GameProgressData& Progress() override;
    GameSetting& Setting() override;
    std::uint32_t NextRandom() override;
    Kavra::Graphics::IKavraSpriteDraw* SpriteDrawer() override;
    Kavra::FontLib::CBmpFont* Font() override;
    std::uint8_t& TitleMenuFlag() override;

    void PlayBGM(std::int32_t id, float fadeIn) override;
    void StopBGM(float fadeOut) override;
    std::int32_t PlaySE(std::int32_t id) override;
    std::int32_t PlayVoice(std::int32_t id) override;
    void StopVoice(std::int32_t handle) override;
    void ApplySetting(std::int32_t kind) override;

    bool SaveFileExists() override;
    bool LoadGame() override;
    void DiscardSaveFile() override;

    void ShowMessage(const char* text) override;
    bool AskYesNo(const char* text) override;
    void RequestDeviceReset() override;
    void CloseWindow() override;
    void RequestScene(std::int32_t scene) override;

    /// A movie on the game's render device and mixer; without a device it never plays.
    std::unique_ptr<TitleMovie> OpenMovie(const char* pack, std::uint32_t entry, float volume) override;

private:
    IGameServices& services_;
};
