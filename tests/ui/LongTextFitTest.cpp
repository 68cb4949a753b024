// The longest text of each kind, drawn with the data file's fonts into the panel it is drawn
// into on the screen, stays inside it: every item and card reading on its line of the detail
// panel, every description in that panel (above the stat strip, the smaller room), the
// inventory's prompts in the path header, the
// longest closing sentence of a run in the result screen's dungeon panel, the story guide's row
// and every button guide line within the screen, their key icons clear of their labels. The
// texts laid out by the panels that wrap them wrap well: no line starts with a closing mark and
// no line of ours wraps into a tail of one or two characters.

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
#include "items/CPlainItemImpl.h"
#include "items/ItemTypes.h"
#include "items/cards/CardTextTable.h"
#include "items/kinds/CRankedItemImpl.h"
#include "items/kinds/CTagImpl.h"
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
#include <tuple>
#include <vector>

namespace {

namespace FA = Kavra::FileArchiver;
using Kavra::FontLib::DrawnTextBox;
using Kavra::FontLib::TextBoxLog;
using Kavra::Graphics::KaRectF;

constexpr float kWhite[4] = {1, 1, 1, 1};
constexpr float kSlack = 1; // anti-aliased glyph edges

/// A text as one of the panels that wrap it lays it out, and where it was laid out.
struct PanelText {
    std::string text;
    Kavra::FontLib::FittedText laidOut;
    std::string what;
};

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

    /// Every text shown in a panel that wraps it, laid out as the panel lays it out.
    std::vector<PanelText> PanelTexts();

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

/// An item or card reading (the bracketed line) and description in Shift-JIS with its line
/// breaks, named for a failure.
struct ItemDescription {
    std::string name;
    std::string reading;
    std::string text;
};

/// An item that shows the given reading and nothing else, for the detail panel.
class ReadingOnly : public CPlainItemImpl {
public:
    explicit ReadingOnly(std::string reading) : reading_(std::move(reading)) { Init(0, Drug); } // no stat strip
    const char* GetReading() const override { return reading_.c_str(); }
    const char* GetDescription() const override { return nullptr; }

private:
    std::string reading_;
};

/// Every reading and description of the item texts' table (the build's source of the data
/// file's texts), then the program's own texts of each weapon and shield kind at every rank
/// and of each tag.
std::vector<ItemDescription> ItemDescriptions()
{
    std::ifstream in(std::string(KAVRA_TEST_FIXTURES) + "/../../content/items/texts.tsv");
    std::vector<ItemDescription> descriptions;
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
        descriptions.push_back({"texts.tsv " + cells[0] + " " + cells[1] + " " + cells[2], platform::Utf8ToCp932(cells[3]),
                                platform::Utf8ToCp932(text)});
    }
    for (const auto& [category, kinds] : {std::pair{Weapon, 28}, std::pair{Shield, 25}})
        for (std::int32_t kind = 0; kind < kinds; ++kind)
            for (std::int32_t rank = 0; rank < 3; ++rank)
                descriptions.push_back({std::string(category == Weapon ? "weapon " : "shield ") + std::to_string(kind) +
                                            " rank " + std::to_string(rank) + " " +
                                            platform::Cp932ToUtf8(RankedItemName(category, kind, rank)),
                                        RankedItemReading(category, kind, rank), RankedItemDescription(category, kind, rank)});
    // The tags' panel shows the program's own texts, not the table's.
    for (std::int32_t kind = 0; kind < CTagImpl::MaxTag; ++kind) {
        const std::unique_ptr<IItemImpl> tag(CreateItemImpl(kind, Tag));
        tag->Init(kind, Tag); // the kind is set even where the item tables are not loaded
        tag->Identify();
        descriptions.push_back({"tag " + std::to_string(kind) + " " + platform::Cp932ToUtf8(tag->GetName()), tag->GetReading(),
                                tag->GetDescription()});
    }
    return descriptions;
}

/// Every item and card text: the items' then the cards'.
std::vector<ItemDescription> ItemAndCardDescriptions()
{
    std::vector<ItemDescription> descriptions = ItemDescriptions();
    for (std::int32_t kind = 0; kind < kMaxCard; ++kind)
        descriptions.push_back({"card " + std::to_string(kind) + " " + platform::Cp932ToUtf8(GetCardText(kind)->name),
                                GetCardText(kind)->reading, GetCardText(kind)->description});
    return descriptions;
}

