#pragma once
// The fixed facts of every landform kind: its display name and its sprite row (texture in
// "landform.cat", texture size, and the animation record of the layer it is drawn in).

#include <cstdint>

/// The landform kinds (the scripts know them as eLandformType).
namespace LandformKind {
enum eLandformType : std::int32_t {
    Bog = 0,
    FlowerBed = 1,
    Fire = 2,
    Deposit = 3,
    TurbulentAir = 4,
    Updraft = 5,
    BambooShootChild = 6,
    BambooShoot = 7,
    Bamboo = 8,
    Trap = 9,
    FountainOfWonder = 10,
    RelaxationSpot = 11,
    Shrine = 12,
    BoundingSukima = 13,
    Blacksmith = 14,
    MetalBlacksmith = 15,
    ClearSkyBasket = 16,
    CloudyBasket = 17,
    StormBasket = 18,
    RainyBasket = 19,
    BrightSkyBasket = 20,
    MistyRainBasket = 21,
    AccelarateTag = 22,
    DecelerateTag = 23,
    FreezeTag = 24,
    LevelUpTag = 25,
    LevelDownTag = 26,
    ReplaceTag = 27,
    SilenceTag = 28,
    BlowOutTag = 29,
    MimicTag = 30,
    ThunderBoldTag = 31,
    MetamorphoseTag = 32,
    CounterGrudgeTag = 33,
    CounterCurse = 34,
    UniversalRemedyTag = 35,
    MagicalTag = 36,
    BurnOutTag = 37,
    SanctuaryTag = 38,
    InvokeTag = 39,
    ItemDropTag = 40,
    ReviveTag = 41,
    WhiteTag = 42,
    Old10000 = 43,
    Icicle = 44,
    Onbashira = 45,
    Poisonswamp = 46,
    MaxLandform = 47,
};
} // namespace LandformKind
using LandformKind::eLandformType;

/// The first tag kind: a tag landform stands for the tag item of kind (landform kind - this).
inline constexpr std::int32_t kFirstTagLandform = LandformKind::AccelarateTag;
inline constexpr std::int32_t kLastTagLandform = LandformKind::Old10000;
/// The ability-name index of a landform's cause: this + kind.
inline constexpr std::int32_t kLandformCauseBase = 309;

/// One animation of a kind's sprite: frames of fixed size laid out row by row from the source.
struct LandformAnimRecord {
    std::uint16_t sourceX = 0;
    std::uint16_t sourceY = 0;
    std::uint16_t frameWidth = 128;
    std::uint16_t frameHeight = 128;
    std::uint8_t framesPerSecond = 20;
    std::uint8_t firstFrame = 0;
    std::uint8_t lastFrame = 0;
};

/// A kind's sprite: its texture and the record of the layer it is drawn in (the other null).
struct LandformSpriteRow {
    std::uint16_t texture = 0;
    std::uint16_t width = 0;
    std::uint32_t height = 0;
    const LandformAnimRecord* object = nullptr;
    const LandformAnimRecord* ground = nullptr;
};

namespace LandformTable {

/// Whether the number is a landform kind.
constexpr bool IsKind(std::int32_t kind) { return kind >= 0 && kind < LandformKind::MaxLandform; }
/// The kind's display name (Shift-JIS); empty for a number that is no kind.
const char* Name(std::int32_t kind);
/// The kind's sprite row; null for a number that is no kind.
const LandformSpriteRow* Sprite(std::int32_t kind);
/// How many textures "landform.cat" holds.
inline constexpr std::int32_t kTextureCount = 29;

} // namespace LandformTable
