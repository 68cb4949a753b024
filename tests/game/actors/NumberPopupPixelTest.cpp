// Damage numbers drawn with the game's own font on the real renderer: over a floor as pale as
// the palest the dungeons lay, white digits stand out through a dark rim; and the numbers of
// several hits on one actor never lie over one another.

#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CBmpFont.h"
#include "engine/media/TextBoxLog.h"
#include "game/actors/NumberPopups.h"
#include "platform/picture/Picture.h"
#include "support/FakeFloorObject.h"
#include "support/ObjectPassFrame.h"
#include "support/OffscreenGraphics.h"
#include "support/ProgramDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

namespace FA = Kavra::FileArchiver;

class NumberPopupPixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(offscreen.Ready());
        ASSERT_TRUE(Kavra::Testing::OpenProgramDataFile()) << Kavra::Testing::ProgramDataFilePath();
        FA::KaArchiveManager bank;
        ASSERT_TRUE(bank.OpenFromArchive(&FA::GetDataArchive(), "font.cat", &FA::kArchiveKeyByte));
        ASSERT_TRUE(bank.IsCompressedEach() || bank.PreloadAll());
        const auto bytes = FA::ReadArchiveData(&bank, 0);
        ASSERT_TRUE(bytes);
        font.SetRenderer(offscreen.renderer);
        ASSERT_TRUE(font.Load(bytes.Data(), bytes.Size()));
    }
    void TearDown() override
    {
        font.Unload();
        FA::GetDataArchive().Close();
    }

    Kavra::Testing::OffscreenGraphics offscreen;
    Kavra::FontLib::CBmpFont font; // the program's first font, the one the floor's numbers use
};

TEST_F(NumberPopupPixels, ADamageNumberReadsOnAPaleFloorThroughItsDarkRim)
{
    std::uint32_t ids = 0;
    FakeFloorObject owner(ids, kGameObjActor);
    owner.position = {640, 500};
    NumberPopups popups;
    popups.Bind(&owner, &font);
    popups.Add(kPopupDamage, 88, 0);
    popups.Update(0.01f);
    const auto placed = popups.Place({0, 0});
    ASSERT_EQ(placed.size(), 1u);

    // A pale floor (the sample dungeon's light stone), then the number over it.
    constexpr std::uint8_t kFloor[3] = {0xE4, 0xDA, 0xD2};
    auto* renderer = offscreen.renderer;
    ASSERT_EQ(renderer->Clear(Kavra::Graphics::kKaClearTarget,
                              0xFF000000u | kFloor[0] << 16 | kFloor[1] << 8 | kFloor[2], 1.0f, 0),
              Kavra::Graphics::kKaOk);
    renderer->BeginScene();
    renderer->GetSpriteDraw()->Begin();
    popups.Draw({0, 0});
    renderer->GetSpriteDraw()->End();
    renderer->EndScene();
    platform::picture::Picture frame;
    ASSERT_TRUE(offscreen.ReadFrame(frame));

    // Round the number's place: white digit pixels, and dark pixels that set them off from
    // the floor. Each lit digit pixel has a dark one within the rim's reach.
    const int left = static_cast<int>(placed[0].at.x) - 60, top = static_cast<int>(placed[0].at.y) - 10;
    const auto luma = [&](int x, int y) {
        const std::uint8_t* p = Kavra::Testing::FramePixel(frame, x, y);
        return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
    };
    int white = 0, dark = 0, unrimmed = 0;
    for (int y = top; y < top + 100; ++y)
        for (int x = left; x < left + 160; ++x) {
            const int value = luma(x, y);
            dark += value < 60;
            if (value < 245)
                continue;
            ++white;
            bool rimmed = false;
            for (int dy = -3; dy <= 3 && !rimmed; ++dy)
                for (int dx = -3; dx <= 3 && !rimmed; ++dx)
                    rimmed = luma(x + dx, y + dy) < 60;
            // A pixel deep inside a stroke is far from its rim; only the edge of a stroke must
            // border the rim, so count those lying next to the floor's own colour.
            bool onEdge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int next = luma(x + dx, y + dy);
                    onEdge = onEdge || (next < 245 && next > 60);
                }
            unrimmed += onEdge && !rimmed;
        }
    EXPECT_GT(white, 100) << "the digits are drawn";
    EXPECT_GT(dark, white / 2) << "the digits carry a dark rim";
    EXPECT_EQ(unrimmed, 0) << "a digit's edge meets the pale floor without a rim between";
}

