/*
 * Tests the on-screen keyboard for names: moving the cursor over the character grid, writing and
 * clearing cells at the caret, toggling kana marks, and converting between text and cells. A name
 * is held in sixteen cells of two bytes each, where a zero cell is a gap, and PackedName joins
 * them into Shift-JIS text. The second half opens the entry for real items, where the starting
 * name depends on whether the kind is identified and a name tree offers completions of the typed
 * text.
 */
#include "support/UiRig.h"

#include "ui/menus/NameEntry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Further down, 2 and 4 appear as plain numbers: 2 moves down and 4 asks for the next completion.
constexpr std::int32_t kNameEntryTestUp = 0, kNameEntryTestRight = 1, kNameEntryTestLeft = 3, kNameEntryTestConfirm = 5, kNameEntryTestCancel = 6, kMark = 7, kCaretOn = 9;

// Takes the first two bytes only, so the literal must hold one double-byte character.
NameEntry::Cell Of(const char* c) { return {c[0], c[1]}; }

std::string Text(NameEntry::Cell c) { return std::string(c.data(), 2); }

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override { entry.Open(nullptr, 1, nullptr); }
    void Press(std::int32_t button)
    {
        rig.Press(button, [this](float) { entry.Update(); });
    }

    UiRig rig;
    NameEntry entry{rig.ui};
};

TEST_F(Keyboard, TheCursorWrapsWithinItsRowAndColumnAndSkipsEmptyCells)
{
    Press(kNameEntryTestLeft);
    EXPECT_EQ(entry.GetCursor(), 14) << "left from column 0 goes to column 14 of the row";
    Press(kNameEntryTestUp);
    // The page has 6 rows of 15 cells, so the last cell is 5 * 15 + 14 = 89.
    EXPECT_EQ(entry.GetCursor(), 5 * 15 + 14) << "up from row 0 goes to row 5";
    // や is row 2 column 5; the empty cell right of it is passed over to ゆ.
    EXPECT_EQ(Text(NameEntry::GridCell(0, 2 * 15 + 5)), "や");
    // A new entry puts the cursor back at cell 0; it has to be opened again before use.
    entry = NameEntry(rig.ui);
    entry.Open(nullptr, 1, nullptr);
    // Five steps right reach column 5. Four steps up then wrap from row 0 through 5, 4 and 3 to
    // row 2.
    for (int i = 0; i < 5; ++i)
        Press(kNameEntryTestRight);
    Press(kNameEntryTestUp);
    Press(kNameEntryTestUp);
    Press(kNameEntryTestUp);
    Press(kNameEntryTestUp);
    ASSERT_EQ(entry.GetCursor(), 2 * 15 + 5);
    Press(kNameEntryTestRight);
    EXPECT_EQ(Text(NameEntry::GridCell(0, entry.GetCursor())), "ゆ");
}

TEST(NameEntryMarks, EachKanaCyclesThroughItsMarksAndOthersStay)
{
    const std::vector<std::vector<const char*>> cycles = {
        {"は", "ば", "ぱ", "は"}, {"っ", "つ", "づ", "っ"}, {"か", "が", "か"}, {"ぢ", "ち"},
        {"ぁ", "あ", "ぁ"}, {"ょ", "よ", "ょ"}, {"ホ", "ボ", "ポ", "ホ"}, {"ッ", "ツ", "ヅ", "ッ"},
        {"ト", "ド", "ト"}, {"ァ", "ア"}, {"ん", "ん"}, {"う", "ぅ"}, {"ウ", "ゥ"}, {"Ａ", "Ａ"}, {"ー", "ー"},
    };
    // Each neighbouring pair is one toggle. Rows that end with their first character close the
    // whole cycle; the others check a single step, or that a character stays as it is.
    for (const auto& cycle : cycles)
        for (std::size_t i = 0; i + 1 < cycle.size(); ++i)
            EXPECT_EQ(Text(NameEntry::ToggleMark(Of(cycle[i]))), cycle[i + 1]) << "from " << cycle[i];
}

TEST_F(Keyboard, GapsAreStoredAsFullWidthSpacesAndTrailingOnesDropped)
{
    Press(kNameEntryTestConfirm); // あ
    // Confirm has already moved the caret to cell 1. Two moves without writing leave cells 1 and 2
    // empty, and い lands in cell 3.
    Press(kCaretOn);
    Press(kCaretOn);
    Press(kNameEntryTestRight);
    Press(kNameEntryTestConfirm); // い at cell 3
    EXPECT_EQ(entry.PackedName(), "あ　　い");
    Press(kNameEntryTestCancel); // the caret cell is empty: back one, and い goes
    // With い gone, the gaps before it have become trailing ones and are dropped too.
    EXPECT_EQ(entry.PackedName(), "あ");
}

TEST_F(Keyboard, ConfirmAtTheLastCellWritesItAndTheCaretStays)
{
    // More presses than there are cells, so the caret must stop at the last one, 15.
    for (int i = 0; i < 20; ++i)
        Press(kCaretOn);
    ASSERT_EQ(entry.GetCaret(), 15);
    Press(kNameEntryTestConfirm);
    EXPECT_EQ(entry.GetCaret(), 15);
    EXPECT_EQ(Text(entry.GetCells()[15]), "あ");
    Press(kMark); // あ toggles to ぁ
    EXPECT_EQ(Text(entry.GetCells()[15]), "ぁ");
}

