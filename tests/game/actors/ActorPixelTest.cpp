// Actors drawn from the game's data file (its actor banks made by the actorsheet tool), on the real renderer: a row of
// kinds standing, striking and asleep, read back from the off-screen picture and kept as
// "actors_dds.png" and "actors_tga.png" beside the test program.

#include "actorsheet/ActorSheet.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"
#include "game/actors/ActorKindHandler.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/GameObjDrawView.h"
#include "platform/picture/PictureCodec.h"
#include "support/ObjectPassFrame.h"
#include "support/OffscreenGraphics.h"
#include "support/ProgramDataFile.h"
#include "support/TestOutputs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

class ActorPixelTest : public ::testing::TestWithParam<actorsheet::Format> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(offscreen.Ready());
        Kavra::CTexCacheContainer::SetRenderer(offscreen.renderer);
        ASSERT_TRUE(Kavra::Testing::OpenProgramDataFile()) << Kavra::Testing::ProgramDataFilePath();
        ASSERT_TRUE(manager.LoadResources(GetParam() == actorsheet::Format::Dds ? 0 : 1, nullptr));
    }
    void TearDown() override
    {
        manager.ClearAll(false);
        Kavra::CTexCacheContainer::SetRenderer(nullptr);
        Kavra::FileArchiver::GetDataArchive().Close();
    }

    platform::picture::Picture DrawFrame() { return Kavra::Testing::DrawObjectPassFrame(offscreen, manager); }

    static const std::uint8_t* Pixel(const platform::picture::Picture& frame, int x, int y)
    {
        return Kavra::Testing::FramePixel(frame, x, y);
    }

    Kavra::Testing::OffscreenGraphics offscreen;
    std::uint32_t counter = 0;
    CGameObjManager manager{counter};
};

TEST_P(ActorPixelTest, EachKindStandsStrikesAndSleeps)
{
    struct Kind {
        std::int32_t type, sheet; // sheet 0: the one the kind's status gives
    };
    // Sheets put on kind 0 (Akyu), and Cirno (5) and Eirin (8) in the sheets their own status gives.
    constexpr Kind kKinds[] = {{0, 1},   {0, 5},   {0, 11},  {0, 27},  {0, 45},  {0, 47},  {0, 68}, {0, 76},
                               {0, 96},  {0, 117}, {0, 125}, {0, 131}, {0, 148}, {0, 161}, {0, 178}, {5, 0},
                               {8, 0}};
    struct Placed {
        CActor* actor;
        std::int32_t entry;
    };
    std::vector<Placed> standing;
    std::int32_t column = 0;
    for (const Kind& kind : kKinds) {
        const float x = 50.0f + 72.0f * static_cast<float>(column++); // every kind on one screen
        for (std::int32_t pose = 0; pose < 3; ++pose) {
            CActor* actor = manager.CreateActor(1, 0, kActorEnemy, kind.type, kind.sheet);
            ASSERT_NE(actor, nullptr);
            actor->SetScale(0.5f, 0.5f);
            actor->SetPosition(x, 200.0f + 200.0f * static_cast<float>(pose));
            actor->status.displayFlags = kDisplayShadow;
            if (pose == 0)
                standing.push_back({actor, actor->status.texType});
            if (pose == 1) {
                actor->SetAnim(kMotionStrike + 2); // facing east, mid-swing
                actor->Update(0.2f);
            }
            if (pose == 2) {
                actor->conditions.SetActive(Sleep, true);
                actor->PlayMotion(4);
            }
        }
    }
    const platform::picture::Picture frame = DrawFrame();
    const char* name = GetParam() == actorsheet::Format::Dds ? "actors_dds.png" : "actors_tga.png";
    platform::picture::SavePictureFile(frame, test::TestOutputPath(name), platform::picture::ImageFileFormat::Png);

    // Round the label, the body shows the kind's own colour.
    for (const Placed& placed : standing) {
        const actorsheet::ActorKind* kind = actorsheet::FindKind(placed.entry);
        ASSERT_NE(kind, nullptr) << placed.entry;
        std::uint8_t colour[3];
        actorsheet::KindColour(*kind, colour);
        const int feetX = static_cast<int>(placed.actor->position.x), feetY = static_cast<int>(placed.actor->position.y);
        int body = 0;
        for (int y = feetY - 40; y < feetY; ++y)
            for (int x = feetX - 20; x < feetX + 20; ++x) {
                const std::uint8_t* p = Pixel(frame, x, y);
                body += std::abs(p[0] - colour[0]) <= 12 && std::abs(p[1] - colour[1]) <= 12 &&
                        std::abs(p[2] - colour[2]) <= 12;
            }
        EXPECT_GT(body, 60) << placed.entry;
    }
    // Under the feet the shadow darkens nothing it covers but the black floor: the sleeper's
    // flat body lies lower than a standing one's centre.
    const std::uint8_t* aboveSleeper = Pixel(frame, 50 - 14, 600 - 60);
    EXPECT_EQ(aboveSleeper[0] + aboveSleeper[1] + aboveSleeper[2], 0);
}

