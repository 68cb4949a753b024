// The longest text of each kind, drawn with the data file's fonts into the panel it is drawn
// into on the screen, stays inside it: every item and card description in its detail panel
// (above the stat strip, the smaller room), the inventory's prompts in the path header, the
// longest closing sentence of a run in the result screen's dungeon panel, the story guide's row
// and every button guide line within the screen, their key icons clear of their labels.

#include "support/FakeRenderer.h"
#include "support/ProgramDataFile.h"

#include "adventure/AdvPanelPainter.h"
#include "adventure/MessageWindow.h"
#include "app/GameSetting.h"
#include "app/HelpFile.h"
#include "app/RunRecord.h"
#include "app/ScriptManager.h"
#include "app/ScriptPackRunner.h"
#include "dungeon/DungeonGuide.h"
#include "dungeon/DungeonGuideTable.h"
#include "dungeon/ResultScreen.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/media/CBmpFont.h"
#include "engine/media/FittedText.h"
#include "engine/media/TextBoxLog.h"
#include "items/ItemTypes.h"
#include "items/cards/CardTextTable.h"
#include "items/kinds/CRankedItemImpl.h"
#include "platform/TextEncoding.h"
#include "ui/ItemPanels.h"
#include "ui/MenuDrawing.h"
#include "ui/menus/CInventoryMenu.h"
#include "ui/menus/GameManualWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

namespace {

namespace FA = Kavra::FileArchiver;
using Kavra::FontLib::DrawnTextBox;
using Kavra::FontLib::TextBoxLog;
using Kavra::Graphics::KaRectF;

constexpr float kWhite[4] = {1, 1, 1, 1};
constexpr float kSlack = 1; // anti-aliased glyph edges

class LongTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Kavra::Testing::OpenProgramDataFile());
        FA::KaArchiveManager bank;
        ASSERT_TRUE(OpenScriptPack(bank, "font.cat"));
        for (std::uint32_t i = 0; i < fonts.size(); ++i) {
            const auto bytes = FA::ReadArchiveData(&bank, 2 * i); // the first variant of each, as a new game has
            ASSERT_TRUE(bytes) << "font " << i;
            fonts[i].SetRenderer(&renderer);
            ASSERT_TRUE(fonts[i].Load(bytes.Data(), bytes.Size())) << "font " << i;
        }
        TextBoxLog::Install(&log);
    }
    void TearDown() override
    {
        TextBoxLog::Install(nullptr);
        for (auto& font : fonts)
            font.Unload();
        FA::GetDataArchive().Close();
    }
    /// The boxes of the texts and labels drawn by `draw`.
    std::vector<DrawnTextBox> Drawn(const std::function<void()>& draw)
    {
        log.Take();
        draw();
        return log.Take();
    }

    Kavra::Testing::FakeRenderer renderer;
    std::array<Kavra::FontLib::CBmpFont, 3> fonts;
    TextBoxLog log;
};

std::string Shown(const DrawnTextBox& box)
{
    return "\"" + platform::Cp932ToUtf8(box.text) + "\" at (" + std::to_string(box.left) + ", " +
           std::to_string(box.top) + ")-(" + std::to_string(box.right) + ", " + std::to_string(box.bottom) + ")";
}

void ExpectInside(const std::vector<DrawnTextBox>& boxes, const KaRectF& panel, const std::string& what)
{
    EXPECT_FALSE(boxes.empty()) << what << ": nothing drawn";
    for (const DrawnTextBox& box : boxes)
        EXPECT_TRUE(box.left >= panel.left - kSlack && box.top >= panel.top - kSlack &&
                    box.right <= panel.right + kSlack && box.bottom <= panel.bottom + kSlack)
            << what << ": " << Shown(box) << " leaves (" << panel.left << ", " << panel.top << ")-(" << panel.right
            << ", " << panel.bottom << ")";
}

void ExpectApart(const std::vector<DrawnTextBox>& boxes, const std::string& what)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const DrawnTextBox &a = boxes[i], &b = boxes[j];
            EXPECT_FALSE(a.left + kSlack < b.right && b.left + kSlack < a.right && a.top + kSlack < b.bottom &&
                         b.top + kSlack < a.bottom)
                << what << ": " << Shown(a) << " overlaps " << Shown(b);
        }
}

