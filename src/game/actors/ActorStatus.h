#pragma once
// Who an actor is and its numbers: category, character kind, rank and level, hit points,
// satiety (a partner's friendship), strength, attack, defence, experience, barrage power, the
// equipped items' serials for the save file, its name and facing and a few bytes of floor
// state. The setters keep every number inside its range.

#include <cstddef>
#include <cstdint>

class Deserializer;
class Serializer;

/// Bits of ActorStatus::displayFlags.
enum eActorDisplayFlags : std::uint32_t {
    kDisplayYukkuri = 0x1,   ///< drawn with the Yukkuri sheet, named after it
    kDisplayScapegoat = 0x2, ///< drawn with the decoy sheet, named after it
    kDisplayInGap = 0x4,     ///< only the gap picture is drawn
    kDisplayShadow = 0x8,    ///< a shadow is drawn under the actor
};

enum eActorCategory : std::int32_t { kActorPlayer = 0, kActorFriend = 1, kActorNonPlayer = 2, kActorEnemy = 3 };

/// The race bits the status rules read.
enum eActorRaceBit : std::uint32_t { kRaceBoss = 18, kRaceExtraBoss = 19 };

/// The races, by bit number of ActorStatus::raceBits (bit 0 is the plain race).
enum eActorRace : std::uint32_t {
    RaceNormal, RaceEar, RaceFloat, RaceGod, RaceSpirit, RaceExocet, RaceSteal, RaceSpecter, RaceGuard, RaceSatori,
    RaceAquatic, RaceFairy, RaceOgre, RaceMagician, RaceMoonRace, RaceTengu, RaceNyudo, RaceHeavenRace, RaceBoss,
    RaceExtraBoss,
};

/// The race word's bit for a race.
constexpr std::uint32_t RaceBit(eActorRace race) { return 1u << race; }

inline constexpr std::int32_t kBossRank = 6;

/// Values of the stable-state word (ActorStatus::extra): how a character stands against some
/// attacks. Builders set it and the record saves it; no rule reads it yet.
enum eStableState : std::uint16_t { kStableNone, kStableMissileGuard, kStableParry, kStableOverHard };

struct ActorStatus {
    /// Bytes of the saved record, and of a record written before strengthBonus was saved.
    static constexpr std::size_t kRecordBytes = 106;
    static constexpr std::size_t kLegacyRecordBytes = 104;
    static constexpr std::uint32_t kFirstVersionWithStrengthBonus = 0x10004;
    /// The name's bytes without its terminator.
    static constexpr std::size_t kNameBytes = 32;

    std::uint8_t category = 255;
    std::uint8_t type = 255;
    std::uint8_t rank = 0;
    std::uint8_t level = 0;
    std::uint32_t displayFlags = 0;
    std::uint32_t raceBits = 0;
    std::uint16_t hp = 15;
    std::uint16_t maxHpBase = 15;
    float maxHpRate = 1.0f;
    std::uint16_t maxHpBonus = 0;
    std::uint16_t satiety = 100;
    std::uint16_t maxSatiety = 100;
    std::uint16_t strength = 8;
    std::uint16_t maxStrength = 8;
    std::uint16_t strengthBonus = 0;
    std::uint16_t barrageType = 0;
    std::uint16_t barragePower[4] = {1, 1, 1, 1};
    std::uint16_t baseAttack = 7;
    std::uint16_t baseDefence = 0;
    std::uint32_t experience = 0;
    std::int32_t weaponId = -1;
    std::int32_t shieldId = -1;
    std::int32_t amuletId = -1;
    std::int32_t rememberedTarget = -1;
    char name[kNameBytes + 1] = {};
    std::uint8_t facing = 4;
    std::uint8_t sightRange = 2;
    std::uint8_t lastRoom = 255;
    std::uint8_t texType = 0;
    std::uint8_t tactic = 0;
    std::uint16_t extra = 0; ///< the stable-state word (eStableState)

    /// clamp(bonus + round(rate x base), 1, 999), rounding half away from zero.
    std::int32_t GetMaxHp() const;
    bool HasRace(std::uint32_t bit) const { return (raceBits >> bit) & 1u; }

    /// HP := clamp(value, 0, GetMaxHp()).
    void SetHp(std::int32_t value);
    /// Clamps to 1..999, then HP into the new maximum.
    void SetMaxHpBase(std::int32_t value);
    /// Below 1 becomes 1; at most the ceiling clamp(maxStrength + strengthBonus, 1, 15).
    void SetStrength(std::int32_t value);
    /// Clamps to 1..15, then strength against the new ceiling.
    void SetMaxStrength(std::int32_t value);
    /// Clamps to 0..15, then strength against the new ceiling.
    void SetStrengthBonus(std::int32_t value);
    /// clamp(maxStrength + strengthBonus, 1, 15).
    std::int32_t StrengthCeiling() const;

    /// Copies a Shift-JIS name, cut on a character boundary to at most `limit` (<= 32) bytes.
    void SetName(const char* text, std::size_t limit = kNameBytes);

    /// Appends the 106-byte record; the bytes after the name's terminator are zeros.
    void Save(Serializer& out) const;
    /// Reads the record in the layout of the reader's version (104 bytes before 0x10004,
    /// leaving strengthBonus 0); the name is always terminated. A short record fails the reader.
    void Load(Deserializer& in);
};

/// The length in bytes of the longest prefix of `text` (at most `limit` bytes) that ends on
/// a Shift-JIS character boundary.
std::size_t ShiftJisPrefixLength(const char* text, std::size_t limit);
