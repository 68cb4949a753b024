#pragma once
// What one object does to another: a strike, a shot, a skill, an item's effect, a trap, a
// card, a condition. The doer fills it and hands it to the target's IGameObj::ReceiveHit.

#include <cstdint>

class CActor;
class IGameObj;
class IItemImpl;

struct DamageRequest {
    CActor* source = nullptr;      // null for traps, the floor, starvation
    IGameObj* target = nullptr;
    std::int32_t hitKind = -1;     // the hit rule; also the cause kind of a resulting death
    std::int32_t damageKind = -1;  // 0-4 the damage formula, 6 a condition change
    std::int32_t stat = 0;         // 0 condition, 1 HP, 2 max-HP base, 4 satiety, 5 its maximum,
                                   // 7 strength, 8 max strength, 9 level, 10-12 an item's property
    std::uint8_t reaction = 0;     // the hit is itself a reaction; it is not answered
    std::int32_t lost = 0;
    std::int32_t gained = 0;
    std::int32_t conditionKind = -1;   // eConditionType for stat 0
    std::uint16_t conditionFlags = 0;  // 1 count in floors, 2 remove instead of inflict, 4 already turned
                                       // to the curse holder (its result says so)
    std::int16_t turns = -1;           // -1: the condition's own length
    std::uint8_t itemProperty = 255;   // stats 10-12: which property of the item
    std::uint8_t passedByte = 255;     // passed on unchanged
    std::int16_t itemAmount = 0;       // stats 10-12: the signed change
    IItemImpl* item = nullptr;
};
