#pragma once
// One filed run of a dungeon, 768 bytes, kept in the progress record's best-run tables and
// stored in the save stream exactly as it lies in memory.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class CDungeonMap;
class GameProgressData;

struct RunItemSnapshot
{
    static constexpr std::uint8_t kNoAbility = 255;

    char Name[64];             ///< Shift-JIS, zero-terminated
    std::uint32_t Flags;       ///< bit 1 cursed, bit 2 blessed, bit 31 an item is present
    std::uint8_t Abilities[20];

    static constexpr std::uint32_t kCursed = 0x2, kBlessed = 0x4, kPresent = 0x80000000u;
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
    static constexpr std::size_t kTextBytes = 256;
    /// How a run ended.
    enum EndKind : std::int32_t { kEndOther = -1, kEndFallen = 0, kEndCleared = 1, kEndGaveUp = 2, kEndReturned = 3 };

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
    /// Fills the record from the run in progress (dungeon, floor, turns, time and purse of the
    /// progress record), its score, its closing sentence and the snapshots of the map's leader
    /// and partners. Defined by the item library, which knows actors and items.
    static void Fill(RunRecord& record, std::int32_t endKind, std::int32_t causeKind, std::int32_t causeId,
                     const char* killerName, const GameProgressData& progress, const CDungeonMap& map);
    /// True when both texts and every item name are terminated and the dungeon id is -1..12.
    bool IsSound() const;
};

/// The score of a run: for a cleared run (turns not 0) 1,000,000 plus the time and turn
/// bonuses, then 5,000 per floor below the first, the money term of the purse (full up to
/// 99,999, a tenth above, a ten-thousandth from a million on) and the value of the belongings.
std::uint32_t RunScore(std::int32_t endKind, std::int32_t floor, double seconds, std::int32_t purse,
                       std::int32_t turns, std::uint32_t belongings);

/// What the closing sentence of a run names besides the cause.
struct RunEndContext {
    std::string leaderName;
    std::string floorName;
    /// The progress record's "ending_type": which cleared text a cleared run gets.
    std::int32_t endingType = 0;
    /// The name of an orb kind, or null outside the orb table.
    std::function<const char*(std::int32_t)> orbName;
};

/// Writes the closing sentence of a run into the buffer (always terminated; empty where the
/// cause names nothing that can be written).
void RunEndMessage(char (&buffer)[RunRecord::kTextBytes], const RunEndContext& context, std::int32_t endKind,
                   std::int32_t floor, std::int32_t causeKind, std::int32_t causeId, const char* killerName);

static_assert(sizeof(RunItemSnapshot) == 88);
static_assert(sizeof(RunLeaderSnapshot) == 276);
static_assert(sizeof(RunPartnerSnapshot) == 100);
static_assert(sizeof(RunRecord) == 768);
static_assert(offsetof(RunRecord, EndText) == 24);
static_assert(offsetof(RunRecord, Leader) == 280);
static_assert(offsetof(RunRecord, Partners) == 556);
static_assert(offsetof(RunRecord, Zero) == 756);
