// The actor sheets: every sheet a character's status names is drawn, with a picture wherever the
// character's motion rows point, and each sheet looks like its own character; the picture files
// read back as drawn.

#include "actorsheet/ActorSheet.h"
#include "game/ScriptEnumTable.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "platform/picture/PictureCodec.h"
#include "support/ProgramDataFile.h"
#include "support/TestDataArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace {

using actorsheet::ActorKind;

/// The pictures (page x 36 + cell) every row of an actor's motion table names.
std::set<std::int32_t> NamedPictures(const CActor& actor)
{
    std::set<std::int32_t> pictures;
    for (const MotionRow& row : actor.motions)
        for (std::size_t frame = 0; frame < row.cells.size() && frame < row.textures.size(); ++frame)
            pictures.insert(row.textures[frame] * actorsheet::kPicturesPerTexture + row.cells[frame]);
    return pictures;
}

/// Every sheet the status scripts give a character in any role and rank, with the pictures the
/// rows of the characters that wear it name, as the game builds them.
std::map<std::int32_t, std::set<std::int32_t>> SheetsTheCharactersName()
{
    std::map<std::int32_t, std::set<std::int32_t>> sheets;
    std::uint32_t counter = 0;
    CGameObjManager manager{counter};
    EXPECT_TRUE(manager.LoadResources(0, nullptr));
    const std::int32_t kinds = ScriptEnumTable::Find("eActorType")->Count();
    for (std::int32_t type = 0; type < kinds; ++type)
        for (std::int32_t category : {kActorPlayer, kActorFriend, kActorNonPlayer, kActorEnemy})
            for (std::int32_t rank = 0; rank < (category == kActorEnemy ? 7 : 1); ++rank) { // ranks 0-5, boss
                CActor* actor = manager.CreateActor(1, rank, category, type, 0, false);
                if (!actor) // a role the script refuses makes no character
                    continue;
                const std::set<std::int32_t> named = NamedPictures(*actor);
                sheets[actor->status.texType].insert(named.begin(), named.end());
            }
    manager.ClearAll(false);
    return sheets;
}

TEST(ActorSheetTest, EverySheetACharacterWearsHasPicturesWhereItsRowsPoint)
{
    // The built status scripts alone: without the banks no sheet is unpacked for the actors made.
    ASSERT_TRUE(Kavra::Testing::OpenProgramDataFile()) << Kavra::Testing::ProgramDataFilePath();
    auto& data = Kavra::FileArchiver::GetDataArchive();
    std::vector<std::uint8_t> statusPack;
    for (std::uint32_t i = 0; i < data.GetEntryCount(); ++i)
        if (data.GetEntryName(i) == "actor.spk") {
            std::uint32_t size = 0;
            std::uint8_t* bytes = data.ReadEntry(i, &size);
            statusPack.assign(bytes, bytes + size);
            std::free(bytes);
        }
    ASSERT_FALSE(statusPack.empty());
    const TestDataArchive archive({{"actor.spk", statusPack}});
    const auto sheets = SheetsTheCharactersName();
    ASSERT_GT(sheets.size(), 100u);
    const ScriptEnumTable* names = ScriptEnumTable::Find("eActorTexType");
    for (const auto& [entry, pictures] : sheets) {
        const ActorKind* kind = actorsheet::FindKind(entry);
        ASSERT_NE(kind, nullptr) << names->names[static_cast<std::size_t>(entry)] << " is not drawn";
        // The letter is the character's: a table row off by one would give another's.
        std::string name = names->names[static_cast<std::size_t>(entry)];
        if (name.starts_with("Boss"))
            name = name.substr(4);
        EXPECT_EQ(kind->letter, name[0]) << name;
        for (std::int32_t picture : pictures)
            EXPECT_TRUE(actorsheet::DrawsPicture(*kind, picture)) << name << " picture " << picture;
    }
}

