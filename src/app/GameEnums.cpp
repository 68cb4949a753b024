#include "app/GameEnums.h"

#include "app/LuaHelpers.h"

#include <lua.hpp>

#include <cstdint>
#include <iterator>

namespace {

const char* const kItemCategoryNames[] = {
    "Weapon", "Shield", "Amulet", "Food", "Drug", "Card", "Tag", "Sukima", "Orb", "Other",
    "Trap", "Power", "Newspaper", "Stair"
};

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

const char* const kGameValueNames[] = {
    "tenshi_event_phase", "yamame_event_phase", "lunchbox_snack_item_type", "ending_type",
    "last_change_floor", "change_floor_interval", "last_zone_id", "last_bgm_id", "robo_phase"
};

const char* const kGameFlagNames[] = {
    "bankruptcy", "open_route_01", "open_route_02", "open_route_03", "open_route_04",
    "open_route_05", "open_route_06", "open_route_07", "open_route_08", "open_route_09",
    "open_route_10", "open_route_11", "route_01_clear", "route_02_clear", "route_03_clear",
    "route_04_clear", "route_05_clear", "route_06_clear", "route_07_clear", "route_08_clear",
    "route_09_clear", "route_10_clear", "route_11_clear", "route_07_99_a_clear",
    "route_07_99_b_clear", "route_01_friends_come_in", "route_02_friends_come_in",
    "route_03_friends_come_in", "route_04_friends_come_in", "route_05_friends_come_in",
    "route_06_friends_come_in", "route_07_friends_come_in", "route_08_friends_come_in",
    "route_09_friends_come_in", "chapter_00_OP", "chapter_01_A", "chapter_01_B", "chapter_01_C",
    "chapter_02_A", "chapter_02_B", "chapter_03_A", "chapter_03_B", "chapter_04_A",
    "chapter_04_B", "chapter_05_A", "chapter_05_B", "chapter_06_A", "chapter_06_B",
    "chapter_06_C", "chapter_06_ED", "chapter_07_A", "chapter_07_B", "chapter_08_A",
    "chapter_08_B", "chapter_08_C", "chapter_09_A", "chapter_09_B", "chapter_09_C",
    "chapter_10_A", "chapter_10_B", "chapter_10_C", "chapter_10_D", "chapter_10_E",
    "chapter_10_F", "chapter_10_Ga", "chapter_10_Gb", "chapter_10_H", "chapter_10_Ia",
    "chapter_10_Sa", "chapter_10_Sb", "chapter_10_Sc", "reimu_or_medicine_was_killed_by_sanae",
    "chapter_11_A", "chapter_11_Ba", "chapter_11_Bb", "chapter_11_Ca", "chapter_11_Cb",
    "chapter_11_D", "chapter_11_E", "chapter_11_F", "chapter_11_G", "chapter_11_H",
    "chapter_11_Ia", "chapter_11_Ib", "chapter_11_J", "chapter_11_Ka", "chapter_11_Kb",
    "suwako_event_available", "kanako_event_available", "meiling_event_available",
    "sakuya_event_available", "aya_event_available", "yukari_event_available",
    "rinnosuke_event_available", "riduzi_event_available", "tenshi_event_available",
    "reimu_event_available", "akyu_event_available", "cirno_event_available",
    "tei_event_available", "nitori_event_available", "suwako_explain", "kanako_explain",
    "meiling_explain", "sakuya_explain", "aya_explain", "yukari_explain", "rinnosuke_explain",
    "riduzi_explain", "tenshi_explain", "reimu_explain", "akyu_explain", "cirno_explain",
    "tei_explain", "nitori_explain", "suwako_talk", "kanako_talk", "meiling_talk",
    "sakuya_talk", "aya_talk", "yukari_talk", "rinnosuke_talk", "riduzi_talk", "tenshi_talk",
    "reimu_talk", "akyu_talk", "cirno_talk", "tei_talk", "nitori_talk", "tutorial01_01",
    "tutorial01_02", "tutorial01_03", "tutorial01_04", "tutorial01_05", "tutorial01_06",
    "tutorial01_07", "tutorial01_08", "tutorial01_09", "tutorial01_10", "tutorial01_11",
    "tutorial01_12", "tutorial01_13", "tutorial01_14", "tutorial01_15", "tutorial01_16",
    "tutorial01_17", "tutorial01_18", "tutorial01_19", "tutorial01_20", "tutorial01_21",
    "tutorial01_22", "tutorial01_23", "tutorial01_24", "tutorial01_25", "tutorial01_26",
    "tutorial01_27", "tutorial02_01", "tutorial02_02", "tutorial02_03", "tutorial02_04",
    "tutorial02_05", "tutorial02_06", "tutorial02_07", "tutorial02_08", "tutorial02_09",
    "tutorial02_10", "tutorial02_11", "tutorial02_12", "tutorial02_13", "tutorial02_14",
    "tutorial02_15", "tutorial02_16", "tutorial02_17", "tutorial02_18", "tutorial02_19",
    "tutorial02_20", "tutorial02_21", "tutorial02_22", "tutorial04_01", "tutorial04_02",
    "tutorial04_03", "tutorial04_04", "tutorial04_05", "tutorial04_06", "tutorial04_07",
    "tutorial04_08", "tutorial04_09", "tutorial04_10", "tutorial04_11", "tutorial04_12",
    "tutorial04_13", "tutorial05_01", "tutorial05_02", "tutorial05_03", "tutorial05_04",
    "tutorial05_05", "tutorial05_06", "tutorial05_07", "tutorial05_08", "tutorial05_09",
    "tutorial05_10", "tenshi_event_trigger_flag", "back_to_title", "open_route_12",
    "route_12_clear", "route11_event01", "route11_event02", "route11_event03",
    "route_09_F02_clear", "route_09_F03_clear", "route_09_F04_clear", "route_09_F05_clear",
    "route_09_F06_clear", "route_09_F07_clear"
};

const char* const kWeponFlagNames[] = {"HAND", "THRUST", "GOURD"};
const std::int32_t kWeponFlagValues[] = {0x1, 0x2, 0x4};
const char* const kAmuletFlagNames[] = {"AMULET", "SUWAKO", "KANAKO", "RIDUZI", "REIMU"};
const std::int32_t kAmuletFlagValues[] = {0x1, 0x2, 0x4, 0x8, 0x10};
const char* const kSukimaFlagNames[] = {"USE", "INSERT", "RETRIEVE"};
const std::int32_t kSukimaFlagValues[] = {0x1, 0x2, 0x4};
const char* const kItemUseFlagNames[] = {"DIRECT", "CHOOSE"};
const std::int32_t kItemUseFlagValues[] = {0x1, 0x2};
const char* const kOrbFlagNames[] = {"WEAPON", "SHIELD", "AMULET", "COMBINE", "OVERLAP", "BASIC", "ABILITY",
                                     "UNIQUE", "SPELLCARD", "SUWAKO", "KANAKO", "RIDUZI", "REIMU"};
const std::int32_t kOrbFlagValues[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000};
const char* const kAbilityFlagNames[] = {"SECRET"};
const std::int32_t kAbilityFlagValues[] = {0x1};

// A table of consecutive values from 0; with no names only the count entry is published.
struct ConsecutiveEnum {
    const char* table;
    const char* countName;
    std::int32_t count;
    const char* const* names;
};

struct ValueEnum {
    const char* table;
    std::int32_t count;
    const char* const* names;
    const std::int32_t* values;
};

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
    {"eGV", "Max", Count(kGameValueNames), kGameValueNames},
    {"eGF", "Max", Count(kGameFlagNames), kGameFlagNames},
};