/// Every description of the item texts' table (the build's source of the data file's texts),
/// then the program's own texts of each weapon and shield kind at every rank, in Shift-JIS
/// with their line breaks.
std::vector<std::string> ItemDescriptions()
{
    std::ifstream in(std::string(KAVRA_TEST_FIXTURES) + "/../../content/items/texts.tsv");
    std::vector<std::string> descriptions;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');)
            cells.push_back(cell);
        if (cells.size() < 5)
            continue;
        std::string text = cells[4];
        // GCC 12 false positive (-O2 and above): it follows the standard string's inlined copy with a length
        // of 2^63 or an overlap it cannot have.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
        for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
            text.replace(at, 2, "\n");
#pragma GCC diagnostic pop
        descriptions.push_back(platform::Utf8ToCp932(text));
    }
    for (const auto& [category, kinds] : {std::pair{Weapon, 28}, std::pair{Shield, 25}})
        for (std::int32_t kind = 0; kind < kinds; ++kind)
            for (std::int32_t rank = 0; rank < 3; ++rank)
                descriptions.emplace_back(RankedItemDescription(category, kind, rank));
    return descriptions;
}

TEST_F(LongTexts, EveryItemDescriptionStaysInItsDetailPanel)
{
    const std::vector<std::string> descriptions = ItemDescriptions();
    ASSERT_GT(descriptions.size(), 300u);
    for (const std::string& description : descriptions) {
        const KaRectF box = kItemDescriptionOverStrip;
        ExpectInside(Drawn([&] { DrawFittedText(fonts[1], description.c_str(), box, kWhite, kItemDescriptionSpacing); }),
                     box, platform::Cp932ToUtf8(description.substr(0, 24)));
    }
}

// The marks that never start a line: closing punctuation and brackets, and small kana.
bool StartsWithClosingMark(const std::string& line)
{
    static const std::vector<std::string> kMarks = [] {
        std::vector<std::string> marks;
        for (const char* mark : {"、", "。", "」", "』", "）", "！", "？", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ",
                                 "ゅ", "ょ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ", "ョ"})
            marks.emplace_back(mark);
        return marks;
    }();
    return std::any_of(kMarks.begin(), kMarks.end(), [&](const std::string& mark) { return line.rfind(mark, 0) == 0; });
}

void ExpectNoLineStartsWithAClosingMark(const Kavra::FontLib::FittedText& laidOut, const std::string& what)
{
    for (const std::string& line : laidOut.lines)
        EXPECT_FALSE(StartsWithClosingMark(line)) << what << ": the line \"" << platform::Cp932ToUtf8(line) << "\"";
}

// Every text shown in a panel, laid out as the panel lays it out: the item and card
// descriptions (every weapon and shield at each rank) in the detail panel, with the stat strip
// and without, and every page of the manual in its text panel.
TEST_F(LongTexts, NoWrappedLineStartsWithAClosingMark)
{
    std::vector<std::string> descriptions = ItemDescriptions();
    for (std::int32_t kind = 0; kind < kMaxCard; ++kind)
        descriptions.emplace_back(GetCardText(kind)->description);
    for (const std::string& description : descriptions)
        for (const KaRectF& box : {kItemDescriptionBox, kItemDescriptionOverStrip})
            ExpectNoLineStartsWithAClosingMark(
                Kavra::FontLib::FittedText::Fit(fonts[1], description, box.right - box.left, box.bottom - box.top,
                                                kItemDescriptionSpacing),
                platform::Cp932ToUtf8(description.substr(0, 24)));

    ScriptManager scripts;
    ASSERT_TRUE(scripts.Init());
    FA::KaArchiveManager pack;
    ASSERT_TRUE(LoadHelpFile(pack, scripts));
    std::size_t pages = 0;
    for (const HelpTopic& topic : HelpTopics())
        for (const HelpEntry& page : topic.entries) {
            // The page is drawn scaled: its lines have the panel's width at full size over the scale.
            ExpectNoLineStartsWithAClosingMark(
                Kavra::FontLib::FittedText::Fit(fonts[0], page.text,
                                                GameManualWindow::kPageTextWidth / GameManualWindow::kPageTextScale,
                                                10000, 0),
                "manual page " + platform::Cp932ToUtf8(page.name));
            ++pages;
        }
    EXPECT_GT(pages, 10u);
}