// The hits of one turn land on an actor at once or a little apart, a heal of Masochist's after
// its damage: every number shows whole, on the screen, clear of the others all its life.
TEST_F(NumberPopupPixels, SeveralHitsOnOneActorStayApart)
{
    struct Hit {
        float after; // seconds after the previous hit
        std::int32_t kind, value;
        float delay;
    };
    struct Case {
        const char* what;
        std::vector<Hit> hits;
    };
    const Case cases[] = {
        {"three at once", {{0, kPopupDamage, 12, 0}, {0, kPopupDamage, 7, 0}, {0, kPopupMiss, 0, 0}}},
        {"a tenth of a second apart",
         {{0, kPopupDamage, 12, 0}, {0.1f, kPopupDamage, 345, 0}, {0.1f, kPopupMiss, 0, 0}, {0.1f, kPopupDamage, 6, 0}}},
        {"half a second apart", {{0, kPopupDamage, 12, 0}, {0.5f, kPopupDamage, 34, 0}, {0.5f, kPopupDamage, 56, 0}}},
        {"a heal shown after its damage, then a hit",
         {{0, kPopupDamage, 30, 0}, {0, kPopupHeal, 5, 0.2f}, {0.05f, kPopupDamage, 8, 0}}},
        {"more at once than there are rows",
         {{0, kPopupDamage, 1, 0}, {0, kPopupDamage, 22, 0}, {0, kPopupDamage, 333, 0}, {0, kPopupMiss, 0, 0},
          {0, kPopupDamage, 4444, 0}, {0, kPopupDamage, 55, 0}, {0, kPopupHeal, 66, 0}, {0, kPopupDamage, 777, 0}}},
    };
    constexpr float kFrame = 1.0f / 60.0f;
    std::uint32_t ids = 0;
    FakeFloorObject owner(ids, kGameObjActor);
    owner.position = {640, 400};
    Kavra::FontLib::TextBoxLog log;
    Kavra::FontLib::TextBoxLog::Install(&log);
    auto* renderer = offscreen.renderer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NumberPopups popups;
        popups.Bind(&owner, &font);
        std::set<std::string> shown;
        std::size_t next = 0;
        float untilNext = c.hits[0].after;
        for (int frame = 0; frame < 60 * 6 && (next < c.hits.size() || !popups.Queue().empty()); ++frame) {
            while (next < c.hits.size() && untilNext <= 1e-4f) {
                popups.Add(c.hits[next].kind, c.hits[next].value, c.hits[next].delay);
                if (++next < c.hits.size())
                    untilNext += c.hits[next].after;
            }
            popups.Update(kFrame);
            untilNext -= kFrame;
            log.Take();
            renderer->BeginScene();
            renderer->GetSpriteDraw()->Begin();
            popups.Draw({0, 0});
            renderer->GetSpriteDraw()->End();
            renderer->EndScene();
            // Each number with its rim (its copies all round) as one box; each case's numbers differ.
            std::vector<Kavra::FontLib::DrawnTextBox> numbers;
            for (const auto& box : log.Take()) {
                auto same = std::find_if(numbers.begin(), numbers.end(), [&](const auto& n) { return n.text == box.text; });
                if (same == numbers.end()) {
                    numbers.push_back(box);
                    continue;
                }
                same->left = std::min(same->left, box.left), same->top = std::min(same->top, box.top);
                same->right = std::max(same->right, box.right), same->bottom = std::max(same->bottom, box.bottom);
            }
            for (const auto& number : numbers)
                if (number.alpha > 0.5f)
                    shown.insert(number.text);
            const auto problems = Kavra::FontLib::TextBoxProblems(numbers, 1280, 720);
            ASSERT_TRUE(problems.empty()) << "frame " << frame << ": " << problems.front();
        }
        EXPECT_TRUE(popups.Queue().empty()) << "every number has gone";
        EXPECT_EQ(shown.size(), c.hits.size()) << "every number was shown";
    }
    Kavra::FontLib::TextBoxLog::Install(nullptr);
}

} // namespace