const ValueEnum kValueEnums[] = {
    {"eWeponFlags", Count(kWeponFlagNames), kWeponFlagNames, kWeponFlagValues},
    {"eAmuletFlags", Count(kAmuletFlagNames), kAmuletFlagNames, kAmuletFlagValues},
    {"eSukimaFlags", Count(kSukimaFlagNames), kSukimaFlagNames, kSukimaFlagValues},
    {"eItemUseFlags", Count(kItemUseFlagNames), kItemUseFlagNames, kItemUseFlagValues},
    {"eOrbFlags", Count(kOrbFlagNames), kOrbFlagNames, kOrbFlagValues},
    {"eAbilityFlags", Count(kAbilityFlagNames), kAbilityFlagNames, kAbilityFlagValues},
};

void RegisterCountOnly(lua_State* state, const ConsecutiveEnum& table)
{
    lua_newtable(state);
    lua_pushinteger(state, table.count);
    lua_setfield(state, -2, table.countName);
    lua_setfield(state, LUA_GLOBALSINDEX, table.table);
}

} // namespace

static_assert(std::size(kGameFlagNames) == 214 && std::size(kSETypeNames) == 228 &&
              std::size(kOrbTypeNames) == 203 && std::size(kGameValueNames) == 9);

void RegisterGameEnums(lua_State* state)
{
    for (const ConsecutiveEnum& table : kConsecutiveEnums) {
        if (table.names) LuaRegisterEnum(table.table, state, table.countName, table.count, table.names);
        else RegisterCountOnly(state, table);
    }
    for (const ValueEnum& table : kValueEnums)
        LuaRegisterEnumValues(table.table, table.values, state, "MaxFlags", table.count, table.names);
}
