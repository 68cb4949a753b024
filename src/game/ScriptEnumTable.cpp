/*
 * Holds the enum names that the game's Lua scripts refer to, and publishes them to a Lua state.
 * The arrays of names feed one constant list, kTables, whose entries tie a script-side table name
 * and a count key to a run of names and, for three of them, a parallel run of numbers.
 * ExportDungeonEnums walks the front part of that list and has each entry register itself, while
 * Find reaches any single entry by name, including the last one, which the dungeon export leaves
 * out. Entries without numbers depend purely on the order of their names, so order and spelling
 * are both part of the contract with the scripts.
 */
#include "game/ScriptEnumTable.h"

#include "app/GameEnums.h"
#include "app/GameProgressData.h"
#include "app/LuaHelpers.h"

#include <iterator>

namespace {

// Clockwise from North in steps of 45 degrees, so straight directions have even indexes and
// diagonals odd ones. The opposite is four steps on, modulo 8: NorthEast is 1 and SouthWest is 5,
// West is 6 and East is (6 + 4) % 8 = 2. Reordering would break that arithmetic as well as the
// scripts' numbers.
const char* const kDirectionTypeNames[] = {
    "North", "NorthEast", "East", "SouthEast", "South", "SouthWest", "West", "NorthWest"
};
const char* const kActorCategoryNames[] = {
    "Player", "Friend", "NonPlayer", "Enemy"
};
// The digits in a name are one above its index: Rank01 is 0 and Rank06 is 5. Boss follows at 6, so
// a rank inserted before it would change the number scripts get for Boss.
const char* const kActorRankNames[] = {
    "Rank01", "Rank02", "Rank03", "Rank04", "Rank05", "Rank06", "Boss"
};
// Alphabetical up to Yuyuko at index 73, apart from Riduzi, and then 15 further names in no such
// order. A new actor belongs at the end: slotting it in alphabetically would renumber everyone
// behind it. Boss forms are actors in their own right, so Kanako is 18 while BossKanako is 85, and
// a test for one does not match the other.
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
// The Ex forms are separate conditions, far from their plain ones: Dozing is 25 and DozingEx 52,
// Stealth 19 and StealthEx 30. Code that means both has to test both numbers.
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
// Texture numbers cannot be worked out from actor numbers. ActorShadow takes index 0 and many
// actors have several numbered textures, so Akyu is actor 0 but texture 1, and Alice is actor 1
// but textures 2 to 4. Spellings also differ from the actor list in places, as with Gurd here and
// Guard there; scripts must use the letters of the table they address.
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
// Each of these 14 categories has a type table of its own, and kTables lists those tables in this
// same order. A type number says nothing without its category: 2 is SwordOfPatroller among the
// weapons but Waffle among the foods.
const char* const kItemCategoryNames[] = {
    "Weapon", "Shield", "Amulet", "Food", "Drug", "Card", "Tag", "Sukima", "Orb", "Other", "Trap",
    "Power", "Newspaper", "Stair"
};
// Registered without a value list, so these are numbered by position like an ordinary enum, unlike
// eRPFlags and eGameFlags, which bring their own powers of two.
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
// Names need to differ within one table, not across tables: EchigoShort is a food here and also a
// card, just as Umbrella is both a weapon and a shield. The table name tells them apart.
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
// The landform list repeats these 22 entries as one block in the same order, so a tag added,
// removed or moved here calls for the same change there.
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
// Runs from the menu at 0 to the background at 13. A layer inserted in the middle renumbers every
// layer behind it, so scripts holding plain numbers instead of names would then draw on the wrong
// one.
const char* const kDrawPriorityNames[] = {
    "GameMenu", "FloorAnnounce", "LogWindow", "CutInEffect", "HeadupDisplay", "ScreenEffect", "MiniMap",
    "DamagePopup", "DungeonEffect", "Gloom", "MapOverlay", "GameObj", "MapGround", "BackGround"
};
const char* const kBlendModeNames[] = {"None", "Alpha", "Additive", "Screen"};
const char* const kSoundCategoryNames[] = {"BGM", "SE", "Voice"};
// The number in a name is one above its index: BGM01 is 0 and BGM41 is 40. Use the name or the
// index consistently, as mixing them picks the neighbouring tune.
const char* const kBGMTypeNames[] = {
    "BGM01", "BGM02", "BGM03", "BGM04", "BGM05", "BGM06", "BGM07", "BGM08", "BGM09", "BGM10", "BGM11",
    "BGM12", "BGM13", "BGM14", "BGM15", "BGM16", "BGM17", "BGM18", "BGM19", "BGM20", "BGM21", "BGM22",
    "BGM23", "BGM24", "BGM25", "BGM26", "BGM27", "BGM28", "BGM29", "BGM30", "BGM31", "BGM32", "BGM33",
    "BGM34", "BGM35", "BGM36", "BGM37", "BGM38", "BGM39", "BGM40", "BGM41"
};
// Zones are finer than the pocketbook's dungeons: there are 31 here against the 13 dungeon titles
// on its sheet, so a zone number must not be used as a dungeon number. OldWell also shows that
// equal names do not mean equal numbers: it is 30 here, 21 among the events and 25 among the
// endings.
const char* const kZoneTypeNames[] = {
    "Field", "SpecterMt", "Evildrift", "GhostTown", "FertileLand", "Valley", "NamelessHill", "TenguHighway",
    "TengusSecretPath", "FairyVillage", "DesertedMansion", "Myorenji", "MyorenjiCemetery", "DesertedGrave",
    "CloudSea", "BhavaAgra", "vsTenshi", "WonderCave", "LostBambooForest", "IceLabyrinth", "MistyLake",
    "vsCirno", "JunkGarden", "JunkBase", "JunkAnnex", "vsBossGuard", "Shambles", "Windhole", "vsGod",
    "vsYamame", "OldWell"
};
const char* const kFloorTypeNames[] = {"Normal", "Boss", "Stronghold"};
const char* const kMapTypeNames[] = {"ProceduralMap", "FixedMap"};
const char* const kGenerateTypeNames[] = {
    "Standard", "BigOneRoom", "DualPartition", "QuadPartition", "TwelvePartition", "NPartition", "FourRooms",
    "SpiralWay", "LinkedSpiralWay", "Quadrangle", "Warp"
};
const char* const kRoomTypeNames[] = {"Normal", "MonsterHouse", "Shop", "BuriedTreasure", "Maze", "WaterMaze"};
const char* const kCellTypeNames[] = {
    "None", "Floor", "Corridor", "Entrance", "Wall", "HardWall", "Impenetrable", "Water", "Fire", "Door"
};
const char* const kEventTypeNames[] = {
    "CallScript", "Stair", "StairEx", "RouteSelect", "Cashbox", "Storage", "Dispenser", "Suwako", "Kanako",
    "Meiling", "Sakuya", "Aya", "Yukari", "Rinnosuke", "Riduzi", "Tenshi", "Reimu", "Akyu", "Cirno", "Tei",
    "Nitori", "OldWell"
};
// Cell modes and object modes share the numbers: the count is the number of names, not a mode.
const char* const kEventModeNames[] = {
    "OnCell", "Talk", "Actor", "TakeItem", "TakeDamage", "TakeExp", "UseItem", "EquipItem"
};
// Runs parallel to the names above: OnCell and Actor are both 0, Talk and TakeItem both 1. A bare
// number is therefore ambiguous until it is known whether a cell or an object is meant. Add a name
// and its number at the same position in both arrays, because Register passes a single count for
// the two. That count is 8 although the highest mode is 5.
const std::int32_t kEventModeValues[] = {0, 1, 0, 1, 2, 3, 4, 5};
// The same numbers choose pictures in the pocketbook: PartnerIcon multiplies them by 48, so Reimu
// at 2 starts at x = 96, and the statistics labels 6 to 9 follow this order too. They are
// unrelated to actor numbers, where Kanako is 18 instead of 1.
const char* const kFriendTypeNames[] = {"Suwako", "Kanako", "Reimu", "Riduzi"};
const char* const kFriendshipTypeNames[] = {"Love", "Like", "Ordinary", "Dislike", "Hate"};
const char* const kRarityTypeNames[] = {"R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8"};
const char* const kStairTypeNames[] = {"MagicSquare", "Return"};
// Indexes 22 to 43 mirror the tag list in order, so a landform number there is the tag number plus
// 22: FreezeTag is 2 as a tag and 24 here. Anything inserted before that block changes the offset.
// A few spellings differ between the two lists, such as AccelarateTag here and AccelerateTag
// there, so match the pairs by position and not by name.
const char* const kLandformTypeNames[] = {
    "Bog", "FlowerBed", "Fire", "Deposit", "TurbulentAir", "Updraft", "BambooShootChild", "BambooShoot",
    "Bamboo", "Trap", "FountainOfWonder", "RelaxationSpot", "Shrine", "BoundingSukima", "Blacksmith",
    "MetalBlacksmith", "ClearSkyBasket", "CloudyBasket", "StormBasket", "RainyBasket", "BrightSkyBasket",
    "MistyRainBasket", "AccelarateTag", "DecelerateTag", "FreezeTag", "LevelUpTag", "LevelDownTag",
    "ReplaceTag", "SilenceTag", "BlowOutTag", "MimicTag", "ThunderBoldTag", "MetamorphoseTag",
    "CounterGrudgeTag", "CounterCurse", "UniversalRemedyTag", "MagicalTag", "BurnOutTag", "SanctuaryTag",
    "InvokeTag", "ItemDropTag", "ReviveTag", "WhiteTag", "Old10000", "Icicle", "Onbashira", "Poisonswamp"
};
// The last four names have indexes 5 to 8, the numbers that CPocketbookScene::MovieEntry yields
// for the pocketbook's movies 0 to 3.
const char* const kMovieTypeNames[] = {
    "Logo", "Title1", "Title2", "TitleClear1", "TitleClear2", "Opening", "Ending", "StaffCredit1", "StaffCredit2"
};
const char* const kRPFlagsNames[] = {"WithoutShop", "WithoutMH", "WithoutDoor", "WithoutTreasure", "WithoutLandform"};
// One bit for each name, so that several can be combined: WithoutShop and WithoutDoor together
// give 1 | 4 = 5. The published count stays the number of names, 5, and is neither the full mask
// of 31 nor the next free bit.
const std::int32_t kRPFlagsValues[] = {1, 2, 4, 8, 16};
const char* const kEndingNames[] = {
    "Tutorial", "FoodieQuest", "PhantomFlavoring", "LikeTheWind", "JunkStoreWhenTrubled", "RobberyOutbreak",
    "UltimateCombi", "SanaeVsChirno", "RunawayRobo", "Tenshi_Ga", "Tenshi_H1", "Tenshi_H2", "Tenshi_H3",
    "Tenshi_H4", "Tenshi_H5", "Yamame_Ba", "Yamame_Bb", "Yamame_Ca", "Yamame_Cb", "Yamame_D", "Yamame_E",
    "Yamame_F", "Yamame_Ia", "Yamame_Ka", "Yamame_Kb", "OldWell"
};
const char* const kGameFlagsNames[] = {"GameOver", "GameClear", "NextFloor", "NextDungeon", "Suspend", "GiveUp", "Return"};
// Separate bits again, parallel to the names: GameClear with NextDungeon gives 2 | 8 = 10. Test
// for a flag with a bitwise and, since comparing for equality fails as soon as a second bit is
// set. The count key holds 7, not the mask 127.
const std::int32_t kGameFlagsValues[] = {1, 2, 4, 8, 16, 32, 64};
// Belongs to the last entry of kTables, which DungeonTables cuts off. A state prepared by
// ExportDungeonEnums alone does not receive it; it has to be looked up with Find and registered
// separately.
const char* const kGrowthTypeNames[] = {"Linear", "InvCos", "Sin", "Hermite"};

// The dungeon scripts' tables in the order they are published, then the status scripts' own.
const ScriptEnumTable kTables[] = {
    {"eGV", "Max", GameProgressData::ValueNames()},
    {"eGF", "Max", GameProgressData::FlagNames()},
    {"eDrawPriority", "MaxPriority", kDrawPriorityNames},
    {"eBlendMode", "MaxBlend", kBlendModeNames},
    {"eSoundCategory", "MaxCategory", kSoundCategoryNames},
    {"eBGMType", "MaxBGMType", kBGMTypeNames},
    {"eSEType", "MaxSEType", SoundEffectNames()},
    {"eZoneType", "Max", kZoneTypeNames},
    {"eDirectionType", "MaxDirection", kDirectionTypeNames},
    {"eFloorType", "MaxFloor", kFloorTypeNames},
    {"eMapType", "MaxMap", kMapTypeNames},
    {"eGenerateType", "MaxGenerate", kGenerateTypeNames},
    {"eRoomType", "MaxRoom", kRoomTypeNames},
    {"eCellType", "MaxCell", kCellTypeNames},
    {"eEventType", "MaxEvent", kEventTypeNames},
    {"eEventMode", "MaxMode", kEventModeNames, kEventModeValues},
    {"eActorCategory", "MaxCategory", kActorCategoryNames},
    {"eFriendType", "MaxFriend", kFriendTypeNames},
    {"eFriendshipType", "MaxFriendship", kFriendshipTypeNames},
    {"eActorRank", "MaxRank", kActorRankNames},
    {"eActorType", "MaxActor", kActorTypeNames},
    {"eActorRace", "MaxRace", kActorRaceNames},
    {"eConditionType", "MaxCondition", kConditionTypeNames},
    {"eStableState", "MaxStableState", kStableStateNames},
    {"eActorTexType", "MaxActorTex", kActorTexTypeNames},
    {"eItemCategory", "MaxItem", kItemCategoryNames},
    {"eItemFlags", "MaxFlags", kItemFlagsNames},
    {"eRarityType", "MaxFlags", kRarityTypeNames},
    {"eWeaponType", "MaxWeapon", kWeaponTypeNames},
    {"eShieldType", "MaxShield", kShieldTypeNames},
    {"eAmuletType", "MaxAmulet", kAmuletTypeNames},
    {"eFoodType", "MaxFood", kFoodTypeNames},
    {"eDrugType", "MaxDrug", kDrugTypeNames},
    {"eCardType", "MaxCard", kCardTypeNames},
    {"eTagType", "MaxTag", kTagTypeNames},
    {"eSukimaType", "MaxSukima", kSukimaTypeNames},
    {"eOrbType", "MaxOrb", OrbTypeNames()},
    {"eOtherType", "MaxOther", kOtherTypeNames},
    {"eTrapType", "MaxTrap", kTrapTypeNames},
    {"ePowerType", "MaxPower", kPowerTypeNames},
    {"eNewspaperType", "MaxNewspaper", kNewspaperTypeNames},
    {"eStairType", "MaxStair", kStairTypeNames},
    {"eLandformType", "MaxLandform", kLandformTypeNames},
    {"eMovieType", "MaxMovie", kMovieTypeNames},
    {"eRPFlags", "MaxFlags", kRPFlagsNames, kRPFlagsValues},
    {"eEnding", "Max", kEndingNames},
    {"eGameFlags", "Max", kGameFlagsNames, kGameFlagsValues},
    {"eGrowthType", "MaxGrowth", kGrowthTypeNames},
};

} // namespace

