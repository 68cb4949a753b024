#pragma once
// The shop's dialogue over the run's menu controller: its yes/no box, the keys and the voices.

#include "game/shop/IShopDialog.h"

class DungeonMenuController;
class IGameServices;

class RunShopDialog : public IShopDialog {
public:
    RunShopDialog(IGameServices& services, DungeonMenuController* menus) : services_(services), menus_(menus) {}

    /// Nothing without a menu controller.
    void ShowDialog(Mode mode, const std::string& text) override;
    /// The box's result; None while it waits or when no box is up.
    Answer GetAnswer() const override;
    void CloseDialog() override;
    void PlayVoice(std::int32_t voiceId) override;
    void ConsumeKeys() override;

private:
    IGameServices& services_;
    DungeonMenuController* menus_;
};
