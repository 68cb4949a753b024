/*
 * Turns a font archive into a glyph table, a lookup map and page textures. Load clears the old
 * font, parses the description from entry 0 and only then makes the textures, because the page
 * count and the page array come from the description. The map points into the glyph array, so the
 * two are filled and cleared together. Textures can be dropped and rebuilt on their own through
 * ReleasePages and LoadPages, while a failure in either loading method leaves the font empty.
 */
#include "engine/media/CBmpFont.h"

#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraTexture.h"
#include "engine/graphics/IKavraTextureManager.h"
#include "platform/ByteReader.h"
#include "platform/TextEncoding.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace Kavra::FontLib {
namespace {

using FileArchiver::KaArchiveManager;

constexpr std::uint32_t kMagic = 0x03464D42; // "BMF" and version 3, little-endian
constexpr std::uint8_t kInfoBlock = 1;
constexpr std::uint8_t kCommonBlock = 2;
constexpr std::uint8_t kCharsBlock = 4;
constexpr std::uint32_t kInfoBytesRead = 1;   // font size
constexpr std::uint32_t kCommonBytesRead = 9; // line height at 0, page count at 8
constexpr std::uint32_t kCommonPageCountAt = 8;
constexpr std::uint32_t kCharRecordSize = 20;
constexpr std::uint8_t kAllChannels = 15;


/// The key text uses for a glyph id: the id itself up to 255, else the Shift-JIS bytes of the
/// UTF-16 code unit as they lie in memory (lead byte low); the id when it has no such form.
std::uint32_t GlyphKey(std::uint32_t id)
{
    if (id <= 0xFF)
        return id;
    std::string bytes;
    const wchar_t unit = wchar_t(std::uint16_t(id));
    if (!platform::WideToCp932(std::wstring_view(&unit, 1), bytes) || bytes.empty())
        return id;
    // The lead byte goes low and the trail byte high, matching the key that drawing builds from
    // text: U+3042 becomes the bytes 0x82 0xA0 and so the key 0xA082.
    const std::uint32_t trail = bytes.size() > 1 ? std::uint8_t(bytes[1]) : 0;
    return std::uint8_t(bytes[0]) | trail << 8;
}

/// An entry read with ReadEntry, freed when it goes.
struct EntryBytes {
    // Owned by this object and released with std::free. Copying is deleted because two owners
    // would free the same block twice.
    std::uint8_t* data = nullptr;
    std::uint32_t size = 0;
    EntryBytes(KaArchiveManager& archive, std::uint32_t index) { data = archive.ReadEntry(index, &size); }
    ~EntryBytes() { std::free(data); }
    EntryBytes(const EntryBytes&) = delete;
    EntryBytes& operator=(const EntryBytes&) = delete;
};

bool OpenFontArchive(KaArchiveManager& archive, const void* bytes, std::uint32_t size)
{
    const std::uint8_t key = FileArchiver::kArchiveKeyByte;
    return bytes && archive.OpenFromMemory(bytes, size, &key);
}

} // namespace

CBmpFont::CBmpFont() = default;

CBmpFont::~CBmpFont() { Unload(); }

bool CBmpFont::Load(const void* bytes, std::uint32_t size)
{
    if (!renderer_)
        return false;
    // Runs before the archive is opened, so bytes that cannot be read still cost the font its
    // previous contents.
    Unload();
    KaArchiveManager archive;
    if (!OpenFontArchive(archive, bytes, size))
        return false;
    {
        // The inner scope frees the description before the page pictures are read.
        EntryBytes description(archive, 0);
        if (!description.data || !ParseDescription(description.data, description.size)) {
            Unload();
            return false;
        }
    }
    if (!LoadPagesFrom(archive)) {
        Unload();
        return false;
    }
    return true;
}

bool CBmpFont::LoadPages(const void* bytes, std::uint32_t size)
{
    // Makes as many textures as the page count kept from the last Load. On an unloaded font that
    // count is 0, so none is made.
    KaArchiveManager archive;
    if (!renderer_ || !OpenFontArchive(archive, bytes, size) || !LoadPagesFrom(archive)) {
        Unload();
        return false;
    }
    return true;
}

void CBmpFont::ReleasePages() { ReleasePageTextures(); }

void CBmpFont::Unload()
{
    // Must come first: releasing walks pages_ up to pageCount_, and both are cleared below.
    ReleasePageTextures();
    pages_.reset();
    // The map holds pointers into glyphs_, so it is emptied before the array is freed.
    glyphMap_.Clear();
    glyphs_.reset();
    glyphCount_ = 0;
    size_ = lineHeight_ = largestAdvance_ = pageCount_ = 0;
}

void CBmpFont::ReleasePageTextures()
{
    // There is no page array until a common block has been parsed.
    if (!pages_)
        return;
    for (std::uint32_t i = 0; i < pageCount_; ++i)
        Graphics::KaSafeRelease(pages_[i]);
}

