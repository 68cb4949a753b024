#pragma once
// A pad bind: asked in each poll of its pad whether its direction is held; when it is,
// the pad sets the bind's key (a button below 128, an extra key from 128).

#include <cstdint>

namespace Kavra::InputSystem {

class KaGamePadDevice;

class IKavraGamePadKeyBind {
public:
    virtual std::int32_t GetKey() const = 0;
    /// Whether the direction is held on this pad now.
    virtual bool IsActive(const KaGamePadDevice& pad) const = 0;
    virtual ~IKavraGamePadKeyBind() = default;
};

} // namespace Kavra::InputSystem
