/*
 * Answers pad queries with fixed neutral values and ignores every command, so its only data is the
 * index it was made for. With that index and the pad kind, the input system's list can find it
 * like a real pad.
 */
#pragma once
// The stand-in for a pad index that has no pad: it reports nothing, so callers never
// test for a missing pad.

#include "engine/input_system/KaGamePadDevice.h"

namespace Kavra::InputSystem {

class KaNullGamePadDevice : public KaGamePadDevice {
public:
    explicit KaNullGamePadDevice(std::int32_t index) : index_(index) {}

    std::int32_t GetKind() const override { return kGamePadDevice; }
    // Stays released even after CreateDevice has returned it, so KaInputSystem::UpdateAll never
    // polls it.
    std::int32_t GetState() const override { return kDeviceReleased; }
    std::int32_t GetIndex() const override { return index_; }
    void Poll() override {}

    void ClearAll() override {}
    void Clear(std::int32_t) override {}
    bool IsDown(std::int32_t) const override { return false; }
    bool IsPressed(std::int32_t) const override { return false; }
    bool IsReleased(std::int32_t) const override { return false; }
    std::int32_t GetKeyCount() const override { return 0; }

    bool IsNull() const override { return true; }
    std::int32_t GetAxisCount() const override { return 0; }
    float GetAxisX() const override { return 0.0f; }
    float GetAxisY() const override { return 0.0f; }
    float GetAxisZ() const override { return 0.0f; }
    float GetAxisRX() const override { return 0.0f; }
    float GetAxisRY() const override { return 0.0f; }
    float GetAxisRZ() const override { return 0.0f; }
    // Centred has to be -1: 0 would mean north and would set off a hat bind of angle 0.
    std::int32_t GetPOV() const override { return -1; }
    void ClearBinds() override {}
    void AddBind(const std::shared_ptr<IKavraGamePadKeyBind>&) override {}
    void RemoveBind(const std::shared_ptr<IKavraGamePadKeyBind>&) override {}

private:
    std::int32_t index_;
};

} // namespace Kavra::InputSystem
