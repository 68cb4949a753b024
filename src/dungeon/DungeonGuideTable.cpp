/*
 * Holds the guide's constant data and the two lookups over it. A caller takes a line's items from
 * Line, then passes each item's icon number to Icon to learn where the picture lies and how large
 * it is. Both lookups check their index and answer a bad one with null or an empty span, so
 * text-only items can carry -1 as their icon.
 */
#include "dungeon/DungeonGuideTable.h"

#include <array>

namespace DungeonGuideTable {
namespace {

constexpr float kY = 688;

// The second corner is derived from the first, so source size and drawn size agree: Square(64, 96)
// covers 64..96 by 96..128 and is drawn 32 by 32.
constexpr GuideIcon Square(float left, float top) { return {{left, top, left + 32, top + 32}, kY, 32, 32, 0}; }
constexpr GuideIcon Wide(float left, float top, float width)
{
    return {{left, top, left + width, top + 32}, kY, width, 32, 0};
}

// The position here is the number that GuideItem::icon refers to, so inserting or reordering
// entries changes the icons of the lines below. Icon 15 spans 128..248 and so covers icons 13
// (128..188) and 14 (188..248) together.
constexpr std::array<GuideIcon, kIconCount> kIcons = {{
    Square(64, 96),     // 0 cross keys
    Square(96, 128),    // 1 confirm
    Square(0, 128),     // 2 cancel
    Square(32, 128),    // 3 direction
    Square(64, 128),    // 4 menu
    Wide(188, 96, 60),  // 5
    Wide(128, 96, 60),  // 6
    Square(0, 202),     // 7
    Square(32, 202),    // 8
    Square(64, 202),    // 9
    Square(96, 202),    // 10
    Square(128, 202),   // 11
    Square(160, 202),   // 12
    Wide(128, 128, 60), // 13
    Wide(188, 128, 60), // 14
    Wide(128, 128, 120), // 15
}};

constexpr GuideItem kLine0[] = {{12, "スクロール"}, {11, "ページおくり"}, {3, "表示ログきりかえ"}, {2, "キャンセル"}};
constexpr GuideItem kLine1[] = {{12, "カーソル移動"}, {11, "せっていへんこう"}, {2, "キャンセル"}};
constexpr GuideItem kLine2[] = {{0, "カーソル移動"}, {1, "けってい"}, {2, "キャンセル"}};
constexpr GuideItem kLine3[] = {{7, "もちもの"}, {9, "パートナー"}, {8, "あしもと"}, {10, "せってい"}};
constexpr GuideItem kLine4[] = {{12, "カーソル移動"}, {11, "ページきりかえ"}, {1, "けってい"}, {2, "キャンセル"}};
constexpr GuideItem kLine5[] = {{11, "カーソル移動"}, {1, "けってい"}};
// With icon -1, Icon returns null and the item is text alone.
constexpr GuideItem kLine6[] = {{-1, "金額をせんたくしてください"}};
constexpr GuideItem kLine7[] = {{-1, "設定したいキーボードのボタンをおしてください"}};
constexpr GuideItem kLine8[] = {{-1, "設定したいゲームパッドのボタンをおしてください"}};
constexpr GuideItem kLine9[] = {{-1, "魔方陣をつかって、べつの場所へ移動することができます"}};
constexpr GuideItem kLine10[] = {{12, "カーソル移動"}, {1, "けってい"}, {2, "キャンセル"}};
constexpr GuideItem kLine11[] = {{0, "いどう"},   {1, "こうげき"}, {2, "ダッシュ"}, {3, "方向"},       {4, "メニュー"},
                                 {13, "だんまく"}, {14, "ななめ"},  {6, "マップ"},   {5, "ちゅうだん"}};
constexpr GuideItem kLine12[] = {{0, "いどう"},   {1, "こうげき"},     {2, "ダッシュ"}, {3, "方向"},       {4, "メニュー"},
                                 {13, "だんまく"}, {14, "iダッシュ"}, {6, "マップ"},   {5, "ちゅうだん"}};
constexpr GuideItem kLine13[] = {{6, "文字きりかえ"}, {1, "けってい"}, {2, "けす"}, {3, "おんぷ"}, {4, "おぎなう"}, {5, "おわる"}};
constexpr GuideItem kLine14[] = {{-1, "ゲームの終了方法をせんたくすることができます"}};
constexpr GuideItem kLine15[] = {{-1, "さくせんを選択してください"}};
constexpr GuideItem kLine16[] = {{9, "そうび"}, {10, "さくせん"}};
constexpr GuideItem kLine17[] = {{15, "項目きりかえ"}, {12, "カーソル移動"}, {11, "ページきりかえ"}, {1, "けってい"}, {2, "キャンセル"}};
constexpr GuideItem kLine18[] = {{15, "項目きりかえ"}, {12, "カーソル移動"}, {1, "けってい"}, {2, "キャンセル"}};
constexpr GuideItem kLine19[] = {{15, "項目きりかえ"}, {2, "キャンセル"}};
constexpr GuideItem kLine20[] = {{15, "項目きりかえ"}, {0, "カーソル移動"}, {1, "けってい"}, {2, "キャンセル"}};
constexpr GuideItem kLine21[] = {{12, "カーソル移動"}, {2, "キャンセル"}};

// The position is the line number callers ask for, so new lines belong at the end, with kLineCount
// raised to match.
const std::array<std::span<const GuideItem>, kLineCount> kLines = {
    kLine0,  kLine1,  kLine2,  kLine3,  kLine4,  kLine5,  kLine6,  kLine7,  kLine8,  kLine9,  kLine10,
    kLine11, kLine12, kLine13, kLine14, kLine15, kLine16, kLine17, kLine18, kLine19, kLine20, kLine21,
};

} // namespace

const GuideIcon* Icon(std::int32_t index)
{
    // The lower bound matters as much as the upper: -1 is a normal value in the lines.
    return index >= 0 && index < kIconCount ? &kIcons[static_cast<std::size_t>(index)] : nullptr;
}

std::span<const GuideItem> Line(std::int32_t line)
{
    return line >= 0 && line < kLineCount ? kLines[static_cast<std::size_t>(line)] : std::span<const GuideItem>{};
}

} // namespace DungeonGuideTable
