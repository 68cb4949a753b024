#pragma once
// Runs the real program in a folder of its own: its settings, snapshots, instance name and
// instance lock are the test's, the data file is the one the build packed beside the test
// program. The lock lies in the test's folder (as the runtime folder), so a run that never
// got to remove it leaves nothing in the shared temporary folder.

#include "app/CGameManager.h"
#include "app/CSceneFactory.h"
#include "app/GameRunOptions.h"
#include "app/IGameServices.h"
#include "app/KaSceneBase.h"
#include "engine/system/singleton.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>

class AppProgramFixture : public testing::Test {
protected:
    void SetUp() override
    {
        const auto exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        previousDir_ = std::filesystem::current_path();
        // The base directory is the current one at start-up: snapshots land in the test's folder.
        std::filesystem::current_path(dir_.Path());
        options_.settingsPath = dir_.File("config.ini");
        options_.dataFile = (exeDir / "morvandel4.dat").string();
        options_.instanceName = "kavra-app-test-" + std::to_string(::getpid());
        options_.cpuSpeedProbe = [] { return std::optional<std::uint32_t>(2400); };
        options_.screenWidth = [] { return 1920; };
        options_.resetRetryDelayMs = 1;
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        previousRuntime_ = runtime ? std::optional<std::string>(runtime) : std::nullopt;
        ::setenv("XDG_RUNTIME_DIR", dir_.Path().c_str(), 1);
    }
    void TearDown() override
    {
        previousRuntime_ ? ::setenv("XDG_RUNTIME_DIR", previousRuntime_->c_str(), 1) : ::unsetenv("XDG_RUNTIME_DIR");
        std::filesystem::current_path(previousDir_);
    }

    TempDirectory dir_;
    GameRunOptions options_;

private:
    std::filesystem::path previousDir_;
    std::optional<std::string> previousRuntime_;
};

/// A scene whose draw step queues what the test gives it.
class AppCallbackScene : public Kavra::SceneController::KaSceneBase {
public:
    AppCallbackScene(IGameServices& game, std::function<void(IGameServices&)> draw)
        : game_(game), draw_(std::move(draw))
    {
    }
    bool Draw() override
    {
        draw_(game_);
        return true;
    }

private:
    IGameServices& game_;
    std::function<void(IGameServices&)> draw_;
};

/// Scene kinds for the run options: the scene of that number becomes a callback scene.
inline std::function<void(CSceneFactory&)> CallbackSceneKind(std::int32_t number,
                                                             std::function<void(IGameServices&)> draw)
{
    return [number, draw](CSceneFactory& factory) {
        factory.Register(number, [draw](IGameServices& game) { return std::make_shared<AppCallbackScene>(game, draw); });
    };
}