// The view the dungeon draws with: enemies vanish from the frame while the run hides them, and
// so do actors in StealthEx; the others stay.
TEST_P(ActorPixelTest, HiddenEnemiesAndStealthyActorsAreLeftOutOfTheFrame)
{
    struct Placed {
        std::int32_t category, condition; // -1: none
        bool shown;
    };
    constexpr Placed kPlaced[] = {
        {kActorEnemy, -1, false}, {kActorFriend, -1, true}, {kActorNonPlayer, -1, true}, {kActorFriend, StealthEx, false}};
    std::vector<CActor*> actors;
    for (std::size_t i = 0; i < std::size(kPlaced); ++i) {
        CActor* actor = manager.CreateActor(1, 0, kPlaced[i].category, 0, 1);
        ASSERT_NE(actor, nullptr);
        actor->SetScale(0.5f, 0.5f);
        actor->SetPosition(150.0f + 200.0f * static_cast<float>(i), 300.0f);
        if (kPlaced[i].condition >= 0)
            actor->conditions.SetActive(kPlaced[i].condition, true);
        actors.push_back(actor);
    }
    manager.ActorKind().run.enemiesHidden = true;
    const platform::picture::Picture frame =
        Kavra::Testing::DrawObjectPassFrame(offscreen, manager, manager.ActorKind().DrawView(nullptr));
    for (std::size_t i = 0; i < actors.size(); ++i) {
        // Anything drawn in the box around the actor's feet counts: the sheets' bodies stand
        // low in their cells, and their shapes differ kind by kind.
        const int feetX = static_cast<int>(actors[i]->position.x), feetY = static_cast<int>(actors[i]->position.y);
        int lit = 0;
        for (int y = feetY - 60; y < feetY + 10; ++y)
            for (int x = feetX - 40; x < feetX + 40; ++x) {
                const std::uint8_t* p = Pixel(frame, x, y);
                lit += p[0] + p[1] + p[2] > 0;
            }
        EXPECT_EQ(lit > 20, kPlaced[i].shown) << "actor " << i << ": " << lit << " pixels drawn";
    }
}

TEST_P(ActorPixelTest, EachActorStandsInItsOwnRowAndLeavesTheRowAboveToTheWall)
{
    // Actors on row 3, each in its own column, drawn where the floor puts them (their cell's
    // corner plus their centre) at the game's scale: standing north and south, striking north,
    // asleep. Row 2 above them is where a wall would stand: none of them may reach into it.
    constexpr std::int32_t kRow = 3;
    constexpr std::int32_t kSheets[] = {5, 117, 131, 206, 148};
    std::int32_t column = 0;
    auto place = [&](std::int32_t sheet) {
        CActor* actor = manager.CreateActor(1, 0, kActorEnemy, 0, sheet);
        EXPECT_NE(actor, nullptr);
        actor->SetCell(column, kRow);
        const FloatPoint at = actor->CellToPosition(actor->cell);
        actor->SetPosition(at.x, at.y);
        ++column;
        return actor;
    };
    for (const std::int32_t sheet : kSheets)
        for (const std::int32_t facing : {0, 4}) // facing north and south, the arrow up and down
            place(sheet)->PlayMotion(facing);
    CActor* striker = place(131);
    striker->SetAnim(kMotionStrike + 0); // facing north, at full stretch
    striker->Update(0.35f);
    CActor* sleeper = place(117);
    sleeper->conditions.SetActive(Sleep, true);
    sleeper->PlayMotion(4);
    ASSERT_LE(column, 12);

    const platform::picture::Picture frame = DrawFrame();
    platform::picture::SavePictureFile(frame, test::TestOutputPath("actor_rows.png"),
                                       platform::picture::ImageFileFormat::Png);
    for (std::int32_t c = 0; c < column; ++c) {
        std::int32_t above = 0, own = 0;
        for (int y = (kRow - 1) * 100; y < (kRow + 1) * 100; ++y)
            for (int x = c * 100; x < c * 100 + 100; ++x) {
                const std::uint8_t* p = Pixel(frame, x, y);
                (y < kRow * 100 ? above : own) += p[0] + p[1] + p[2] > 0;
            }
        EXPECT_EQ(above, 0) << "actor " << c << " reaches into the row above";
        EXPECT_GT(own, 1500) << "actor " << c << " shows in its own row";
    }
}

