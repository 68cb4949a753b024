#pragma once
// The title scene's host in the game: everything it serves comes from the game's services,
// so the title runs the same under the game manager and under the test frame pump.

#include "app/TitleSceneHost.h"

class IGameServices;

class GameTitleSceneHost : public TitleSceneHost {
public:
    /// The services must outlive the host.
    explicit GameTitleSceneHost(IGameServices& services) : services_(services) {}

    IGameServices& Services() override { return services_; }
    std::uint8_t& TitleMenuFlag() override;

    void PlayBGM(std::int32_t id, float fadeIn) override;
    void StopBGM(float fadeOut) override;
    std::int32_t PlaySE(std::int32_t id) override;
    std::int32_t PlayVoice(std::int32_t id) override;
    void StopVoice(std::int32_t handle) override;

    void RequestScene(std::int32_t scene) override;

    /// A movie on the game's render device and mixer; without a device it never plays.
    std::unique_ptr<TitleMovie> OpenMovie(const char* pack, std::uint32_t entry, float volume) override;

private:
    IGameServices& services_;
};
