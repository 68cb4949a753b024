// Fonts made by the bmfont tool from the build machine's CJK font: the characters they hold,
// how the engine finds them again, and the three fonts packed into the game's data file.

#include "support/FakeRenderer.h"

#include "bmfont/BmFontBuilder.h"
#include "bmfont/Cp932CharacterSet.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/media/CBmpFont.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace Kavra::Testing {
namespace {

using FontLib::CBmpFont;

/// The key the engine looks a character up by: its Shift-JIS bytes as they lie in memory.
std::uint32_t KeyOf(const char* sjis)
{
    // Puts the first byte lowest: "A" gives 0x41, and あ, bytes 0x82 0xA0, gives 0xA082. The text
    // must not be empty, since the second byte is read first. Only one character is used; anything
    // after its bytes is ignored.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(sjis);
    return bytes[1] ? bytes[0] | std::uint32_t(bytes[1]) << 8 : bytes[0];
}

TEST(GeneratedFontTest, CharacterGroupsHoldTheirWholeShiftJisRanges)
{
    // The counts follow from the code ranges: printable ASCII 0x20 to 0x7E is 95 characters,
    // half-width kana 0xA1 to 0xDF is 63.
    struct Case {
        std::uint32_t group;
        std::size_t count;
    };
    const Case cases[] = {
        {bmfont::kAscii, 95},
        {bmfont::kHalfWidthKana, 63},
        {bmfont::kKanjiLevel1, 2965},
        {bmfont::kKanjiLevel2, 3390},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bmfont::Cp932Characters(c.group).size(), c.count) << "group " << c.group;
    // Names are split at commas and their bits combined; an unknown name throws rather than being
    // skipped.
    EXPECT_EQ(bmfont::ParseCharacterGroups("ascii,kana"), bmfont::kAscii | bmfont::kHalfWidthKana);
    EXPECT_THROW(bmfont::ParseCharacterGroups("latin"), std::runtime_error);
}

TEST(GeneratedFontTest, EveryRenderedCharacterIsFoundUnderItsShiftJisBytes)
{
    bmfont::BmFontOptions options;
    options.pixelSize = 20;
    options.pageSide = 128;
    // The builder gets UTF-8 through the u8 literal, while KeyOf below needs plain literals stored
    // as Shift-JIS. The two encodings meet only in the font.
    options.ids = bmfont::CharactersOfText(reinterpret_cast<const char*>(u8"Aaｱあ亜熙①"));
    const std::vector<std::uint8_t> bytes = bmfont::BuildFontArchive(options);

    auto* renderer = new FakeRenderer;
    CBmpFont font;
    font.SetRenderer(renderer);
    ASSERT_TRUE(font.Load(bytes.data(), std::uint32_t(bytes.size())));
    EXPECT_EQ(font.GetSize(), 20);
    EXPECT_GE(font.GetLineHeight(), 20);
    EXPECT_EQ(font.GetLargestAdvance(), 20); // a full-width character is one em wide
    EXPECT_GE(font.GetPageCount(), 1);
    for (const char* text : {"A", "a", "ｱ", "あ", "亜", "熙", "①"}) {
        const CBmpFont::CharDesc* glyph = font.FindGlyph(KeyOf(text));
        ASSERT_NE(glyph, nullptr) << text;
        EXPECT_GT(glyph->x1, glyph->x0);
        // Glyph corners are in page pixels, so none may lie below the 128-pixel page side set
        // above.
        EXPECT_LE(glyph->y1, 128.0f);
        EXPECT_GT(glyph->xadvance, 0);
    }
    // Two full-width characters at 20 pixels each.
    EXPECT_EQ(font.GetTextWidth("あ亜", 0), 40);
    // Unloaded while the renderer still exists, since the font was given that renderer for its
    // pages.
    font.Unload();
    renderer->Release();
}

TEST(GeneratedFontTest, DataFileHoldsTheGameFontsInTwoVariants)
{
    // Starts from the running program's own location, so the test works from any current
    // directory.
    const auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() /
                      FileArchiver::kDataArchiveName;
    ASSERT_TRUE(std::filesystem::exists(path)) << path << " is made by the build (target kavra_content)";
    const std::uint8_t key = FileArchiver::kArchiveKeyByte;
    FileArchiver::KaArchiveManager data;
    ASSERT_TRUE(data.OpenFromFile(path.string(), &key));
    // The deleter hands the archive to ReleaseArchive instead of deleting it directly.
    std::unique_ptr<FileArchiver::KaArchiveManager, decltype(&FileArchiver::ReleaseArchive)> fonts(
        new FileArchiver::KaArchiveManager, &FileArchiver::ReleaseArchive);
    ASSERT_TRUE(fonts->OpenFromArchive(&data, "font.cat", &key));
    // Three fonts in two variants each.
    ASSERT_EQ(fonts->GetEntryCount(), 6u);

    // One character of each group: ASCII, half-width kana, symbols, kana, the first and last
    // kanji of each level.
    const char* samples[] = {"~", "ｱ", "ﾟ", "★", "ヴ", "Ω", "①", "亜", "腕", "弌", "熙"};
    const std::uint8_t sizes[] = {30, 24, 14};
    auto* renderer = new FakeRenderer;
    for (std::uint32_t font = 0; font < 3; ++font) {
        std::int32_t widths[2] = {};
        for (std::uint32_t variant = 0; variant < 2; ++variant) {
            SCOPED_TRACE("font " + std::to_string(font) + " variant " + std::to_string(variant));
            std::uint32_t size = 0;
            // Variants of a font lie side by side: font 1, variant 1 is entry 1 + 2 * 1 = 3. The
            // buffer is freed with std::free, not delete.
            std::unique_ptr<std::uint8_t, decltype(&std::free)> bytes(fonts->ReadEntry(variant + 2 * font, &size),
                                                                        &std::free);
            ASSERT_NE(bytes, nullptr);
            // A fresh font for each entry, so no glyph of an earlier one can satisfy the lookups;
            // it also ends before the renderer is released.
            CBmpFont bmp;
            bmp.SetRenderer(renderer);
            ASSERT_TRUE(bmp.Load(bytes.get(), size));
            EXPECT_EQ(bmp.GetSize(), sizes[font]);
            for (const char* sample : samples)
                EXPECT_NE(bmp.FindGlyph(KeyOf(sample)), nullptr) << sample;
            widths[variant] = bmp.GetTextWidth("Kavra の文字 123", 0);
        }
        // Both variants must advance text equally, so that a layout measured with one also fits
        // the other.
        EXPECT_EQ(widths[0], widths[1]);
    }
    renderer->Release();
}

} // namespace
} // namespace Kavra::Testing
