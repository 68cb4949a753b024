#pragma once
// A game pad: buttons 0..127 as keys, then extra keys from 128 that only binds set;
// axes as -1..1 with a dead zone; the first hat direction.

#include "engine/input_system/IKavraInputDevice.h"
#include "engine/input_system/IKavraKeyBase.h"

#include <memory>

namespace Kavra::InputSystem {

class IKavraGamePadKeyBind;

class KaGamePadDevice : public IKavraInputDevice, public IKavraKeyBase {
public:
    /// True for the stand-in of a pad index that has no pad.
    virtual bool IsNull() const = 0;
    virtual std::int32_t GetAxisCount() const = 0;
    virtual float GetAxisX() const = 0;
    virtual float GetAxisY() const = 0;
    virtual float GetAxisZ() const = 0;
    virtual float GetAxisRX() const = 0;
    virtual float GetAxisRY() const = 0;
    virtual float GetAxisRZ() const = 0;
    /// The first hat in hundredths of a degree clockwise from north; -1 when centred.
    virtual std::int32_t GetPOV() const = 0;
    virtual void ClearBinds() = 0;
    /// Ignores a null bind and a bind whose key the pad does not have.
    virtual void AddBind(const std::shared_ptr<IKavraGamePadKeyBind>& bind) = 0;
    /// Removes the first entry holding this bind object.
    virtual void RemoveBind(const std::shared_ptr<IKavraGamePadKeyBind>& bind) = 0;
};

} // namespace Kavra::InputSystem
