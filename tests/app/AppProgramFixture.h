#pragma once
// Runs the real program in a folder of its own: its settings, snapshots and instance name
// are the test's, the data file is the one the build packed beside the test program.

#include "app/AppTempDirectory.h"
#include "app/CGameManager.h"
#include "app/GameRunOptions.h"
#include "app/KaSceneBase.h"
#include "engine/system/singleton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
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
    }
    void TearDown() override { std::filesystem::current_path(previousDir_); }

    AppTempDirectory dir_;
    GameRunOptions options_;

private:
    std::filesystem::path previousDir_;
};

/// A scene whose draw step queues what the test gives it.
class AppCallbackScene : public Kavra::SceneController::KaSceneBase {
public:
    explicit AppCallbackScene(std::function<void(CGameManager&)> draw) : draw_(std::move(draw)) {}
    bool Draw() override
    {
        draw_(*Kavra::System::singleton<CGameManager>::GetInstance());
        return true;
    }

private:
    std::function<void(CGameManager&)> draw_;
};

/// Makes the given scenes by number.
class AppSceneFactory : public Kavra::SceneController::IKavraSceneFactory {
public:
    using Maker = std::function<std::shared_ptr<Kavra::SceneController::KaSceneBase>()>;
    explicit AppSceneFactory(std::map<int, Maker> makers) : makers_(std::move(makers)) {}
    std::shared_ptr<Kavra::SceneController::KaSceneBase> Create(std::int32_t number) override
    {
        auto found = makers_.find(number);
        return found == makers_.end() ? nullptr : found->second();
    }

private:
    std::map<int, Maker> makers_;
};
