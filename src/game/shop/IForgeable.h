#pragma once
// What forging asks of a weapon or a shield: its correction, the limit it may reach, and its
// display name; the item classes of weapons and shields answer it.

#include <cstdint>
#include <string>

class IForgeable {
public:
    virtual ~IForgeable() = default;
    virtual bool IsWeapon() const = 0;
    virtual std::int32_t GetCorrection() const = 0;
    virtual std::int32_t GetCorrectionLimit() const = 0;
    /// Sets the correction; the item clamps it to its bounds.
    virtual void SetCorrection(std::int32_t value) = 0;
    virtual std::string GetDisplayName() const = 0;
};
