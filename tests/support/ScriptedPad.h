#pragma once
// A game pad the test plays: buttons (and the direction keys from 128) held and let go by
// hand, and a plug the test can pull. It stands where the game puts pad 0 among the virtual
// keys' devices; StartFrame must run before each frame's poll.

#include "engine/input_system/KaGamePadDevice.h"
#include "support/ScriptedKeys.h"

namespace Kavra::Testing {

class ScriptedPad : public InputSystem::KaGamePadDevice {
public:
    explicit ScriptedPad(std::int32_t buttonCount = 12) : keys_(buttonCount) {}

    void Hold(std::int32_t key) { keys_.Hold(key); }
    void Let(std::int32_t key) { keys_.Let(key); }
    /// The held keys become the previous state.
    void StartFrame() { keys_.StartFrame(0); }
    /// False once the test has pulled the pad out.
    bool connected = true;

    std::int32_t GetKind() const override { return InputSystem::kGamePadDevice; }
    std::int32_t GetState() const override { return InputSystem::kDeviceInUse; }
    std::int32_t GetIndex() const override { return 0; }
    void Poll() override {}
    void ClearAll() override { keys_.ClearAll(); }
    void Clear(std::int32_t key) override { keys_.Clear(key); }
    bool IsDown(std::int32_t key) const override { return connected && keys_.IsDown(key); }
    bool IsPressed(std::int32_t key) const override { return connected && keys_.IsPressed(key); }
    bool IsReleased(std::int32_t key) const override { return connected && keys_.IsReleased(key); }
    std::int32_t GetKeyCount() const override { return keys_.GetKeyCount(); }

    /// A pad pulled out reads as no pad at all.
    bool IsNull() const override { return !connected; }
    std::int32_t GetAxisCount() const override { return 2; }
    float GetAxisX() const override { return 0; }
    float GetAxisY() const override { return 0; }
    float GetAxisZ() const override { return 0; }
    float GetAxisRX() const override { return 0; }
    float GetAxisRY() const override { return 0; }
    float GetAxisRZ() const override { return 0; }
    std::int32_t GetPOV() const override { return -1; }
    void ClearBinds() override {}
    void AddBind(const std::shared_ptr<InputSystem::IKavraGamePadKeyBind>&) override {}
    void RemoveBind(const std::shared_ptr<InputSystem::IKavraGamePadKeyBind>&) override {}

private:
    ScriptedKeys keys_;
};

} // namespace Kavra::Testing
