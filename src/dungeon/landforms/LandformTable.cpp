/*
 * Holds the constant sprite and name tables of the landforms and answers lookups by kind number.
 * Both arrays are indexed directly by the kind, so their rows must stay in the order of
 * eLandformType. Each sprite row points at one of a few shared frame records, placed in the ground
 * or the object slot to choose the layer. Name and Sprite check the range before they index.
 */
#include "dungeon/landforms/LandformTable.h"

#include <array>

namespace {

// Frame records by frame size and frame count; every one starts at (0, 0) and plays at 20 fps.
constexpr LandformAnimRecord kFrames64{0, 0, 128, 128, 20, 0, 63};
// The last number is the index of the last frame, counted from 0, so 52 frames end at 51. At 20
// frames a second they take 2.6 seconds.
constexpr LandformAnimRecord kFrames52{0, 0, 128, 128, 20, 0, 51};
constexpr LandformAnimRecord kFrames32{0, 0, 128, 128, 20, 0, 31};
constexpr LandformAnimRecord kFrames16{0, 0, 128, 128, 20, 0, 15};
constexpr LandformAnimRecord kFrames15{0, 0, 128, 128, 20, 0, 14};
constexpr LandformAnimRecord kFrames1{0, 0, 128, 128, 20, 0, 0};
// Frames twice as tall: a 1024 x 1024 texture holds 8 in a row and 4 rows, which gives the 32
// frames.
constexpr LandformAnimRecord kTallFrames32{0, 0, 128, 256, 20, 0, 31};

// The row keeps the address of the record, so it must be one of the constants above and not a
// temporary.
constexpr LandformSpriteRow Ground(std::uint16_t texture, std::uint16_t w, std::uint32_t h, const LandformAnimRecord& r)
{
    return {texture, w, h, nullptr, &r};
}
constexpr LandformSpriteRow Object(std::uint16_t texture, std::uint16_t w, std::uint32_t h, const LandformAnimRecord& r)
{
    return {texture, w, h, &r, nullptr};
}
// Shared by the tag kinds except SanctuaryTag, which has its own texture. The 512 x 512 sheet
// holds 4 x 4 frames of 128, hence 16.
constexpr LandformSpriteRow kTag = Ground(24, 512, 512, kFrames16);

// A new kind needs its row at its own index here and in kNames. Too many rows fail to compile, but
// too few do not: the rest would be zero-filled, with texture 0 and both records null.
constexpr std::array<LandformSpriteRow, LandformKind::MaxLandform> kSprites{
    Ground(4, 1024, 1024, kFrames64),    // Bog
    Ground(11, 512, 512, kFrames16),     // FlowerBed
    Object(10, 512, 512, kFrames15),     // Fire
    Ground(9, 512, 512, kFrames16),      // Deposit
    Object(26, 512, 512, kFrames16),     // TurbulentAir
    Object(27, 1024, 1024, kFrames64),   // Updraft
    Object(2, 128, 128, kFrames1),       // BambooShootChild
    Object(1, 128, 128, kFrames1),       // BambooShoot
    Object(0, 1024, 1024, kTallFrames32), // Bamboo
    Ground(25, 128, 128, kFrames1),      // Trap
    Ground(12, 1024, 1024, kFrames64),   // FountainOfWonder
    Ground(18, 1024, 1024, kFrames64),   // RelaxationSpot
    Object(21, 128, 128, kFrames1),      // Shrine
    Object(5, 1024, 512, kFrames32),     // BoundingSukima
    Object(3, 1024, 1024, kFrames52),    // Blacksmith
    Object(14, 1024, 1024, kFrames52),   // MetalBlacksmith
    Object(7, 128, 128, kFrames1),       // ClearSkyBasket
    Object(8, 128, 128, kFrames1),       // CloudyBasket
    Object(22, 128, 128, kFrames1),      // StormBasket
    Object(17, 128, 128, kFrames1),      // RainyBasket
    Object(6, 128, 128, kFrames1),       // BrightSkyBasket
    Object(15, 128, 128, kFrames1),      // MistyRainBasket
    kTag, kTag, kTag, kTag, kTag, kTag, kTag, kTag, kTag, kTag, kTag, kTag, kTag, kTag, kTag, kTag, // 22-37
    Ground(20, 512, 512, kFrames16),     // SanctuaryTag
    kTag, kTag, kTag, kTag, kTag,        // 39-43
    Ground(13, 1024, 512, kFrames32),    // Icicle
    Object(16, 128, 128, kFrames1),      // Onbashira
    Ground(28, 1024, 1024, kFrames64),   // Poisonswamp
};

// A name left out in the middle would shift the later ones by one kind, and one left out at the
// end would be a null pointer.
constexpr std::array<const char*, LandformKind::MaxLandform> kNames{
    "泥沼", "花畑", "炎", "宝物", "乱気流", "上昇気流", "たけのこのこ", "たけのこ", "竹", "トラップ",
    "不思議な泉", "憩いの場", "ちいさな御社", "境界（スキマ）", "鍛冶入道", "メタル鍛冶入道", "つづら", "レアつづら",
    "乾のつづら", "坤のつづら", "紅白のつづら", "魔法のつづら", "加速の札", "低速の札", "金縛りの札", "幸福の札",
    "不幸の札", "場所がえの札", "無能の札", "遠離の札", "囮の札", "招雷の札", "変異の札", "怨返しの札",
    "呪詛返しの札", "八意湿布", "火水木金土日月の札", "炎上の札", "結界の札", "起動符", "遺失物の札", "再誕の札",
    "白紙の札", "旧一万円札", "氷筍", "オンバシラ",
    "毒沼", // our own name for the poison swamp
};

} // namespace

const char* LandformTable::Name(std::int32_t kind)
{
    return IsKind(kind) ? kNames[static_cast<std::size_t>(kind)] : "";
}

const LandformSpriteRow* LandformTable::Sprite(std::int32_t kind)
{
    // Points into the constant table, so it stays valid for the whole run and is not the caller's
    // to free.
    return IsKind(kind) ? &kSprites[static_cast<std::size_t>(kind)] : nullptr;
}
