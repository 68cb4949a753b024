#include "engine/media/CBmpFont.h"

#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraTexture.h"
#include "engine/graphics/IKavraTextureManager.h"
#include "platform/TextEncoding.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace Kavra::FontLib {
namespace {

using FileArchiver::KaArchiveManager;

constexpr std::uint32_t kMagic = 0x03464D42; // "BMF" and version 3, little-endian
constexpr std::uint32_t kBlockHeaderSize = 5; // type byte and 32-bit size
constexpr std::uint8_t kInfoBlock = 1;
constexpr std::uint8_t kCommonBlock = 2;
constexpr std::uint8_t kCharsBlock = 4;
constexpr std::uint32_t kInfoBytesRead = 1;   // font size
constexpr std::uint32_t kCommonBytesRead = 9; // line height at 0, page count at 8
constexpr std::uint32_t kCharRecordSize = 20;
constexpr std::uint8_t kAllChannels = 15;

std::uint16_t Read16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
std::uint32_t Read32(const std::uint8_t* p) { return std::uint32_t(Read16(p)) | std::uint32_t(Read16(p + 2)) << 16; }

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
    const std::uint32_t trail = bytes.size() > 1 ? std::uint8_t(bytes[1]) : 0;
    return std::uint8_t(bytes[0]) | trail << 8;
}

/// An entry read with ReadEntry, freed when it goes.
struct EntryBytes {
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
    Unload();
    KaArchiveManager archive;
    if (!OpenFontArchive(archive, bytes, size))
        return false;
    {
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
    ReleasePageTextures();
    pages_.reset();
    glyphMap_.Clear();
    glyphs_.reset();
    glyphCount_ = 0;
    size_ = lineHeight_ = largestAdvance_ = pageCount_ = 0;
}

void CBmpFont::ReleasePageTextures()
{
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
        EntryBytes picture(archive, i + 1);
        if (!picture.data)
            return false;
        Graphics::IKavraTexture* texture = nullptr;
        if (manager->CreateTextureFromMemory(&texture, picture.data, picture.size) < 0 || !texture)
            return false;
        pages_[i] = texture;
    }
    return true;
}

bool CBmpFont::ParseDescription(const std::uint8_t* bytes, std::uint32_t size)
{
    if (size < 4 || Read32(bytes) != kMagic)
        return false;
    std::uint32_t at = 4;
    while (at < size) {
        // A block must fit the entry whole: a damaged size would otherwise read past it.
        if (size - at < kBlockHeaderSize)
            return false;
        const std::uint8_t type = bytes[at];
        const std::uint32_t length = Read32(bytes + at + 1);
        if (length == 0)
            break;
        at += kBlockHeaderSize;
        if (length > size - at)
            return false;
        const std::uint8_t* data = bytes + at;
        if (type == kInfoBlock) {
            if (length < kInfoBytesRead)
                return false;
            size_ = data[0];
        } else if (type == kCommonBlock) {
            if (length < kCommonBytesRead)
                return false;
            lineHeight_ = data[0];
            pageCount_ = data[8];
            pages_ = std::make_unique<Graphics::IKavraTexture*[]>(pageCount_);
        } else if (type == kCharsBlock) {
            if (!ParseChars(data, length))
                return false;
        }
        at += length;
    }
    // Checked once every block is read, so the order of the blocks does not matter.
    return PagesExist();
}

bool CBmpFont::ParseChars(const std::uint8_t* data, std::uint32_t size)
{
    const std::uint32_t count = size / kCharRecordSize;
    glyphMap_.Clear(); // a second chars block replaces the first; the map must not keep its glyphs
    glyphs_ = std::make_unique<CharDesc[]>(count);
    glyphCount_ = count;
    glyphMap_.Reserve(std::int32_t(count));
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* record = data + i * kCharRecordSize;
        if (record[19] != kAllChannels)
            return false;
        CharDesc& glyph = glyphs_[i];
        const std::uint16_t x = Read16(record + 4), y = Read16(record + 6);
        glyph.x0 = x;
        glyph.y0 = y;
        glyph.x1 = float(x + Read16(record + 8));
        glyph.y1 = float(y + Read16(record + 10));
        glyph.xoffset = std::int8_t(record[12]);
        glyph.yoffset = std::int8_t(record[14]);
        glyph.xadvance = record[16];
        glyph.page = record[18];
        if (glyph.xadvance > largestAdvance_)
            largestAdvance_ = glyph.xadvance;
        glyphMap_.Insert(GlyphKey(Read32(record)), &glyph);
    }
    return true;
}

bool CBmpFont::PagesExist() const
{
    for (std::uint32_t i = 0; i < glyphCount_; ++i)
        if (glyphs_[i].page >= pageCount_)
            return false;
    return true;
}

const CBmpFont::CharDesc* CBmpFont::FindGlyph(std::uint32_t key) const
{
    const CharDesc* const* glyph = glyphMap_.Find(key);
    return glyph ? *glyph : nullptr;
}

Graphics::IKavraTexture* CBmpFont::GetPage(std::uint32_t page) const
{
    return pages_ && page < pageCount_ ? pages_[page] : nullptr;
}

} // namespace Kavra::FontLib
