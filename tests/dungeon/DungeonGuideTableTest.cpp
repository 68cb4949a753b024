/*
 * Checks the guide table entry by entry against a copy written out by hand. Row n of kLines holds
 * what line n should contain, so the order of the rows matters: the index is the only link between
 * the two. The test walks both in step and follows the icon id stored in each entry to its source
 * rectangle and width. Entries without an icon take a shorter path, as their lookup has to give
 * null.
 */
#include "dungeon/DungeonGuideTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// One guide entry as the guide shows it: the icon's source left, top, right and bottom
// (all 0 for a line of plain text) and the text.
struct Entry {
    float left, top, right, bottom;
    const char* text;
};

// Each of these macros expands to four numbers, so {CONFIRM, "..."} fills left, top, right, bottom
// and text of an Entry in that order. The five rectangles are 32 by 32.
#define CONFIRM 96, 128, 128, 160
#define CANCEL 0, 128, 32, 160
#define CURSOR 160, 202, 192, 234
#define PAGE 128, 202, 160, 234
#define PAD 64, 96, 96, 128

const std::vector<Entry> kPlay(bool idash)
{
    return {{PAD, "いどう"},
            {CONFIRM, "こうげき"},
            {CANCEL, "ダッシュ"},
            {32, 128, 64, 160, "方向"},
            {64, 128, 96, 160, "メニュー"},
            {128, 128, 188, 160, "だんまく"},
            {188, 128, 248, 160, idash ? "iダッシュ" : "ななめ"},
            {128, 96, 188, 128, "マップ"},
            {188, 96, 248, 128, "ちゅうだん"}};
}

const std::vector<std::vector<Entry>> kLines = {
    {{CURSOR, "スクロール"}, {PAGE, "ページおくり"}, {32, 128, 64, 160, "表示ログきりかえ"}, {CANCEL, "キャンセル"}},
    {{CURSOR, "カーソル移動"}, {PAGE, "せっていへんこう"}, {CANCEL, "キャンセル"}},
    {{PAD, "カーソル移動"}, {CONFIRM, "けってい"}, {CANCEL, "キャンセル"}},
    {{0, 202, 32, 234, "もちもの"}, {64, 202, 96, 234, "パートナー"}, {32, 202, 64, 234, "あしもと"},
     {96, 202, 128, 234, "せってい"}},
    {{CURSOR, "カーソル移動"}, {PAGE, "ページきりかえ"}, {CONFIRM, "けってい"}, {CANCEL, "キャンセル"}},
    {{PAGE, "カーソル移動"}, {CONFIRM, "けってい"}},
    {{0, 0, 0, 0, "金額をせんたくしてください"}},
    {{0, 0, 0, 0, "設定したいキーボードのボタンをおしてください"}},
    {{0, 0, 0, 0, "設定したいゲームパッドのボタンをおしてください"}},
    {{0, 0, 0, 0, "魔方陣をつかって、べつの場所へ移動することができます"}},
    {{CURSOR, "カーソル移動"}, {CONFIRM, "けってい"}, {CANCEL, "キャンセル"}},
    kPlay(false),
    kPlay(true),
    {{128, 96, 188, 128, "文字きりかえ"}, {CONFIRM, "けってい"}, {CANCEL, "けす"}, {32, 128, 64, 160, "おんぷ"},
     {64, 128, 96, 160, "おぎなう"}, {188, 96, 248, 128, "おわる"}},
    {{0, 0, 0, 0, "ゲームの終了方法をせんたくすることができます"}},
    {{0, 0, 0, 0, "さくせんを選択してください"}},
    {{64, 202, 96, 234, "そうび"}, {96, 202, 128, 234, "さくせん"}},
    {{128, 128, 248, 160, "項目きりかえ"}, {CURSOR, "カーソル移動"}, {PAGE, "ページきりかえ"}, {CONFIRM, "けってい"},
     {CANCEL, "キャンセル"}},
    {{128, 128, 248, 160, "項目きりかえ"}, {CURSOR, "カーソル移動"}, {CONFIRM, "けってい"}, {CANCEL, "キャンセル"}},
    {{128, 128, 248, 160, "項目きりかえ"}, {CANCEL, "キャンセル"}},
    {{128, 128, 248, 160, "項目きりかえ"}, {PAD, "カーソル移動"}, {CONFIRM, "けってい"}, {CANCEL, "キャンセル"}},
    {{CURSOR, "カーソル移動"}, {CANCEL, "キャンセル"}},
};

TEST(DungeonGuideTable, EveryLineHoldsItsIconsAndTextsInOrder)
{
    ASSERT_EQ(kLines.size(), static_cast<std::size_t>(DungeonGuideTable::kLineCount));
    for (std::size_t n = 0; n < kLines.size(); ++n) {
        SCOPED_TRACE("line " + std::to_string(n));
        const auto line = DungeonGuideTable::Line(static_cast<std::int32_t>(n));
        // Stops the test on a mismatch, because the loop below uses the line's size to index
        // kLines[n].
        ASSERT_EQ(line.size(), kLines[n].size());
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Entry& want = kLines[n][i];
            ASSERT_NE(line[i].text, nullptr);
            EXPECT_STREQ(line[i].text, want.text) << "entry " << i;
            const GuideIcon* icon = DungeonGuideTable::Icon(line[i].icon);
            // A right edge of 0 marks text without an icon, since the real rectangles all end to
            // the right of 0. The continue keeps the null icon from being dereferenced below.
            if (want.right == 0) {
                EXPECT_EQ(icon, nullptr) << "entry " << i;
                continue;
            }
            ASSERT_NE(icon, nullptr) << "entry " << i;
            EXPECT_EQ((std::vector<float>{icon->source[0], icon->source[1], icon->source[2], icon->source[3]}),
                      (std::vector<float>{want.left, want.top, want.right, want.bottom}))
                << "entry " << i;
            // The drawn width follows from the rectangle: 128 to 160 gives 32, and the wide icon
            // from 128 to 188 gives 60.
            EXPECT_FLOAT_EQ(icon->width, want.right - want.left) << "entry " << i;
        }
    }
}

} // namespace