TEST(ActorSheetTest, CharactersWhoShareALabelDifferInShapeAndColour)
{
    // One sheet a character (its first rank): the ranks of one character share its look.
    std::vector<const ActorKind*> characters;
    for (const ActorKind& kind : actorsheet::BankKinds())
        if (kind.entry != 0 && kind.rank <= 1)
            characters.push_back(&kind);
    ASSERT_GT(characters.size(), 80u);
    for (std::size_t i = 0; i < characters.size(); ++i)
        for (std::size_t j = i + 1; j < characters.size(); ++j) {
            const ActorKind& a = *characters[i];
            const ActorKind& b = *characters[j];
            if (a.letter != b.letter || a.second != b.second)
                continue;
            std::uint8_t ca[3], cb[3];
            actorsheet::KindColour(a, ca);
            actorsheet::KindColour(b, cb);
            int distance = 0;
            for (int c = 0; c < 3; ++c)
                distance += std::abs(ca[c] - cb[c]);
            EXPECT_NE(a.shape, b.shape) << a.entry << " and " << b.entry << " share label and shape";
            EXPECT_GT(distance, 150) << a.entry << " and " << b.entry << " share label and nearly their colour";
        }
}

/// A pixel of a drawn texture.
const std::uint8_t* At(const actorsheet::Bytes& rgba, std::int32_t x, std::int32_t y)
{
    return &rgba[(static_cast<std::size_t>(y) * actorsheet::kTextureSize + x) * 4];
}

TEST(ActorSheetTest, EveryPictureStandsInTheLowestEightyRowsOfItsCell)
{
    // The actor is drawn with the cell's bottom edge on its feet, 80 pixels below the top of its
    // row: anything higher would reach into the row above.
    using actorsheet::kCellSize;
    for (const std::int32_t entry : {14, 117, 131, 206, 213}) {
        const ActorKind& kind = *actorsheet::FindKind(entry);
        for (std::int32_t texture = 0; texture < actorsheet::kTexturesPerKind; ++texture) {
            const actorsheet::Bytes rgba = actorsheet::DrawTexture(kind, texture);
            for (std::int32_t cell = 0; cell < actorsheet::kPicturesPerTexture; ++cell) {
                const std::int32_t left = (cell % 6) * kCellSize, top = (cell / 6) * kCellSize;
                std::int32_t highest = kCellSize;
                for (std::int32_t y = top; y < top + kCellSize && highest == kCellSize; ++y)
                    for (std::int32_t x = left; x < left + kCellSize; ++x)
                        if (At(rgba, x, y)[3] != 0) {
                            highest = y - top;
                            break;
                        }
                EXPECT_GE(highest, kCellSize - 80) << entry << " picture " << texture * 36 + cell;
            }
        }
    }
}

TEST(ActorSheetTest, PicturesShowTheBodyLetterAndFacingAndUnnamedCellsStayClear)
{
    using actorsheet::kCellSize;
    struct Case {
        std::int32_t entry, texture;
    };
    // Standing rows, a strike page, the fall and the last page with its empty tail.
    for (const Case c : {Case{14, 0}, Case{15, 2}, Case{131, 7}, Case{213, 10}, Case{188, 4}}) {
        const ActorKind& kind = *actorsheet::FindKind(c.entry);
        const actorsheet::Bytes rgba = actorsheet::DrawTexture(kind, c.texture);
        std::uint8_t rgb[3];
        actorsheet::KindColour(kind, rgb);
        for (std::int32_t cell = 0; cell < actorsheet::kPicturesPerTexture; ++cell) {
            const std::int32_t picture = c.texture * actorsheet::kPicturesPerTexture + cell;
            const std::int32_t left = (cell % 6) * kCellSize, top = (cell / 6) * kCellSize;
            std::int32_t body = 0, ink = 0, clear = 0;
            for (std::int32_t y = top; y < top + kCellSize; ++y)
                for (std::int32_t x = left; x < left + kCellSize; ++x) {
                    const std::uint8_t* p = At(rgba, x, y);
                    body += p[0] == rgb[0] && p[1] == rgb[1] && p[2] == rgb[2] && p[3] == 255;
                    ink += p[0] == 255 && p[1] == 255 && p[2] == 255;
                    clear += p[3] == 0;
                }
            if (!actorsheet::DrawsPicture(kind, picture)) {
                EXPECT_EQ(clear, kCellSize * kCellSize) << c.entry << " picture " << picture;
                continue;
            }
            EXPECT_GT(body, 30) << c.entry << " picture " << picture; // a sleeper's flat body lies under its label
            EXPECT_GT(ink, 400) << c.entry << " picture " << picture; // the letter
        }
    }
}