// The dungeon tables must fill the front of kTables, with exactly one entry after them. This
// checks the size but not the order: a new dungeon table has to go before eGrowthType and
// kDungeonTableCount has to grow by one. Appended at the very end instead, it would still compile,
// but eGrowthType would be exported to the dungeon scripts and the new table left out.
static_assert(std::size(kTables) == ScriptEnumTable::kDungeonTableCount + 1);
// Pins the lengths of seven lists. A forgotten comma makes C++ join two neighbouring literals into
// one, so "Aya" "Byakuren" would become a single name and shift everything after it by one; here
// that stops the build, as 88 is not 89. Two swapped names keep the length and pass unnoticed.
// Adding an entry on purpose means raising the number here.
static_assert(std::size(kActorTypeNames) == 89 && std::size(kLandformTypeNames) == 47 &&
              std::size(kZoneTypeNames) == 31 && std::size(kEndingNames) == 26 && std::size(kBGMTypeNames) == 41 &&
              std::size(kActorTexTypeNames) == 215 && std::size(kConditionTypeNames) == 53);

// Searches the whole list, including the entry that the dungeon export skips. The match is exact
// and case-sensitive. The result points into kTables, which has static storage, so the caller does
// not own it and can keep it while the program runs.
const ScriptEnumTable* ScriptEnumTable::Find(std::string_view tableName)
{
    // Compares the characters, not the pointers, so a name built at run time or read from a script
    // matches as well. The first hit wins, hence table names must stay unique in kTables.
    for (const ScriptEnumTable& table : kTables)
        if (tableName == table.name)
            return &table;
    // An unknown name is an ordinary outcome, reported as null; callers have to test for it before
    // calling Register on the result.
    return nullptr;
}