TEST_F(LongTexts, TheInventoryPromptsStayInTheHeader)
{
    for (const char* prompt : {"このスキマをのぞいています", "いれるアイテムを選択してください", "使用するアイテムを選択してください"})
        ExpectInside(Drawn([&] { DrawTextEndingInside(fonts[1], prompt, 858, 52, kWhite, 2, CInventoryMenu::kPromptBox); }),
                     CInventoryMenu::kPromptBox, prompt);
}

TEST_F(LongTexts, TheLongestClosingSentenceStaysInTheDungeonPanel)
{
    // The longest sentence a run can end with: a long floor name, two-digit floor, the longest
    // killer name the kinds' table holds and every cause.
    RunEndContext context;
    context.leaderName = platform::Utf8ToCp932("東風谷 早苗");
    context.floorName = platform::Utf8ToCp932("湖畔の坂道");
    context.orbName = [](std::int32_t) { return "\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0"; };
    const std::string killer = platform::Utf8ToCp932("みしゃぐちさまの大群");
    std::string longest;
    for (std::int32_t end = 0; end < 4; ++end)
        for (std::int32_t cause = 0; cause < 16; ++cause)
            for (std::int32_t id = 0; id < 260; ++id) {
                char text[RunRecord::kTextBytes];
                RunEndMessage(text, context, end, 99, cause, id, killer.c_str());
                if (std::string(text).size() > longest.size())
                    longest = text;
            }
    ASSERT_FALSE(longest.empty());
    const KaRectF box = ResultScreen::kEndTextBox;
    ExpectInside(Drawn([&] {
                     Kavra::FontLib::FittedText::Fit(fonts[0], longest, box.right - box.left, box.bottom - box.top, 0, 0)
                         .Draw(fonts[0], box.left, box.top, kWhite, 0);
                 }),
                 box, platform::Cp932ToUtf8(longest));
}

TEST_F(LongTexts, TheStoryGuideFitsTheScreenItsIconsClearOfTheirLabels)
{
    Kavra::Testing::FakeTexture texture("window", nullptr);
    AdvPanelPainter painter;
    painter.drawer = renderer.drawer;
    painter.texture = &texture;
    painter.fonts = fonts.data();
    ::MessageWindow window;
    window.flags = ::MessageWindow::SpeedHidden | ::MessageWindow::NameHidden; // open, the guide on show
    // The guide's icons are noted as labels of their own.
    std::vector<DrawnTextBox> guide = Drawn([&] { window.Draw(painter, false); });
    std::erase_if(guide, [](const DrawnTextBox& box) { return box.top < 680; });
    EXPECT_EQ(std::count_if(guide.begin(), guide.end(), [](const DrawnTextBox& box) { return box.text == "[icon]"; }), 8);
    ExpectInside(guide, {0, 680, 1280, 722}, "story guide");
    ExpectApart(guide, "story guide");
}

TEST_F(LongTexts, EveryButtonGuideLineFitsTheScreenItsIconsClearOfTheirTexts)
{
    GameSetting setting("");
    setting.HelpShowing = true;
    DungeonGuide guide(*renderer.drawer, &fonts[1], setting);
    for (std::int32_t line = 0; line < DungeonGuideTable::kLineCount; ++line) {
        guide.Select(line);
        for (int frame = 0; frame < 60; ++frame) // slid out and the line slid in
            guide.Update(1.0f / 60);
        const std::vector<DrawnTextBox> boxes = Drawn([&] { guide.Draw(); });
        ExpectInside(boxes, {0, 680, 1280, 720}, "guide line " + std::to_string(line));
        ExpectApart(boxes, "guide line " + std::to_string(line));
    }
}

} // namespace
