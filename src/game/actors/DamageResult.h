#pragma once
// The decided outcome of a DamageRequest: filled by the target's IGameObj::ReceiveHit,
// applied by IGameObj::ApplyHitResult when the presentation reaches it.

#include "game/actors/DamageRequest.h"

#include <cstdint>

struct DamageResult {
    /// Result flags.
    static constexpr std::uint16_t kCountInFloors = 0x1;
    static constexpr std::uint16_t kRemove = 0x2;
    static constexpr std::uint16_t kRedirected = 0x4; // to the curse holder
    static constexpr std::uint16_t kConverted = 0x8;  // a condition turned into damage

    CActor* source = nullptr;
    IGameObj* target = nullptr;
    std::uint8_t hit = 0;      // landed; set by the doer's roll, ReceiveHit may clear it
    std::uint8_t critical = 0;
    std::uint8_t quietLog = 0; // messages go to the log without popping the window up
    std::uint8_t visible = 0;  // the target stands where the player sees
    std::int16_t attackTypeId = -1;
    float time = 0;            // presentation time of the hit within its action
    std::int32_t lost = 0;
    std::int32_t gained = 0;
    DamageRequest request;
    std::int32_t conditionKind = -1;
    std::uint16_t flags = 0;
    std::int16_t turns = -1;
    std::uint8_t itemProperty = 255;
    std::uint8_t passedByte = 255;
    std::int16_t itemAmount = 0;
    IItemImpl* item = nullptr;
};
