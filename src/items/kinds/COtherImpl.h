#pragma once
// The plain goods and story items: texts and prices only. Money and the candies derive from it.

#include "items/IItemImpl.h"

#include <functional>
#include <string>

class COtherImpl : public IItemImpl {
public:
    const char* GetName() const override;
    const char* GetReading() const override;
    const char* GetDescription() const override;
    /// The kind's table prices; a curse or blessing changes nothing.
    std::int32_t GetBuyPrice() const override;
    std::int32_t GetSellPrice() const override;
};

/// Coins: an amount shown as "￥n" that combines with other coins of its kind.
class Money : public COtherImpl {
public:
    static constexpr std::int32_t kLargestAmount = 999'999'999;

    void WriteExtraRecord(std::uint8_t* destination, std::uint16_t size) const override;
    /// Takes the amount and refreshes the label; always true.
    bool ReadExtraRecord(const std::uint8_t* source, std::uint16_t size) override;
    std::uint16_t GetExtraRecordSize() const override { return 4; }
    /// The base check and an amount below one billion.
    bool Validate() override;
    bool CopyFrom(const IItemImpl* other) override;
    bool SameAs(const IItemImpl* other) const override;
    /// Adds the other's amount; false when they may not combine.
    bool Combine(IItemImpl* material) override;
    /// Coins of the same kind whose sum stays within the largest amount.
    bool CanCombine(const IItemImpl* material) const override;
    void UpdateDisplayName() override;
    const char* GetDisplayName() const override;
    /// A random amount 100-300.
    bool LoadParams() override;
    std::int32_t GetAmount() const override { return amount_; }
    void SetDropValue(std::int32_t value) override { SetAmount(value); }
    void ApplyLegacyValue(std::int32_t value) override { SetAmount(value); }

    /// Sets the amount and refreshes the label.
    void SetAmount(std::int32_t amount);

protected:
    std::int32_t amount_ = 0;
    std::string label_;
};

/// The offering coin that falls beside an attacked actor: never combined, no label.
class EndowedMoney : public Money {
public:
    bool Combine(IItemImpl* material) override { return IItemImpl::Combine(material); }
    bool CanCombine(const IItemImpl* material) const override { return IItemImpl::CanCombine(material); }
    void UpdateDisplayName() override {}
    const char* GetDisplayName() const override { return GetName(); }
    /// A random amount 1-100.
    bool LoadParams() override;
};

/// Ranks a weapon or shield up.
class WonderCandy : public COtherImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
};

/// Gives a weapon or shield one level.
class LargeWonderCandy : public COtherImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
};

/// Where a used candy charges the price of unpaid shop goods: the floor's shop installs it;
/// without one the charge goes nowhere.
void SetShopDebtSink(std::function<void(std::int32_t)> sink);
void AddShopDebt(std::int32_t amount);
