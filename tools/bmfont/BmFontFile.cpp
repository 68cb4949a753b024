/*
 * Serializes a font description into binary BMFont: the signature and version, then four blocks in
 * ascending type order. Each block is a type byte, a 32-bit size and its content. The size is
 * unknown until the content is written, so BeginBlock reserves room for it and EndBlock fills it
 * in; blocks therefore cannot nest or overlap.
 */
#include "bmfont/BmFontFile.h"

#include <stdexcept>

namespace bmfont {
namespace {

constexpr std::uint8_t kVersion = 3;
enum BlockType : std::uint8_t { kInfo = 1, kCommon = 2, kPages = 3, kChars = 4 };

class ByteWriter {
public:
    // Keeps just the low byte; U16 and U32 rely on this to split a value in little-endian order,
    // so 0x1234 becomes 34 12.
    void U8(std::uint32_t value) { bytes.push_back(std::uint8_t(value)); }
    void U16(std::uint32_t value)
    {
        U8(value);
        U8(value >> 8);
    }
    void U32(std::uint32_t value)
    {
        U16(value);
        U16(value >> 16);
    }
    void Text(const std::string& text)
    {
        bytes.insert(bytes.end(), text.begin(), text.end());
        U8(0);
    }
    /// Starts a block; returns where its size goes.
    std::size_t BeginBlock(BlockType type)
    {
        U8(type);
        U32(0);
        return bytes.size() - 4;
    }
    void EndBlock(std::size_t sizeAt)
    {
        // The size leaves out the type byte and the size field itself: the common block, with 15
        // bytes of content, stores 15.
        const std::uint32_t size = std::uint32_t(bytes.size() - sizeAt - 4);
        for (int i = 0; i < 4; ++i)
            bytes[sizeAt + i] = std::uint8_t(size >> (8 * i));
    }

    std::vector<std::uint8_t> bytes;
};

void WriteInfo(ByteWriter& out, const BmFontDescription& d)
{
    const std::size_t at = out.BeginBlock(kInfo);
    // The cast keeps the two's complement bits of a signed value, so -2 is written as FE FF.
    out.U16(std::uint16_t(d.fontSize));
    out.U8(1 << 1);         // bit field: unicode
    out.U8(0);              // charset
    out.U16(100);           // stretchH
    out.U8(1);              // anti-aliasing
    out.U8(0), out.U8(0), out.U8(0), out.U8(0); // padding up, right, down, left
    out.U8(1), out.U8(1);   // spacing horizontal, vertical
    out.U8(0);              // outline
    out.Text(d.face);
    out.EndBlock(at);
}

void WriteCommon(ByteWriter& out, const BmFontDescription& d)
{
    const std::size_t at = out.BeginBlock(kCommon);
    out.U16(d.lineHeight);
    out.U16(d.base);
    out.U16(d.pageWidth);
    out.U16(d.pageHeight);
    out.U16(std::uint16_t(d.pageNames.size()));
    out.U8(0); // bit field: not packed
    out.U8(0), out.U8(0), out.U8(0), out.U8(0); // alpha, red, green, blue channel contents: glyph
    out.EndBlock(at);
}

void WritePages(ByteWriter& out, const BmFontDescription& d)
{
    const std::size_t at = out.BeginBlock(kPages);
    // Names follow one another, each ended by a zero byte; their order gives the page numbers that
    // glyph records use.
    for (const std::string& name : d.pageNames)
        out.Text(name);
    out.EndBlock(at);
}

void WriteChars(ByteWriter& out, const BmFontDescription& d)
{
    const std::size_t at = out.BeginBlock(kChars);
    for (const BmFontChar& c : d.chars) {
        // A record takes exactly 20 bytes, and no count is stored: a reader divides the block size
        // by 20, so 60 bytes mean three glyphs. Adding or dropping a field would shift every later
        // record.
        out.U32(c.id);
        out.U16(c.x), out.U16(c.y), out.U16(c.width), out.U16(c.height);
        out.U16(std::uint16_t(c.xoffset)), out.U16(std::uint16_t(c.yoffset)), out.U16(std::uint16_t(c.xadvance));
        out.U8(c.page), out.U8(c.channel);
    }
    out.EndBlock(at);
}

} // namespace

std::vector<std::uint8_t> WriteBmFontBinary(const BmFontDescription& description)
{
    // A glyph record holds its page number in a single byte.
    if (description.pageNames.size() > 255)
        throw std::runtime_error("a font may have at most 255 pages");
    ByteWriter out;
    out.U8('B'), out.U8('M'), out.U8('F'), out.U8(kVersion);
    WriteInfo(out, description);
    WriteCommon(out, description);
    WritePages(out, description);
    WriteChars(out, description);
    return out.bytes;
}

} // namespace bmfont
