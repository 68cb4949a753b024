#pragma once
// Input for tests and scripted runs. It enters where real input enters: key states go
// into the keyboard state that key events write, and a virtual pad is listed, opened
// and read by the joystick system like a real one. The engine's devices therefore read
// scripted input exactly as they read the player's.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class ScriptedKeyboard {
public:
    /// frames[i]: the key numbers (0..143, the engine's keyboard order) held in frame i.
    explicit ScriptedKeyboard(std::vector<std::vector<int>> frames);

    /// Writes the key states of frame i: listed keys down, every other key up. Past the
    /// last frame every key is up and the result is false.
    bool Apply(std::size_t frame) const;
    std::size_t GetFrameCount() const { return frames_.size(); }

private:
    std::vector<std::vector<int>> frames_;
};

class VirtualPad {
public:
    /// Attaches a pad with these counts (the pad manager lists it from then on); null
    /// when the joystick system cannot make one.
    static std::unique_ptr<VirtualPad> Attach(int axes, int buttons, int hats);
    /// Detaches the pad.
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    /// The values become visible at the pad's next refresh (its device's poll).
    void SetAxis(int axis, std::int16_t value);
    void SetButton(int button, bool down);
    /// A hat direction in hundredths of a degree (multiples of 4500), or -1 for centred.
    void SetHat(int hat, std::int32_t pov);

private:
    VirtualPad(int deviceIndex, void* joystick);

    int deviceIndex_;
    void* joystick_; // SDL_Joystick
};

} // namespace platform