// Publishes this one table into the given state under its name, with the number of entries stored
// under countKey. Count keys repeat between tables, MaxFlags for example in three of them, so a
// count is identified by table name and key together.
void ScriptEnumTable::Register(lua_State* state) const
{
    // An empty value list means that the order of the names is all that conveys the numbers.
    // eBlendMode takes this path with four names and the key MaxBlend; eRPFlags takes the other
    // and hands over 1, 2, 4, 8 and 16. Filling in values for a table therefore switches it from
    // positions to explicit numbers without any change here.
    if (values.empty())
        LuaRegisterEnum(name, state, countKey, Count(), names.data());
    else
        LuaRegisterEnumValues(name, values.data(), state, countKey, Count(), names.data());
}

// Gives a view of kTables without copying, in publishing order.
std::span<const ScriptEnumTable> ScriptEnumTable::DungeonTables()
{
    // The length is given explicitly because the whole array is one entry longer; building the
    // span from the array alone would take in eGrowthType too.
    return std::span<const ScriptEnumTable>(kTables, kDungeonTableCount);
}

// Has to run on a state before a script in it reads one of these enum names. It covers the dungeon
// tables alone and keeps nothing between calls, so each new Lua state needs its own call.
void ExportDungeonEnums(lua_State* state)
{
    for (const ScriptEnumTable& table : ScriptEnumTable::DungeonTables())
        table.Register(state);
}
