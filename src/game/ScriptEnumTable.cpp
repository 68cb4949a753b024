#include "game/ScriptEnumTable.h"

#include "app/GameProgressData.h"
#include "app/LuaHelpers.h"

#include <iterator>

namespace {

const char* const kDirectionTypeNames[] = {
    "North", "NorthEast", "East", "SouthEast", "South", "SouthWest", "West", "NorthWest"
};
const char* const kActorCategoryNames[] = {
    "Player", "Friend", "NonPlayer", "Enemy"
};
const char* const kActorRankNames[] = {
    "Rank01", "Rank02", "Rank03", "Rank04", "Rank05", "Rank06", "Boss"
};
const char* const kActorTypeNames[] = {
    "Akyu", "Alice", "Aya", "Byakuren", "Chen", "Cirno", "Doll", "Eiki", "Eirin", "Flandre",
    "Guard", "Hakutaku", "Half", "Hatate", "Hina", "Ichirin", "Iku", "Kaguya", "Kanako", "Keine",
    "Kisume", "Kogasa", "Koishi", "Komachi", "Kyouko", "Letty", "LilyWhite", "LunaChild", "Lunasa",
    "Lyrica", "Riduzi", "Medicine", "Meiling", "Merlin", "Minoriko", "Mokou", "Momiji", "Murasa",
    "Mystia", "Nazrin", "Nitori", "Nue", "Parsee", "Patchouli", "Ran", "Reimu", "Remilia", "Rin",
    "Rinnosuke", "Rumia", "Sakuya", "Sanae", "Satori", "Senjunamako", "Shizuha", "StarSapphire",
    "Suika", "SunnyMilk", "Suwako", "Tei", "Tenshi", "Toramaru", "Udongein", "Unzan", "Utsuho",
    "Wriggle", "Yamame", "Yoshika", "Youmu", "Yukari", "Yukkuri", "Yuugi", "Yuuka", "Yuyuko",
    "Kanamefunnel", "Lightstone", "BossTenshi", "Futo", "Miko", "Seiga", "Toziko", "Mamizou",
    "BossGuard", "MameSuika", "BossCirno", "BossKanako", "BossSuwako", "BossGuardPM", "BossYamame"
};
const char* const kActorRaceNames[] = {
    "Normal", "Ear", "Float", "God", "Spirit", "Exocet", "Steal", "Specter", "Guard", "Satori",
    "Aquatic", "Fairy", "Ogre", "Magician", "MoonRace", "Tengu", "Nyudo", "HeavenRace", "Boss",
    "ExtraBoss"
};
const char* const kConditionTypeNames[] = {
    "Confusion", "Drunk", "Quick", "Slow", "Blind", "Trip", "Sleep", "Starvation", "Freeze",
    "Flaccid", "Debility", "Yukkuri", "Strong", "Invincible", "Scapegoat", "Berserk", "Good",
    "Bad", "Armor", "Stealth", "Sheltered", "Clairvoyance", "FullStomach", "Fortune", "Sleepless",
    "Dozing", "Slumber", "Hibernation", "Unhinged", "Melancholic", "StealthEx", "Neurotoxin",
    "Hypnotic", "Bind", "Silence", "Gravity", "CounterGrudge", "CounterCurse", "MightyGuard",
    "SlowDigestion", "Antibody", "Sedation", "StandLongUse", "Speedrun", "Strengthening",
    "Hardening", "MemoryDisorder", "Float", "Revival", "Buddy", "Dear", "Torpor", "DozingEx"
};
const char* const kStableStateNames[] = {
    "None", "MissileGuard", "Parry", "OverHard"
};
const char* const kActorTexTypeNames[] = {
    "ActorShadow", "Akyu", "Alice01", "Alice02", "Alice03", "Aya01", "Aya02", "Aya03",
    "Byakuren01", "Byakuren02", "Byakuren03", "Chen01", "Chen02", "Chen03", "Cirno01", "Cirno02",
    "Cirno03", "Doll01", "Doll02", "Doll03", "Eiki01", "Eiki02", "Eiki03", "Eirin01", "Eirin02",
    "Eirin03", "Flandre01", "Gurd", "Hakutaku01", "Half", "Hatate01", "Hatate02", "Hatate03",
    "Hina01", "Hina02", "Hina03", "Ichirin01", "Ichirin02", "Ichirin03", "Iku01", "Iku02", "Iku03",
    "Kaguya01", "Kaguya02", "Kaguya03", "Kanako", "Keine01", "Kisume01", "Kisume02", "Kisume03",
    "Kisume04", "Kisume05", "Kisume06", "Kogasa01", "Kogasa02", "Kogasa03", "Koishi01", "Koishi02",
    "Koishi03", "Komachi01", "Komachi02", "Komachi03", "Kyouko01", "Kyouko02", "Kyouko03",
    "Letty01", "Letty02", "Letty03", "LilyWhite01", "LilyWhite02", "LilyWhite03", "LunaChild01",
    "LunaChild02", "LunaChild03", "Lunasa01", "Lyrica01", "Riduzi", "Medicine01", "Medicine02",
    "Medicine03", "Meiling01", "Meiling02", "Meiling03", "Merlin01", "Minoriko01", "Minoriko02",
    "Minoriko03", "Mokou01", "Mokou02", "Mokou03", "Momiji01", "Momiji02", "Momiji03", "Murasa01",
    "Murasa02", "Murasa03", "Mystia01", "Mystia02", "Mystia03", "Nazrin01", "Nazrin02", "Nazrin03",
    "Nitori01", "Nitori02", "Nitori03", "Nue01", "Nue02", "Nue03", "Parsee01", "Parsee02",
    "Parsee03", "Patchouli01", "Patchouli02", "Patchouli03", "Ran01", "Ran02", "Ran03", "Reimu01",
    "Remilia01", "Remilia02", "Remilia03", "Rin01", "Rin02", "Rin03", "Rinnosuke01", "Rumia01",
    "Rumia02", "Rumia03", "Sakuya01", "Sakuya02", "Sakuya03", "Sanae", "Satori01", "Satori02",
    "Satori03", "Senjunamako01", "Shizuha01", "Shizuha02", "Shizuha03", "StarSapphire01",
    "StarSapphire02", "StarSapphire03", "Suika01", "Suika02", "Suika03", "SunnyMilk01",
    "SunnyMilk02", "SunnyMilk03", "Suwako", "Tei01", "Tei02", "Tei03", "Tenshi01", "Tenshi02",
    "Tenshi03", "Toramaru01", "Toramaru02", "Toramaru03", "Udongein01", "Udongein02", "Udongein03",
    "Unzan01", "Utsuho01", "Wriggle01", "Wriggle02", "Wriggle03", "Yamame01", "Yamame02",
    "Yamame03", "Yoshika01", "Yoshika02", "Yoshika03", "Youmu01", "Youmu02", "Youmu03", "Yukari01",
    "Yukari02", "Yukari03", "Yukkuri01", "Yuugi01", "Yuugi02", "Yuugi03", "Yuuka01", "Yuuka02",
    "Yuuka03", "Yuyuko01", "Yuyuko02", "Yuyuko03", "Kanamefunnel01", "Lightstones01", "BossTenshi",
    "Futo01", "Futo02", "Futo03", "Miko01", "Miko02", "Miko03", "Seiga01", "Seiga02", "Seiga03",
    "Toziko01", "Toziko02", "Toziko03", "Mamizou01", "Mamizou02", "Mamizou03", "SanaeLast",
    "RiduziLast", "BossCirno", "NpcCirno", "BossGurd", "BossKanako", "BossSuwako", "BossYamame",
    "SanaeRoute11"
};
const char* const kItemCategoryNames[] = {
    "Weapon", "Shield", "Amulet", "Food", "Drug", "Card", "Tag", "Sukima", "Orb", "Other", "Trap",
    "Power", "Newspaper", "Stair"
};
const char* const kItemFlagsNames[] = {
    "Normal", "Shop", "Unique"
};
const char* const kWeaponTypeNames[] = {
    "YinYangBall", "MagicBroom", "SwordOfPatroller", "Gourd", "RituallyRod", "EnchantedSword",
    "EarSlasher", "RodOfConfession", "BeamSaber", "MiracleRod", "TenguBattleFan",
    "FanOfCherryBlossom", "GhostBuster", "DeathScythe", "ControlRod", "Log", "SilverKnife",
    "Umbrella", "Drill", "TyphaLatifolia", "Ladle", "AssaultDoll", "RiduziTheSlowmo", "HulaHoop",
    "Laevatein", "HugeBrushPen", "Shovel", "DowsingRod"
};
const char* const kShieldTypeNames[] = {
    "ChenShield", "SukimaShield", "Umbrella", "Yuyukohat", "RibbonOfJinx", "HatOfHarvest",
    "HatOfWitch", "HatOfSage", "KeyStone", "Necronomicon", "HatOfLegendaryFish", "DragonPlate",
    "StrawHat", "ReimuTheSlowmo", "Photograph", "BarrierDoll", "Hottie", "Anchor", "Backpack",
    "OrbOfRaven", "ThirdEye", "CoinBank", "HatOfScarletDevil", "HatOfSpring", "CamelliaJaponica"
};
const char* const kAmuletTypeNames[] = {
    "HakureiAmulet2", "HakureiAmulet3", "HakureiAmulet4", "HakureiAmulet5", "TenguRader",
    "AntibodyTalisman", "CalmingTalisman", "InsomniaTalisman", "ChaliseOfOgre", "MagicFurnace",
    "Scapegoat", "FortuneCarrot", "WatchOfSmallEater", "DreamCastOfEdacity",
    "MiracleHairAccessory", "AshOfPhoenix", "OgreLightTrap", "ApotropaicTalisman",
    "DangerousTalisman", "Judgemender", "HistoryEater", "MiseryHinaDoll", "ChaneOfMisfire",
    "VirusOfVenomousSpider", "DreamCastOfBigEater", "SpiderWeb", "WatchOfShortening",
    "CellularPhone", "Shimenawa", "ClearMirror", "BeadAndReel", "Caricature", "Suwa7StoneAndAood",
    "CaricatureOfFrog", "FlowerHairStick", "Hamaya", "PaperFortune", "WizardlyMushroom",
    "SuperMushroom", "MagicMushroom", "ChampionBelt", "Tiara", "CalicoCatEarring",
    "BeadsOfKingfisher", "Fibula", "Rosary", "CommaShapedBead", "Hairpin", "Corsage", "Broach",
    "Scarf", "Beads", "BowTie", "Glasses", "Sunglasses", "Choker", "Bracelet", "Ring"
};
const char* const kFoodTypeNames[] = {
    "SpecialWaffle", "BigWaffle", "Waffle", "FruitWaffle", "MockWaffle", "BurntWaffle", "Cake",
    "EchigoShort", "Eclair", "CreamPuff", "IshiwariZakura", "PolkaWaffle", "YamameSundae",
    "SpecialWaffleMaxG"
};
const char* const kDrugTypeNames[] = {
    "GreenTea", "Gyokuro", "Dokudami", "Antidote", "MuscleDrink", "NaturalWater", "LSD",
    "StrongDrink", "MightyDrink", "EyeDrops", "SpeedUpDrink", "BerserkDrink", "PoisonDrink",
    "EnervationDrink", "ConfusionDrink", "SleepingDrink", "SlowmoDrink", "DetonatingPowder",
    "Konowata", "Sake", "Tea", "RedPotion", "WaftagePotion", "ElixirOfYagokoro"
};
const char* const kCardTypeNames[] = {
    "BookOfLight", "WallOfBerlin", "EchigoShort", "ColonelSalvage", "JeSouhaite", "Google",
    "BuildUp", "Metalization", "MadeInHeaven", "ParessoParticle", "PlanetKel", "Neuralyzer",
    "SardineHead", "ResidentEvil", "KingsField", "PylorusExpander", "SanaeMustDie", "Espoir",
    "Otsdarva", "Ide", "DeadSpace", "DimensionConnect", "PedoroTheVendor", "WarCryOfOkotonushi",
    "GodOfGruel", "ExpandedOnbashira", "MeteoricOnbashira", "AlwaysTorpor", "WillNotGiveInToRain",
    "Mishaguchi", "DoubleSanctuary", "FantasticSealing", "DragonKiller", "MasterSpark",
    "FinalSpark", "FinalMasterSpark", "Fortune", "GuestStarOfMidday", "StarsRitual", "Kamikaze",
    "YasakasKamikaze"
};
const char* const kTagTypeNames[] = {
    "AccelerateTag", "DecelerateTag", "FreezeTag", "LevelUpTag", "LevelDownTag", "ReplaceTag",
    "SilenceTag", "BlowOutTag", "MimicTag", "ThunderBoltTag", "MetamorphoseTag",
    "CounterGrudgeTag", "CounterCurse", "UniversalRemedyTag", "MagicalTag", "BurnOutTag",
    "SanctuaryTag", "InvokeTag", "ItemDropTag", "ReviveTag", "WhiteTag", "Old10000yen"
};
const char* const kSukimaTypeNames[] = {
    "SpareSukima", "StrengthenSukima", "WeakenSukima", "CombineSukima", "GoogleSukima",
    "StorageSukima", "VacuumSukima", "MetamorphoseSukima", "PreserveSukima", "MonsterSukima",
    "ShelterSukima", "HealingSukima", "ExchangeSukima", "DigestionSukima", "ExplosionSukima"
};
const char* const kOrbTypeNames[] = {
    "Ear", "Float", "God", "Spirit", "Exocet", "Steal", "Specter", "Satori", "Aquatic", "Fairy",
    "Ogre", "Magician", "MoonRace", "Tengu", "Nyudo", "HeavenRace", "AntiEar", "AntiFloat",
    "AntiGod", "AntiSpirit", "AntiExocet", "AntiSteal", "AntiSpecter", "AntiBoss", "AntiExtraBoss",
    "AntiSatori", "AntiAquatic", "AntiFairy", "AntiOgre", "AntiMagician", "AntiMoonRace",
    "AntiTengu", "AntiNyudo", "AntiHeavenRace", "Map", "Antibody", "Calming", "Insomnia", "Danger",
    "LongCast", "Stronger", "Bagua", "Dummy", "Happiness", "SmallEater", "Edacity", "Miracle",
    "Burnout", "Gather", "Explosion", "BigEater", "GuardSteal", "Heavy", "Convert", "Avoid",
    "Counter", "Lengthen", "BroadRange", "Healing", "Fatal", "Hit", "Weather", "Apotropaic",
    "Destruction", "Endowment", "GuardVampire", "Judgment", "Sadist", "Masochist", "Misery",
    "Weakening", "Misfire", "Aging", "Whiff", "Recording", "Hibernation", "Penetration",
    "Uncovering", "Shortening", "Relief", "BlowOut", "Psychography", "CannonShot", "Liberation",
    "AttackBooster", "DefenseBooster", "LifeBooster", "MultipleAttack", "Expand", "Lost",
    "TakeInFire", "ThrowingCoins", "Light", "ThrowingWeapons", "Restoration", "WideRange",
    "Childish", "Negative", "Parody", "LifeBoosterLow", "LifeBoosterMid", "LifeBoosterHigh",
    "DamageBoosterLow", "DamageBoosterMid", "DamageBoosterHigh", "ReduceDamageLow",
    "ReduceDamageMid", "ReduceDamageHigh", "PowerBooster", "ExpGainLow", "ExpGainMid",
    "ExpGainHigh", "DearFriend", "Estranging", "Revival", "LongLasting", "DoubleAttack",
    "Artfulness", "Valiant", "Humility", "CounterAttack", "BloodSucker", "Critical",
    "SpellDamageBooster", "Desperate", "Adamancy", "SelfDestruction", "Telegnosis", "Orientation",
    "Autopurification", "FullCare", "Phoenix", "Healthy", "Levitation", "EarKiller", "FloatKiller",
    "GodKiller", "SpiritKiller", "ExocetKiller", "StealKiller", "SpecterKiller", "SatoriKiller",
    "AquaticKiller", "FairyKiller", "OgreKiller", "MagicianKiller", "TenguKiller", "EarGuard",
    "FloatGuard", "GodGuard", "SpiritGuard", "ExocetGuard", "StealGuard", "SpecterGuard",
    "SatoriGuard", "AquaticGuard", "FairyGuard", "OgreGuard", "MagicianGuard", "TenguGuard",
    "OverDrive", "HeartfulFamily_K", "Sweets", "FakeBoss", "UnavoidableAttack", "HeartfulFamily_S",
    "CherryPicking", "TripleAttack", "DevotedTeaDrinker", "DedicatedDrinker", "Flying",
    "SpecterBuster", "CandySearcher", "HardWorker", "TreasureHunter", "Snatcher", "GodOfGruel",
    "ExpandedOnbashira", "MeteoricOnbashira", "AlwaysTorpor", "WillNotGiveInToRain", "Mishaguchi",
    "DoubleSanctuary", "FantasticSealing", "DragonKiller", "MasterSpark", "FinalSpark",
    "FinalMasterSpark", "FaithWeaponLow", "FaithWeaponMid", "FaithWeaponHigh", "FaithShieldLow",
    "FaithShieldMid", "FaithShieldHigh", "AttackUpLow", "AttackUpMid", "AttackUpHigh",
    "DefenseUpLow", "DefenseUpMid", "DefenseUpHigh", "LifeUpLow", "LifeUpMid", "LifeUpHigh"
};
const char* const kOtherTypeNames[] = {
    "Junk", "Money", "WonderCandy", "LargeWonderCandy", "ChildOfBambooShoot", "BambooShoot",
    "EndowedMoney", "Wrapper", "Ribbon", "Nekomimi", "LostPropertyOfUtsuho",
    "InvitationFromYamame", "InvitationFromKanako", "EnigmaticFever", "ElixirOfYagokoro",
    "GoldOrb", "IceMass", "BronzeCoreOfRobo", "IronCoreOfRobo", "AluminumCoreOfRobo",
    "TitaniumCoreOfRobo", "PlatinumCoreOfRobo", "MithrilCoreOfRobo", "GoldCoreOfRobo"
};
const char* const kTrapTypeNames[] = {
    "LandMine", "Hunger", "Poison", "Confusion", "Slow", "Blast", "Blow", "Rotten", "Pitfall",
    "SlipOn", "Rust", "Invocation", "Falling", "Drunken", "Realization", "Incineration", "Sukima",
    "Warp", "Forgetting", "Wonder", "Taboo", "LegHold"
};
const char* const kPowerTypeNames[] = {
    "LargePower", "SmallPower"
};
const char* const kNewspaperTypeNames[] = {
    "Newspaper1"
};
const char* const kGrowthTypeNames[] = {"Linear", "InvCos", "Sin", "Hermite"};

const ScriptEnumTable kTables[] = {
    {"eGV", "Max", GameProgressData::ValueNames()},
    {"eGF", "Max", GameProgressData::FlagNames()},
    {"eDirectionType", "MaxDirection", kDirectionTypeNames},
    {"eActorCategory", "MaxCategory", kActorCategoryNames},
    {"eActorRank", "MaxRank", kActorRankNames},
    {"eActorType", "MaxActor", kActorTypeNames},
    {"eActorRace", "MaxRace", kActorRaceNames},
    {"eConditionType", "MaxCondition", kConditionTypeNames},
    {"eStableState", "MaxStableState", kStableStateNames},
    {"eActorTexType", "MaxActorTex", kActorTexTypeNames},
    {"eItemCategory", "MaxItem", kItemCategoryNames},
    {"eItemFlags", "MaxFlags", kItemFlagsNames},
    {"eWeaponType", "MaxWeapon", kWeaponTypeNames},
    {"eShieldType", "MaxShield", kShieldTypeNames},
    {"eAmuletType", "MaxAmulet", kAmuletTypeNames},
    {"eFoodType", "MaxFood", kFoodTypeNames},
    {"eDrugType", "MaxDrug", kDrugTypeNames},
    {"eCardType", "MaxCard", kCardTypeNames},
    {"eTagType", "MaxTag", kTagTypeNames},
    {"eSukimaType", "MaxSukima", kSukimaTypeNames},
    {"eOrbType", "MaxOrb", kOrbTypeNames},
    {"eOtherType", "MaxOther", kOtherTypeNames},
    {"eTrapType", "MaxTrap", kTrapTypeNames},
    {"ePowerType", "MaxPower", kPowerTypeNames},
    {"eNewspaperType", "MaxNewspaper", kNewspaperTypeNames},
    {"eGrowthType", "MaxGrowth", kGrowthTypeNames},
};

} // namespace

static_assert(std::size(kActorTypeNames) == 89 && std::size(kActorTexTypeNames) == 215 &&
              std::size(kConditionTypeNames) == 53 && std::size(kOrbTypeNames) == 203);

const ScriptEnumTable* ScriptEnumTable::Find(std::string_view tableName)
{
    for (const ScriptEnumTable& table : kTables)
        if (tableName == table.name)
            return &table;
    return nullptr;
}

void ScriptEnumTable::Register(lua_State* state) const
{
    LuaRegisterEnum(name, state, countKey, Count(), names.data());
}
