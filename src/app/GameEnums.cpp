/*
 * Publishes name tables to Lua as globals. Enumerations whose values are array positions go
 * through LuaRegisterEnum, those with explicit values through LuaRegisterEnumValues, and those
 * without names through RegisterCountOnly. The static arrays are the one source for both the Lua
 * tables and the two span functions, so C++ and scripts see the same numbering. RegisterGameEnums
 * walks the two descriptor arrays and adds the progress record's own names between them.
 */
#include "app/GameEnums.h"

#include "app/GameProgressData.h"
#include "app/LuaHelpers.h"

#include <lua.hpp>

#include <cstdint>
#include <iterator>

namespace {

// The position is the value: Weapon is 0, Trap 10, Stair 13, and MaxItem becomes 14. The strings
// are the keys scripts use, so renaming one breaks the scripts that name it.
const char* const kItemCategoryNames[] = {
    "Weapon", "Shield", "Amulet", "Food", "Drug", "Card", "Tag", "Sukima", "Orb", "Other",
    "Trap", "Power", "Newspaper", "Stair"
};

// Values again follow position: Ear is 0, AntiEar 16, LifeUpHigh 202. A name put in the middle
// raises the value of each one after it, so numbers stored elsewhere would then mean another
// entry; adding at the end leaves the existing values alone.
const char* const kOrbTypeNames[] = {
    "Ear", "Float", "God", "Spirit", "Exocet", "Steal", "Specter", "Satori", "Aquatic", "Fairy",
    "Ogre", "Magician", "MoonRace", "Tengu", "Nyudo", "HeavenRace", "AntiEar", "AntiFloat",
    "AntiGod", "AntiSpirit", "AntiExocet", "AntiSteal", "AntiSpecter", "AntiBoss",
    "AntiExtraBoss", "AntiSatori", "AntiAquatic", "AntiFairy", "AntiOgre", "AntiMagician",
    "AntiMoonRace", "AntiTengu", "AntiNyudo", "AntiHeavenRace", "Map", "Antibody", "Calming",
    "Insomnia", "Danger", "LongCast", "Stronger", "Bagua", "Dummy", "Happiness", "SmallEater",
    "Edacity", "Miracle", "Burnout", "Gather", "Explosion", "BigEater", "GuardSteal", "Heavy",
    "Convert", "Avoid", "Counter", "Lengthen", "BroadRange", "Healing", "Fatal", "Hit",
    "Weather", "Apotropaic", "Destruction", "Endowment", "GuardVampire", "Judgment", "Sadist",
    "Masochist", "Misery", "Weakening", "Misfire", "Aging", "Whiff", "Recording", "Hibernation",
    "Penetration", "Uncovering", "Shortening", "Relief", "BlowOut", "Psychography",
    "CannonShot", "Liberation", "AttackBooster", "DefenseBooster", "LifeBooster",
    "MultipleAttack", "Expand", "Lost", "TakeInFire", "ThrowingCoins", "Light",
    "ThrowingWeapons", "Restoration", "WideRange", "Childish", "Negative", "Parody",
    "LifeBoosterLow", "LifeBoosterMid", "LifeBoosterHigh", "DamageBoosterLow",
    "DamageBoosterMid", "DamageBoosterHigh", "ReduceDamageLow", "ReduceDamageMid",
    "ReduceDamageHigh", "PowerBooster", "ExpGainLow", "ExpGainMid", "ExpGainHigh", "DearFriend",
    "Estranging", "Revival", "LongLasting", "DoubleAttack", "Artfulness", "Valiant", "Humility",
    "CounterAttack", "BloodSucker", "Critical", "SpellDamageBooster", "Desperate", "Adamancy",
    "SelfDestruction", "Telegnosis", "Orientation", "Autopurification", "FullCare", "Phoenix",
    "Healthy", "Levitation", "EarKiller", "FloatKiller", "GodKiller", "SpiritKiller",
    "ExocetKiller", "StealKiller", "SpecterKiller", "SatoriKiller", "AquaticKiller",
    "FairyKiller", "OgreKiller", "MagicianKiller", "TenguKiller", "EarGuard", "FloatGuard",
    "GodGuard", "SpiritGuard", "ExocetGuard", "StealGuard", "SpecterGuard", "SatoriGuard",
    "AquaticGuard", "FairyGuard", "OgreGuard", "MagicianGuard", "TenguGuard", "OverDrive",
    "HeartfulFamily_K", "Sweets", "FakeBoss", "UnavoidableAttack", "HeartfulFamily_S",
    "CherryPicking", "TripleAttack", "DevotedTeaDrinker", "DedicatedDrinker", "Flying",
    "SpecterBuster", "CandySearcher", "HardWorker", "TreasureHunter", "Snatcher", "GodOfGruel",
    "ExpandedOnbashira", "MeteoricOnbashira", "AlwaysTorpor", "WillNotGiveInToRain",
    "Mishaguchi", "DoubleSanctuary", "FantasticSealing", "DragonKiller", "MasterSpark",
    "FinalSpark", "FinalMasterSpark", "FaithWeaponLow", "FaithWeaponMid", "FaithWeaponHigh",
    "FaithShieldLow", "FaithShieldMid", "FaithShieldHigh", "AttackUpLow", "AttackUpMid",
    "AttackUpHigh", "DefenseUpLow", "DefenseUpMid", "DefenseUpHigh", "LifeUpLow", "LifeUpMid",
    "LifeUpHigh"
};

// The digits in a name are not its value. The numbering has gaps that take no slot, so SE0004 is 4
// but SE0100 is 5, and SE1102 comes right after SE1100. Code that holds a number has to index this
// list rather than build the name from it.
const char* const kSETypeNames[] = {
    "SE0000", "SE0001", "SE0002", "SE0003", "SE0004", "SE0100", "SE0101", "SE0102", "SE0103",
    "SE0104", "SE0105", "SE0106", "SE0107", "SE0108", "SE0109", "SE0110", "SE0111", "SE0112",
    "SE0113", "SE0114", "SE0115", "SE0116", "SE0117", "SE0118", "SE0119", "SE0120", "SE0121",
    "SE0122", "SE0123", "SE0124", "SE0125", "SE0126", "SE0127", "SE0128", "SE0129", "SE0130",
    "SE0131", "SE0132", "SE0133", "SE0134", "SE0135", "SE0136", "SE0137", "SE0138", "SE0139",
    "SE0140", "SE0141", "SE0142", "SE0143", "SE0144", "SE0145", "SE0146", "SE0147", "SE0148",
    "SE0149", "SE0150", "SE0151", "SE0152", "SE0153", "SE0154", "SE0155", "SE0156", "SE0157",
    "SE0158", "SE0159", "SE0160", "SE0161", "SE0162", "SE0163", "SE0164", "SE0165", "SE0166",
    "SE0167", "SE0168", "SE0169", "SE0170", "SE0171", "SE0172", "SE0173", "SE0174", "SE0175",
    "SE0176", "SE0177", "SE0178", "SE0179", "SE0180", "SE0181", "SE0182", "SE0183", "SE0184",
    "SE0200", "SE0201", "SE0202", "SE0203", "SE0204", "SE0205", "SE0206", "SE0207", "SE0208",
    "SE0209", "SE0300", "SE0301", "SE0302", "SE0303", "SE0304", "SE0305", "SE0306", "SE0307",
    "SE0308", "SE0309", "SE0310", "SE0311", "SE0312", "SE0313", "SE0314", "SE0315", "SE0316",
    "SE0317", "SE0318", "SE0319", "SE0320", "SE0321", "SE0322", "SE0323", "SE0324", "SE0325",
    "SE0326", "SE0327", "SE0328", "SE0329", "SE0330", "SE0331", "SE0332", "SE0333", "SE0334",
    "SE0335", "SE0336", "SE0337", "SE0338", "SE0339", "SE0340", "SE0341", "SE0342", "SE0343",
    "SE0344", "SE0345", "SE0346", "SE0347", "SE0600", "SE0601", "SE0602", "SE0603", "SE0604",
    "SE0605", "SE0606", "SE0607", "SE0608", "SE0609", "SE0610", "SE0611", "SE0612", "SE0613",
    "SE0614", "SE0615", "SE0616", "SE0617", "SE0618", "SE0619", "SE0650", "SE0651", "SE0652",
    "SE0653", "SE0654", "SE0655", "SE0656", "SE0657", "SE0658", "SE0659", "SE0660", "SE0661",
    "SE0662", "SE0663", "SE0664", "SE0665", "SE0666", "SE0667", "SE0668", "SE0669", "SE1001",
    "SE1002", "SE1003", "SE1004", "SE1005", "SE1006", "SE1007", "SE1008", "SE1009", "SE1010",
    "SE1011", "SE1100", "SE1102", "SE1103", "SE1104", "SE1105", "SE1106", "SE1201", "SE1202",
    "SE1203", "SE1204", "SE1205", "SE1206", "SE1207", "SE1208", "SE1209", "SE1210", "SE1211",
    "SE1212", "SE1213", "SE1214", "SE1215", "JG000", "JG001", "JG002", "JG003", "JG004",
    "JG005", "JG006", "JG007"
};

// Each flag enumeration is a pair of arrays matched by position: name i has value i of the array
// below it. An entry added to one needs its partner at the same place in the other.
const char* const kWeponFlagNames[] = {"HAND", "THRUST", "GOURD"};
// Each value is a single bit, so flags combine with a bitwise or: HAND and GOURD together are 0x5.
const std::int32_t kWeponFlagValues[] = {0x1, 0x2, 0x4};
const char* const kAmuletFlagNames[] = {"AMULET", "SUWAKO", "KANAKO", "RIDUZI", "REIMU"};
const std::int32_t kAmuletFlagValues[] = {0x1, 0x2, 0x4, 0x8, 0x10};
const char* const kSukimaFlagNames[] = {"USE", "INSERT", "RETRIEVE"};
const std::int32_t kSukimaFlagValues[] = {0x1, 0x2, 0x4};
const char* const kItemUseFlagNames[] = {"DIRECT", "CHOOSE"};
const std::int32_t kItemUseFlagValues[] = {0x1, 0x2};
// Some names also occur in the amulet flags with other values: SUWAKO is 0x2 there and 0x200 here,
// AMULET 0x1 there and 0x4 here. A mask from one table can't be tested with the flags of the
// other.
const char* const kOrbFlagNames[] = {"WEAPON", "SHIELD", "AMULET", "COMBINE", "OVERLAP", "BASIC", "ABILITY",
                                     "UNIQUE", "SPELLCARD", "SUWAKO", "KANAKO", "RIDUZI", "REIMU"};
const std::int32_t kOrbFlagValues[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000};
const char* const kAbilityFlagNames[] = {"SECRET"};
const std::int32_t kAbilityFlagValues[] = {0x1};

// A table of consecutive values from 0; with no names only the count entry is published.
struct ConsecutiveEnum {
    const char* table;
    const char* countName;
    // The length of names where there are any; for a table without names it is a number written by
    // hand, to be kept in step with what it counts.
    std::int32_t count;
    // Null sends the table to RegisterCountOnly; otherwise it must hold at least count entries.
    const char* const* names;
};

// A table whose values are given one by one, for flags, where positions 0, 1, 2, 3 would not be
// separate bits.
struct ValueEnum {
    const char* table;
    std::int32_t count;
    const char* const* names;
    // Its length is not recorded: count comes from the names alone, so this array must be at least
    // as long as they are.
    const std::int32_t* values;
};

// Takes the array by reference, so the length is known at compile time. A plain pointer does not
// match, which keeps a lost length from passing unnoticed.
template <std::size_t N>
constexpr std::int32_t Count(const char* const (&)[N]) { return static_cast<std::int32_t>(N); }

// The sprite kinds of weapons and shields and the visual effects are numbered only, so
// their tables carry the count entry alone.
const ConsecutiveEnum kConsecutiveEnums[] = {
    {"eItemCategory", "MaxItem", Count(kItemCategoryNames), kItemCategoryNames},
    {"eWeaponTexType", "MaxWeapon", 85, nullptr},
    {"eShieldTexType", "MaxShield", 75, nullptr},
    {"eOrbType", "MaxOrb", Count(kOrbTypeNames), kOrbTypeNames},
    {"eEffectType", "MaxEffect", 339, nullptr},
    {"eSEType", "MaxSEType", Count(kSETypeNames), kSETypeNames},
};

// Names and values are joined here by hand; the compiler does not notice when a row pairs the
// names of one enumeration with the values of another.
const ValueEnum kValueEnums[] = {
    {"eWeponFlags", Count(kWeponFlagNames), kWeponFlagNames, kWeponFlagValues},
    {"eAmuletFlags", Count(kAmuletFlagNames), kAmuletFlagNames, kAmuletFlagValues},
    {"eSukimaFlags", Count(kSukimaFlagNames), kSukimaFlagNames, kSukimaFlagValues},
    {"eItemUseFlags", Count(kItemUseFlagNames), kItemUseFlagNames, kItemUseFlagValues},
    {"eOrbFlags", Count(kOrbFlagNames), kOrbFlagNames, kOrbFlagValues},
    {"eAbilityFlags", Count(kAbilityFlagNames), kAbilityFlagNames, kAbilityFlagValues},
};

// Lets a script read, for example, eWeaponTexType.MaxWeapon as 85. The new table replaces an older
// global of that name, and the Lua stack ends at the height it had before.
void RegisterCountOnly(lua_State* state, const ConsecutiveEnum& table)
{
    lua_newtable(state);
    lua_pushinteger(state, table.count);
    // The integer is on top, so the table is at -2; the call pops the integer and leaves the table
    // on top for the next one.
    lua_setfield(state, -2, table.countName);
    // Assigns through the pseudo-index of the globals and pops the table, which balances the
    // stack.
    lua_setfield(state, LUA_GLOBALSINDEX, table.table);
}

} // namespace