// The reading is drawn by the detail panel itself, on its one line above the description.
TEST_F(LongTexts, EveryItemReadingAndDescriptionStaysInItsDetailPanel)
{
    const std::vector<ItemDescription> descriptions = ItemAndCardDescriptions();
    ASSERT_GT(descriptions.size(), 300u);
    UiServices ui;
    ui.drawer = renderer.drawer;
    ui.fonts = fonts.data();
    ItemDetailPanel panel;
    for (const ItemDescription& description : descriptions) {
        const ReadingOnly item(description.reading);
        panel.item = &item;
        std::vector<DrawnTextBox> reading = Drawn([&] { DrawItemDetails(ui, panel, kWhite); });
        std::erase_if(reading, [](const DrawnTextBox& box) { return box.cover; }); // the panel itself
        ASSERT_EQ(reading.size(), 1u) << description.name << ": the reading keeps to one line";
        ExpectInside(reading, kItemReadingBox, description.name + " reading");
        // One that stays clear of the edge at full size is drawn at full size.
        const DrawnTextBox plain = Drawn([&] {
            DrawPlainText(fonts[1], description.reading.c_str(), kItemReadingBox.left, kItemReadingBox.top, kWhite,
                          kItemDescriptionSpacing);
        }).at(0);
        if (plain.right < kItemReadingBox.right) {
            EXPECT_EQ(reading[0].right, plain.right) << description.name << " reading";
        }
        const KaRectF box = kItemDescriptionOverStrip;
        ExpectInside(
            Drawn([&] { DrawFittedText(fonts[1], description.text.c_str(), box, kWhite, kItemDescriptionSpacing); }), box,
            description.name);
    }
}

std::vector<PanelText> LongTexts::PanelTexts()
{
    std::vector<PanelText> panels;
    for (const ItemDescription& description : ItemAndCardDescriptions())
        for (const auto& [text, box, name] :
             {std::tuple{&description.reading, kItemReadingBox, "the detail panel's reading line"},
              std::tuple{&description.text, kItemDescriptionBox, "the detail panel"},
              std::tuple{&description.text, kItemDescriptionOverStrip, "the detail panel over its stat strip"}})
            panels.push_back({*text,
                              Kavra::FontLib::FittedText::Fit(fonts[1], *text, box.right - box.left,
                                                              box.bottom - box.top, kItemDescriptionSpacing),
                              description.name + " in " + name});

    ScriptManager scripts;
    EXPECT_TRUE(scripts.Init());
    FA::KaArchiveManager pack;
    EXPECT_TRUE(LoadHelpFile(pack, scripts));
    std::size_t pages = 0;
    for (const HelpTopic& topic : HelpTopics())
        for (const HelpEntry& page : topic.entries) {
            // The page is drawn scaled: its lines have the panel's width at full size over the scale.
            panels.push_back({page.text,
                              Kavra::FontLib::FittedText::Fit(
                                  fonts[0], page.text, GameManualWindow::kPageTextWidth / GameManualWindow::kPageTextScale,
                                  10000, 0),
                              "manual page " + platform::Cp932ToUtf8(page.name)});
            ++pages;
        }
    EXPECT_GT(pages, 10u);
    return panels;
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

std::size_t CharacterCount(const std::string& line)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < line.size(); i += platform::IsCp932LeadByte(static_cast<unsigned char>(line[i])) ? 2 : 1)
        ++count;
    return count;
}

/// The line the wrap of an authored line left with no more than two characters under the rest.
struct ShortTail {
    std::string authored;
    std::string tail;
};

// The wrap only breaks lines: the wrapped lines of each authored line, one after the other,
// are that line again. A failure names the authored line the laid-out lines do not add up to.
std::vector<ShortTail> ShortTails(const PanelText& panel)
{
    std::vector<ShortTail> tails;
    const std::vector<std::string>& lines = panel.laidOut.lines;
    std::size_t next = 0;
    std::stringstream text(panel.text);
    for (std::string authored; std::getline(text, authored);) {
        const std::size_t first = next;
        std::string joined;
        while (next < lines.size() && (next == first || joined.size() < authored.size()))
            joined += lines[next++];
        if (joined != authored) {
            ADD_FAILURE() << panel.what << ": the lines laid out do not add up to \"" << platform::Cp932ToUtf8(authored)
                          << "\"";
            return tails;
        }
        if (next - first > 1 && CharacterCount(lines[next - 1]) <= 2)
            tails.push_back({authored, lines[next - 1]});
    }
    return tails;
}

// Every text shown in a panel that wraps it, laid out as the panel lays it out: the item and
// card readings on their line and descriptions (every weapon and shield at each rank) in the
// detail panel, with the stat strip and without, and every page of the manual in its text panel.
TEST_F(LongTexts, NoWrappedLineStartsWithAClosingMark)
{
    const std::vector<PanelText> panels = PanelTexts();
    for (const PanelText& panel : panels)
        for (const std::string& line : panel.laidOut.lines)
            EXPECT_FALSE(StartsWithClosingMark(line))
                << panel.what << ": the line \"" << platform::Cp932ToUtf8(line) << "\"";
}

// A line a little wider than its panel must not wrap into a word or a mark left on a line of
// its own: an authored line that wraps leaves at least three characters on its last line.
TEST_F(LongTexts, NoAuthoredLineWrapsIntoATailOfOneOrTwoCharacters)
{
    std::size_t broken = 0;
    for (const PanelText& panel : PanelTexts())
        for (const ShortTail& tail : ShortTails(panel)) {
            ++broken;
            ADD_FAILURE() << panel.what << ": \"" << platform::Cp932ToUtf8(tail.authored) << "\" wraps, leaving \""
                          << platform::Cp932ToUtf8(tail.tail) << "\" on a line of its own";
        }
    EXPECT_EQ(broken, 0u) << "authored lines wrapped into a tail of one or two characters";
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
