#pragma once
// What the shop dialogue needs of the dungeon menus: a yes/no or message dialog, its answer,
// closing it, and the keeper's voice.

#include <cstdint>
#include <string>

class IShopDialog {
public:
    enum Mode : std::int32_t { YesNo = 0, MessageOnly = 1 };
    enum Answer : std::int32_t { None = 0, Yes = 1, No = 2 };

    virtual ~IShopDialog() = default;
    /// Opens the dialog with the Shift-JIS text.
    virtual void ShowDialog(Mode mode, const std::string& text) = 0;
    /// The answer so far (None while the dialog waits or none is open).
    virtual Answer GetAnswer() const = 0;
    virtual void CloseDialog() = 0;
    /// Stops every playing voice and plays the voice.
    virtual void PlayVoice(std::int32_t voiceId) = 0;
    /// Swallows this frame's virtual keys.
    virtual void ConsumeKeys() = 0;
};