// Stops the build when a name is added or dropped without a change here. It sees only the lengths:
// two swapped names would pass and still change their values.
static_assert(std::size(kSETypeNames) == 228 && std::size(kOrbTypeNames) == 203);

// The span views the static array, so it stays valid for the whole program and its index is the
// enumeration value: entry 5 is SE0100.
std::span<const char* const> SoundEffectNames()
{
    return kSETypeNames;
}

std::span<const char* const> OrbTypeNames()
{
    return kOrbTypeNames;
}

void RegisterGameEnums(lua_State* state)
{
    for (const ConsecutiveEnum& table : kConsecutiveEnums) {
        // The test is needed because a table without names has a count above 0 but nothing to read
        // for it.
        if (table.names) LuaRegisterEnum(table.table, state, table.countName, table.count, table.names);
        else RegisterCountOnly(state, table);
    }
    // The progress record's global values and flags, under the names it keeps.
    const auto values = GameProgressData::ValueNames();
    const auto flags = GameProgressData::FlagNames();
    // Count and names come from the same object, so Max follows the progress record's list without
    // a number to maintain here.
    LuaRegisterEnum("eGV", state, "Max", static_cast<std::int32_t>(values.size()), values.data());
    LuaRegisterEnum("eGF", state, "Max", static_cast<std::int32_t>(flags.size()), flags.data());
    // The flag tables share one count name: eOrbFlags.MaxFlags is 13, the number of flags and not
    // a mask of them.
    for (const ValueEnum& table : kValueEnums)
        LuaRegisterEnumValues(table.table, table.values, state, "MaxFlags", table.count, table.names);
}
