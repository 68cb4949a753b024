#pragma once
// The configuration menu on the bench: the UI rig with a menu controller whose message log is
// a real dungeon message window, the settings file in a temporary folder, the twelve key
// codes of both devices at their defaults, cursor memory off and the guide on. Frames run the
// controller's update and draw; a pad can be plugged in among the virtual keys' devices.

#include "support/ScriptedPad.h"
#include "support/TempDirectory.h"
#include "support/UiRig.h"

#include "app/GameSetting.h"
#include "game/actions/CActionManager.h"
#include "ui/DungeonMenuController.h"
#include "ui/DungeonMessageWindow.h"
#include "ui/menus/ConfigurationMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

class ConfigurationMenuRig : public ::testing::Test {
protected:
    static constexpr std::int32_t kUp = 0, kRight = 1, kDown = 2, kLeft = 3, kConfirm = 5, kCancel = 6;
    static constexpr std::int32_t kPreviousTab = 8, kNextTab = 9;

    ConfigurationMenuRig()
    {
        GameSetting& setting = Setting();
        setting.SetPath(dir.File("config.ini"));
        setting.ResetKeyboardKeys();
        setting.ResetPadKeys();
        setting.RemindSelect = false;
        setting.HelpShowing = true;
        messages.Init();
        controller.BindRunViews(messages.Buffer(), [this] { ++minimapLayouts; });
        controller.CreateMenus(actions);
    }

    GameSetting& Setting() { return rig.pump.GetSetting(); }
    ConfigurationMenu& Menu() { return *static_cast<ConfigurationMenu*>(controller.GetMenu(MenuConfiguration)); }
    template <class Window>
    Window& WindowOf(std::int32_t tab)
    {
        return *static_cast<Window*>(Menu().GetWindow(tab));
    }

    /// One frame of the controller's update and draw (and the guide's update); the answer of
    /// the controller's update. `during`, when given, runs after the devices were polled and
    /// before the update: a key held there is newly pressed on its device in this frame.
    bool Step(const std::function<void()>& during = {})
    {
        pad.StartFrame();
        bool done = false;
        rig.Frame([this, &done, &during](float dt) {
            if (during)
                during();
            done = controller.Update(dt);
            rig.guide.Update(dt);
            controller.Draw();
        });
        return done;
    }
    void Steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Step();
    }
    /// The button held two frames and let go for one.
    void Press(std::int32_t button)
    {
        rig.Hold(button);
        Steps(2);
        rig.Let(button);
        Step();
    }
    /// Opens the configuration menu as the cross menu does and lets it finish opening.
    void Open(std::int32_t argument = -1)
    {
        controller.OpenMenu(MenuConfiguration, argument);
        Steps(8);
        rig.TakeSounds();
    }
    /// Puts the scripted pad in pad 0's place among the virtual keys' devices.
    void PlugInPad()
    {
        auto& keys = *rig.pump.GetVirtualKey();
        keys.RemoveDeviceAt(1);
        keys.AddDevice(&pad);
    }
    /// The settings file's text now.
    std::string ConfigText() const { return dir.ReadText("config.ini"); }

    TempDirectory dir;
    UiRig rig;
    Kavra::Testing::ScriptedPad pad;
    CActionManager actions;
    DungeonMessageWindow messages{rig.ui};
    DungeonMenuController controller{rig.ui};
    int minimapLayouts = 0;
};
