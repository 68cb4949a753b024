#pragma once
// A power item: an amount added to an actor's four barrage-power values.

#include "items/IItemImpl.h"

class CPowerImpl : public IItemImpl {
public:
    void WriteExtraRecord(std::uint8_t* destination, std::uint16_t size) const override;
    /// Takes the amount; always true.
    bool ReadExtraRecord(const std::uint8_t* source, std::uint16_t size) override;
    std::uint16_t GetExtraRecordSize() const override { return 4; }
    bool CopyFrom(const IItemImpl* other) override;
    bool SameAs(const IItemImpl* other) const override;
    const char* GetName() const override;
    const char* GetReading() const override;
    const char* GetDescription() const override;
    /// Applies the amount to the user at the delay.
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
    std::int32_t GetAmount() const override { return amount_; }
    void SetDropValue(std::int32_t value) override { amount_ = value; }
    void ApplyLegacyValue(std::int32_t value) override { amount_ = value; }

    /// Adds the amount to each barrage power, each kept at its cap (a value above it drops to
    /// it, a positive amount never lowers it) and within 0..300.
    void Apply(CActor* actor) override;
    void SetAmount(std::int32_t amount) { amount_ = amount; }

private:
    std::int32_t amount_ = 0;
};
