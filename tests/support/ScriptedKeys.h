#pragma once
// A keyboard the test plays: keys held and let go by hand, or a script of the keys held in
// each frame. Fed to the real virtual keys, it stands for the keyboard device.

#include "engine/input_system/IKavraKeyBase.h"

#include <cstdint>
#include <set>
#include <vector>

namespace Kavra::Testing {

class ScriptedKeys : public InputSystem::IKavraKeyBase {
public:
    /// The keyboard's 144 keys by default.
    explicit ScriptedKeys(std::int32_t keyCount = 144) : keyCount_(keyCount) {}

    void Hold(std::int32_t key) { down_.insert(key); }
    void Let(std::int32_t key) { down_.erase(key); }
    /// frames[i]: the keys held during frame i; from the end of the script on, none.
    void Script(std::vector<std::vector<std::int32_t>> frames) { script_ = std::move(frames); }
    /// Starts a frame: the held keys become the previous state; a script, when set, chooses
    /// the keys held now.
    void StartFrame(std::uint64_t frame)
    {
        previous_ = down_;
        if (script_.empty())
            return;
        down_.clear();
        if (frame < script_.size())
            down_.insert(script_[frame].begin(), script_[frame].end());
    }

    void ClearAll() override { down_.clear(); }
    void Clear(std::int32_t key) override { down_.erase(key); }
    bool IsDown(std::int32_t key) const override { return down_.count(key) != 0; }
    bool IsPressed(std::int32_t key) const override { return IsDown(key) && previous_.count(key) == 0; }
    bool IsReleased(std::int32_t key) const override { return !IsDown(key) && previous_.count(key) != 0; }
    std::int32_t GetKeyCount() const override { return keyCount_; }

private:
    std::int32_t keyCount_;
    std::set<std::int32_t> down_;
    std::set<std::int32_t> previous_;
    std::vector<std::vector<std::int32_t>> script_;
};

} // namespace Kavra::Testing