TEST(ActorSheetTest, TheFacingArrowPointsTheFacingsWay)
{
    const ActorKind& kind = *actorsheet::FindKind(14);
    const actorsheet::Bytes rgba = actorsheet::DrawTexture(kind, 0);
    // Standing pictures 8 f .. 8 f + 7 face f; the arrow leaves the body that way, ahead of the
    // letter, and nothing lies behind the body.
    for (std::int32_t facing : {0, 2}) {
        const std::int32_t cell = 8 * facing;
        const std::int32_t cx = (cell % 6) * actorsheet::kCellSize + 85, cy = (cell / 6) * actorsheet::kCellSize + 130;
        const std::int32_t ahead = facing == 0 ? 0 : 1, up = facing == 0 ? -1 : 0;
        const std::int32_t reach = facing == 0 ? 31 : 41; // the body is wider than it is high
        const std::uint8_t* tip = At(rgba, cx + ahead * reach, cy + up * reach);
        const std::uint8_t* behind = At(rgba, cx - ahead * (reach + 6), cy - up * (reach + 6));
        EXPECT_EQ(tip[0], 250) << facing;
        EXPECT_EQ(behind[3], 0) << facing;
    }
}

class SheetFileTest : public ::testing::TestWithParam<actorsheet::Format> {};

TEST_P(SheetFileTest, TexturesReadBackAsDrawn)
{
    for (const std::int32_t entry : {0, 47}) { // the soft shadow and a sheet of flat colours
        const ActorKind& kind = *actorsheet::FindKind(entry);
        const actorsheet::Bytes rgba = actorsheet::DrawTexture(kind, 0);
        const actorsheet::Bytes file =
            actorsheet::EncodePicture(rgba, actorsheet::kTextureSize, actorsheet::kTextureSize, GetParam());
        const auto read = platform::picture::DecodePicture(file.data(), file.size());
        ASSERT_TRUE(read) << entry;
        ASSERT_EQ(read->rgba.size(), rgba.size());
        std::size_t off = 0, opaque = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            ASSERT_EQ(read->rgba[i + 3] == 0, rgba[i + 3] == 0) << entry << " pixel " << i / 4;
            if (rgba[i + 3] == 0)
                continue;
            ++opaque;
            for (std::size_t c = 0; c < 4; ++c)
                off += std::abs(read->rgba[i + c] - rgba[i + c]) > 8;
        }
        // Only blocks where three colours meet (a body's rim over the clear cell, a letter's
        // outline) may stray, in a few pixels: the bodies are small, so their edges weigh.
        EXPECT_LE(off * 100, 3 * opaque) << entry;
    }
    if (GetParam() == actorsheet::Format::Dds) { // flat sheets take half a byte a pixel
        EXPECT_LT(actorsheet::DrawSheetFiles(*actorsheet::FindKind(47), GetParam())[0].size(), 600'000u);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, SheetFileTest, ::testing::Values(actorsheet::Format::Dds, actorsheet::Format::Tga));

} // namespace

TEST(ActorSheetTest, ReimusCardRowShowsHerRisingAmidGatheringOrbs)
{
    using actorsheet::kCellSize;
    constexpr std::int32_t kReimuSheet = 117, kCardTexture = 4;
    const ActorKind& reimu = *actorsheet::FindKind(kReimuSheet);
    const actorsheet::Bytes rgba = actorsheet::DrawTexture(reimu, kCardTexture);
    std::uint8_t rgb[3];
    actorsheet::KindColour(reimu, rgb);
    std::int32_t lastOrbs = 0, lastTop = kCellSize, firstTop = -1;
    for (std::int32_t frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        const std::int32_t left = (frame % 6) * kCellSize, top = (frame / 6) * kCellSize;
        std::int32_t orbs = 0, bodyTop = kCellSize;
        for (std::int32_t y = top; y < top + kCellSize; ++y)
            for (std::int32_t x = left; x < left + kCellSize; ++x) {
                const std::uint8_t* p = At(rgba, x, y);
                orbs += p[0] == 250 && p[1] == 250 && p[2] == 250;
                if (p[0] == rgb[0] && p[1] == rgb[1] && p[2] == rgb[2] && p[3] == 255)
                    bodyTop = std::min(bodyTop, y - top);
            }
        if (frame <= 5)
            EXPECT_GT(orbs, lastOrbs) << "one more orb each frame";
        else
            EXPECT_NEAR(orbs, lastOrbs, lastOrbs / 20) << "all seven";
        EXPECT_LE(bodyTop, lastTop) << "she rises";
        lastOrbs = orbs;
        lastTop = bodyTop;
        if (firstTop < 0)
            firstTop = bodyTop;
    }
    EXPECT_LT(lastTop, firstTop) << "she has risen";
    EXPECT_GE(lastTop, kCellSize - 80) << "within her row";
}