bool CBmpFont::LoadPagesFrom(KaArchiveManager& archive)
{
    Graphics::IKavraTextureManager* manager = renderer_->GetTextureManager();
    if (!manager)
        return false;
    ReleasePageTextures();
    for (std::uint32_t i = 0; i < pageCount_; ++i) {
        // Entry 0 is the description, so page 0 comes from entry 1, page 1 from entry 2 and so on.
        EntryBytes picture(archive, i + 1);
        if (!picture.data)
            return false;
        Graphics::IKavraTexture* texture = nullptr;
        // A negative result means failure. Pages made before it stay in pages_, where the Unload
        // of the calling method releases them.
        if (manager->CreateTextureFromMemory(&texture, picture.data, picture.size) < 0 || !texture)
            return false;
        pages_[i] = texture;
    }
    return true;
}

bool CBmpFont::ParseDescription(const std::uint8_t* bytes, std::uint32_t size)
{
    platform::ByteReader reader(bytes, size);
    if (reader.U32() != kMagic || !reader.Ok())
        return false;
    while (reader.Remaining() > 0) {
        // A block must fit the entry whole: a damaged size fails the reader instead of reading past it.
        const std::uint8_t type = reader.U8();
        const std::uint32_t length = reader.U32();
        if (!reader.Ok())
            return false;
        // A block of length 0 ends the description; whatever follows it is ignored.
        if (length == 0)
            break;
        platform::ByteReader block = reader.Sub(length);
        if (!block.Ok())
            return false;
        // Blocks of other types match no branch and are passed over, which works because the outer
        // reader has already moved past the whole block.
        if (type == kInfoBlock) {
            if (length < kInfoBytesRead)
                return false;
            size_ = block.U8();
        } else if (type == kCommonBlock) {
            if (length < kCommonBytesRead)
                return false;
            lineHeight_ = block.U8();
            // Byte 0 has just been read, so skipping 7 more lands on byte 8, the page count.
            block.Skip(kCommonPageCountAt - 1);
            pageCount_ = block.U8();
            // make_unique starts each slot at null. No texture is lost if a second common block
            // replaces the array, since Load has unloaded the font and pages are made only after
            // parsing.
            pages_ = std::make_unique<Graphics::IKavraTexture*[]>(pageCount_);
        } else if (type == kCharsBlock) {
            if (!ParseChars(block))
                return false;
        }
    }
    // Checked once every block is read, so the order of the blocks does not matter.
    return PagesExist();
}

bool CBmpFont::ParseChars(platform::ByteReader block)
{
    // Bytes that do not fill a whole record are ignored: a block of 45 bytes holds 2 glyphs.
    const std::uint32_t count = std::uint32_t(block.Size() / kCharRecordSize);
    glyphMap_.Clear(); // a second chars block replaces the first; the map must not keep its glyphs
    // Allocated once at its final size, because the map keeps the addresses of the elements.
    glyphs_ = std::make_unique<CharDesc[]>(count);
    glyphCount_ = count;
    glyphMap_.Reserve(std::int32_t(count));
    for (std::uint32_t i = 0; i < count; ++i) {
        platform::ByteReader record = block.Sub(kCharRecordSize);
        CharDesc& glyph = glyphs_[i];
        const std::uint32_t id = record.U32();
        const std::uint16_t x = record.U16(), y = record.U16();
        const std::uint16_t width = record.U16(), height = record.U16();
        glyph.x0 = x;
        glyph.y0 = y;
        // The record stores a width and a height, the glyph its right and bottom edges: x 10 and
        // width 12 give x1 = 22. The sum is made in int, so it cannot wrap at 16 bits.
        glyph.x1 = float(x + width);
        glyph.y1 = float(y + height);
        // Offsets and advance are 16-bit fields of which the font uses the low byte.
        glyph.xoffset = std::int8_t(record.I16());
        glyph.yoffset = std::int8_t(record.I16());
        glyph.xadvance = std::uint8_t(record.I16());
        glyph.page = record.U8();
        if (record.U8() != kAllChannels || !record.Ok())
            return false;
        if (glyph.xadvance > largestAdvance_)
            largestAdvance_ = glyph.xadvance;
        glyphMap_.Insert(GlyphKey(id), &glyph);
    }
    return true;
}

bool CBmpFont::PagesExist() const
{
    // Needs the final page count, which a common block may supply after the chars block.
    for (std::uint32_t i = 0; i < glyphCount_; ++i)
        if (glyphs_[i].page >= pageCount_)
            return false;
    return true;
}

const CBmpFont::CharDesc* CBmpFont::FindGlyph(std::uint32_t key) const
{
    // Find yields the address of the stored value, itself a pointer, hence the second dereference.
    const CharDesc* const* glyph = glyphMap_.Find(key);
    return glyph ? *glyph : nullptr;
}

Graphics::IKavraTexture* CBmpFont::GetPage(std::uint32_t page) const
{
    return pages_ && page < pageCount_ ? pages_[page] : nullptr;
}

} // namespace Kavra::FontLib
