#pragma once
// One filed run of a dungeon, 768 bytes, kept in the progress record's best-run tables and
// stored in the save stream exactly as it lies in memory.

#include <cstddef>
#include <cstdint>

struct RunItemSnapshot
{
    static constexpr std::uint8_t kNoAbility = 255;

    char Name[64];             ///< Shift-JIS, zero-terminated
    std::uint32_t Flags;       ///< bit 1 cursed, bit 2 blessed, bit 31 an item is present
    std::uint8_t Abilities[20];
};

struct RunLeaderSnapshot
{
    std::uint8_t Level;
    std::uint8_t Strength;     ///< low 4 bits current, high 4 bits maximum
    std::uint8_t Satiety;
    std::uint8_t SatietyMax;
    std::int16_t Hp;
    std::int16_t MaxHp;
    std::int32_t Experience;
    RunItemSnapshot Weapon;
    RunItemSnapshot Shield;
    RunItemSnapshot Amulet;
};

struct RunPartnerSnapshot
{
    static constexpr std::uint8_t kNoPartner = 255;

    std::uint8_t FriendType;
    std::uint8_t Level;
    std::uint8_t Strength;
    std::uint8_t Friendship;
    std::int16_t Hp;
    std::int16_t MaxHp;
    std::int32_t Experience;
    RunItemSnapshot Amulet;
};

struct RunRecord
{
    static constexpr std::size_t kPartnerCount = 2;

    std::int16_t DungeonId;    ///< -1 = empty record
    std::int16_t Floor;
    std::int32_t Turns;
    double Time;
    std::uint32_t Score;
    std::int32_t EndPurse;
    char EndText[256];
    RunLeaderSnapshot Leader;
    RunPartnerSnapshot Partners[kPartnerCount];
    std::uint8_t Zero[12];

    /// Makes the record empty: no dungeon, no text, no items, no partners.
    static void Reset(RunRecord& record);
};

static_assert(sizeof(RunItemSnapshot) == 88);
static_assert(sizeof(RunLeaderSnapshot) == 276);
static_assert(sizeof(RunPartnerSnapshot) == 100);
static_assert(sizeof(RunRecord) == 768);
static_assert(offsetof(RunRecord, EndText) == 24);
static_assert(offsetof(RunRecord, Leader) == 280);
static_assert(offsetof(RunRecord, Partners) == 556);
static_assert(offsetof(RunRecord, Zero) == 756);
