#pragma once
// What the stronghold's forge and prayer ask of a weapon or a shield: its correction and the
// limit it may reach, its level and its display name. The ranked items (weapons and shields)
// answer it with their own operations.

#include <cstdint>

class IForgeable {
public:
    virtual ~IForgeable() = default;
    virtual bool IsWeapon() const = 0;
    virtual std::int32_t GetCorrection() const = 0;
    /// How high the correction may go.
    virtual std::int32_t GetCorrectionLimit() const = 0;
    /// Sets the correction clamped to the item's bounds; false when that changed nothing.
    virtual bool SetCorrection(long value) = 0;
    /// Gains levels; nothing for amount <= 0 or a fully grown item.
    virtual void AddLevel(std::int64_t amount) = 0;
    virtual const char* GetDisplayName() const = 0;
};