// Sleepers of several kinds on row 3 under a row of kinds awake, drawn where the floor puts
// them, with and without the condition icons the dungeon draws over them: each sleeper's mark
// shows in its own cell, so that a player tells who sleeps, and hides neither the sleeper (its
// kind's body and label) nor whoever stands in the cells around.
TEST_P(ActorPixelTest, TheSleepMarkShowsOnTheSleepersCellAndHidesNoOne)
{
    auto common = std::make_unique<Kavra::CTexCacheContainer>("dungeon_common.cat", true);
    Kavra::CTexCache* icons = common->Acquire(0, false);
    ASSERT_NE(icons, nullptr);
    constexpr std::int32_t kSheets[] = {5, 117, 131, 148, 206};
    constexpr std::int32_t kSleepRow = 3;
    const auto place = [&](std::int32_t sheet, std::int32_t x, std::int32_t y) {
        CActor* actor = manager.CreateActor(1, 0, kActorEnemy, 0, sheet);
        EXPECT_NE(actor, nullptr);
        actor->SetCell(x, y);
        const FloatPoint at = actor->CellToPosition(actor->cell);
        actor->SetPosition(at.x, at.y);
        return actor;
    };
    std::vector<CActor*> sleepers, awake;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(std::size(kSheets)); ++i) {
        CActor* sleeper = place(kSheets[i], 1 + 2 * i, kSleepRow);
        ASSERT_NE(sleeper, nullptr);
        sleeper->conditions.SetCondition(Sleep, 10); // as a blow or a trap inflicts it, its mark with it
        ASSERT_NE(sleeper->conditions.FindLive(Sleep), nullptr);
        sleepers.push_back(sleeper);
    }
    for (std::int32_t x = 0; x <= 2 * static_cast<std::int32_t>(std::size(kSheets)); ++x) {
        awake.push_back(place(kSheets[static_cast<std::size_t>(x) % std::size(kSheets)], x, kSleepRow - 1));
        ASSERT_NE(awake.back(), nullptr);
        awake.back()->PlayMotion(4);
    }
    const platform::picture::Picture alone = DrawFrame();
    manager.ActorKind().run.conditionIcons = icons;
    platform::picture::Picture marked;
    for (int frame = 0; frame < 3; ++frame) // the icons' texture loads on the first frames
        marked = DrawFrame();
    manager.ActorKind().run.conditionIcons = nullptr;
    platform::picture::SavePictureFile(marked, test::TestOutputPath("sleepers.png"), platform::picture::ImageFileFormat::Png);
    common->Release(0);

    struct CellPixels {
        int own = 0, hidden = 0, changed = 0;
    };
    // The actor's own pixels in its cell, those of them the icons changed, and all they changed there.
    const auto cellPixels = [&](const CActor& actor) {
        CellPixels cell;
        for (int y = actor.cell.y * 100; y < actor.cell.y * 100 + 100; ++y)
            for (int x = actor.cell.x * 100; x < actor.cell.x * 100 + 100; ++x) {
                const std::uint8_t* p = Pixel(alone, x, y);
                const std::uint8_t* q = Pixel(marked, x, y);
                const bool changed = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 48;
                const bool drawn = p[0] + p[1] + p[2] > 0;
                cell.own += drawn;
                cell.hidden += drawn && changed;
                cell.changed += changed;
            }
        return cell;
    };
    for (const CActor* sleeper : sleepers) {
        const CellPixels cell = cellPixels(*sleeper);
        const int sheet = sleeper->status.texType;
        ASSERT_GT(cell.own, 500) << "sheet " << sheet << " is not drawn";
        EXPECT_GT(cell.changed - cell.hidden, 300) << "sheet " << sheet << ": no sleep mark on the sleeper's cell";
        EXPECT_LT(cell.hidden * 10, cell.own)
            << "sheet " << sheet << ": the sleep mark hides " << cell.hidden << " of the sleeper's " << cell.own << " pixels";
    }
    for (const CActor* neighbour : awake) {
        const CellPixels cell = cellPixels(*neighbour);
        EXPECT_LT(cell.hidden * 10, cell.own) << "a sleep mark hides " << cell.hidden << " of the " << cell.own
                                              << " pixels of the kind awake at column " << neighbour->cell.x;
    }
}

INSTANTIATE_TEST_SUITE_P(Banks, ActorPixelTest, ::testing::Values(actorsheet::Format::Dds, actorsheet::Format::Tga));

} // namespace
