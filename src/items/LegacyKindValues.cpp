/*
 * Turns the kind value V of an old item record into the state of an item that already exists.
 * LegacyValueRuleOfFamilies picks a function by category, and null means these families have
 * nothing to apply. Each rule checks the item again, by cast or category, and leaves a null or
 * foreign item unchanged.
 */
#include "items/LegacyKindValues.h"

#include "items/COtherImpl.h"
#include "items/CPowerImpl.h"
#include "items/CRankedItemImpl.h"

void ApplyLegacyRankedValue(IItemImpl* item, std::int32_t value)
{
    auto* ranked = dynamic_cast<CRankedItemImpl*>(item);
    if (!ranked)
        return;
    // The shifts work on an unsigned copy and each int8 cast brings the sign back. V = 0x00FE0302
    // ranks up twice, adds 3 levels and sets correction -2; a low byte of 0x80 or more is
    // negative, so the loop does not run.
    const auto bits = static_cast<std::uint32_t>(value);
    const auto rankUps = static_cast<std::int8_t>(bits & 0xff);
    for (std::int32_t i = 0; i < rankUps; ++i)
        ranked->RankUp();
    ranked->AddLevel(static_cast<std::int8_t>((bits >> 8) & 0xff));
    ranked->SetCorrection(static_cast<std::int8_t>((bits >> 16) & 0xff));
}

void ApplyLegacyMoneyValue(IItemImpl* item, std::int32_t value)
{
    if (auto* coins = dynamic_cast<Money*>(item))
        coins->SetAmount(value);
}

void ApplyLegacyPowerValue(IItemImpl* item, std::int32_t value)
{
    if (auto* power = dynamic_cast<CPowerImpl*>(item))
        power->SetAmount(value);
}

void ApplyLegacyTagValue(IItemImpl* item, std::int32_t value)
{
    // An old record's tag starts with no uses, so adding V is setting its drop value.
    if (item && item->GetCategory() == Tag)
        item->SetDropValue(value);
}

LegacyValueRule LegacyValueRuleOfFamilies(std::int32_t category)
{
    switch (category) {
    case Weapon:
    case Shield:
        return ApplyLegacyRankedValue;
    case Other:
        return ApplyLegacyMoneyValue; // only the money kinds keep an amount
    case Power:
        return ApplyLegacyPowerValue;
    case Tag:
        return ApplyLegacyTagValue;
    default:
        return nullptr;
    }
}