TEST_F(Keyboard, ANameFromTextSkipsSingleByteCharacters)
{
    // The literal is split because a hex escape takes every hex digit that follows, and the C
    // would become part of it. A, B and C take up no cell, while the full-width space leaves cell
    // 1 empty.
    entry.SetName("AB\x82\xa0" "C　\x82\xa2");
    EXPECT_EQ(Text(entry.GetCells()[0]), "あ");
    EXPECT_EQ(entry.GetCells()[1], (NameEntry::Cell{0, 0}));
    EXPECT_EQ(Text(entry.GetCells()[2]), "い");
    entry.SetName("AB");
    EXPECT_EQ(entry.PackedName(), "");
}

} // namespace

namespace {

TEST_F(Keyboard, DrawsTheCellsOfThePageAndTheNameAtTheirPlaces)
{
    Press(kNameEntryTestConfirm); // あ into cell 0
    rig.drawer.ClearRecords();
    entry.Draw();
    std::int32_t gridCharacters = 0;
    bool nameCell = false;
    for (const auto& text : rig.Texts()) {
        // Adds one for each text in the grid's area; kana come out as '#' in the test font. Of 90
        // cells, 86 must be drawn.
        gridCharacters += text.y >= 324 && text.x >= 344 && text.text == "#";
        nameCell |= text.x == 240 && text.y == 195;
    }
    EXPECT_EQ(gridCharacters, 90 - 4) << "page 0 has four cells without a character";
    EXPECT_TRUE(nameCell);
}

} // namespace

#include "items/ItemNameTree.h"
#include "items/ItemTestTables.h"

namespace {

class NamingAnItem : public ItemTest {
protected:
    void Press(std::int32_t button)
    {
        rig.Press(button, [this](float) { entry.Update(); });
    }
    std::string OpenedName(IItemImpl* item)
    {
        // The tree stays empty until a test calls Build on it.
        entry.Open(nullptr, 1, item, &tree);
        return entry.PackedName();
    }

    UiRig rig;
    NameEntry entry{rig.ui};
    ItemNameTree tree;
};

TEST_F(NamingAnItem, OpensWithThePlayersNameForTheKindBeforeTheItemsOwn)
{
    IItemImpl* sukima = Make(Sukima, 2);
    sukima->SetGivenName("ふくろ"); // the kind is known: the container keeps its own name
    EXPECT_EQ(OpenedName(sukima), "ふくろ");

    registry->Identification().Build(); // every kind hidden from here on
    // The container still carries ふくろ, but for a hidden kind the name given to the kind decides,
    // and there is none yet.
    EXPECT_EQ(OpenedName(sukima), "") << "a hidden kind without a name of its own opens empty";
    IItemImpl* drug = Make(Drug, 3);
    drug->SetGivenName("にがい　くすり");
    EXPECT_EQ(OpenedName(drug), "にがい　くすり");
    EXPECT_EQ(Text(entry.GetCells()[3]), std::string(2, '\0')) << "the full-width space is an empty cell";

    // Forgetting also drops the names given to kinds, so the same drug opens empty.
    registry->Identification().ForgetAll(); // forgotten kinds show their appearance again
    EXPECT_EQ(OpenedName(drug), "");
}

TEST_F(NamingAnItem, CompletesFromTheNamesOfTheItemsCategoryAndGivesTheTypedTextBack)
{
    tree.Build();
    const std::vector<std::string> candidates = tree.CollectByPrefix("ぎ", Drug);
    // With a single candidate, stepping from one to the next could not be seen.
    ASSERT_GE(candidates.size(), 2u);
    ASSERT_TRUE(OpenedName(Make(Drug, 0)).empty());
    // Row 0 ends in がぎぐげご, so four steps left from column 0 pass columns 14, 13 and 12 and stop at
    // 11.
    for (int i = 0; i < 4; ++i)
        Press(kNameEntryTestLeft); // from あ round to ご, then back to ぎ
    Press(kNameEntryTestConfirm);
    ASSERT_EQ(entry.PackedName(), "ぎ");
    // The candidates must come in the order CollectByPrefix returns them, each replacing the one
    // before.
    for (const std::string& candidate : candidates) {
        Press(4);
        EXPECT_EQ(entry.PackedName(), candidate);
    }
    Press(4);
    EXPECT_EQ(entry.PackedName(), "ぎ") << "after the last candidate the typed text comes back";
    // The typed text is one stop in the cycle, so the next press starts again with the first
    // candidate.
    Press(4);
    EXPECT_EQ(entry.PackedName(), candidates[0]);

    // Opening again discards the old text and its candidates and returns the cursor to あ.
    entry.Open(nullptr, 1, Make(Drug, 0), &tree);
    for (int i = 0; i < 4; ++i)
        Press(2); // down to な
    Press(kNameEntryTestRight);
    Press(kNameEntryTestRight);
    Press(kNameEntryTestConfirm);
    ASSERT_EQ(entry.PackedName(), "ぬ");
    Press(4);
    EXPECT_EQ(entry.PackedName(), "ぬ") << "no drug's name begins with ぬ";
}

} // namespace
