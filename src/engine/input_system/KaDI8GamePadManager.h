#pragma once
// The game pads, found once: the pads attached at the first start of the input system,
// in the system's order, then null pads appended for indices asked for beyond them.
// A pad plugged in later is not seen.

#include "engine/input_system/IKavraInputDevice.h"
#include "engine/system/singleton.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class InputContext;
}

namespace Kavra::InputSystem {

class KaDI8GamePadManager {
public:
    /// Lists the attached pads, appends one pad device for each and opens them; false
    /// at the first pad that cannot be opened.
    bool Enumerate(platform::InputContext* input);
    /// The number of pads found (null pads not counted).
    std::uint32_t GetPadCount() const { return padCount_; }
    /// The pad of this index, appending null pads up to it; null for a negative index.
    std::shared_ptr<IKavraInputDevice> GetPad(std::int32_t index);

private:
    friend class System::singleton<KaDI8GamePadManager>;
    KaDI8GamePadManager() = default;

    std::uint32_t padCount_ = 0;
    std::vector<std::shared_ptr<IKavraInputDevice>> pads_;
};

} // namespace Kavra::InputSystem
