/*
 * Turns a list of character ids into a packed bitmap font. Each id is rasterized, placed on a page
 * and recorded with its position and metrics; the pages are encoded only after the last glyph is
 * placed, since any glyph may still land on the current one. The description is then serialized
 * and packed ahead of the page pictures.
 */
#include "bmfont/BmFontBuilder.h"

#include "bmfont/GlyphPages.h"
#include "bmfont/GlyphRasterizer.h"
#include "kfapack/KfaWriter.h"

namespace bmfont {

BmFontBuild BuildBmFont(const BmFontOptions& options)
{
    GlyphRasterizer rasterizer(options.fontPath, options.pixelSize);
    GlyphPages pages(options.pageSide);
    BmFontBuild build;
    BmFontDescription& d = build.description;
    d.face = rasterizer.FamilyName();
    d.fontSize = std::int16_t(options.pixelSize);
    d.lineHeight = std::uint16_t(rasterizer.LineHeight());
    d.base = std::uint16_t(rasterizer.Ascender());
    d.pageWidth = d.pageHeight = std::uint16_t(options.pageSide);
    RenderedGlyph glyph;
    for (std::uint32_t id : options.ids) {
        // Ids up to 255 are byte codes; only ASCII ones are asked for, which are code points too.
        if (!rasterizer.Render(id, glyph))
            continue;
        const GlyphPlace place = pages.Add(glyph);
        BmFontChar c;
        c.id = id;
        c.x = place.x;
        c.y = place.y;
        c.width = std::uint16_t(glyph.width);
        c.height = std::uint16_t(glyph.height);
        c.xoffset = std::int16_t(glyph.left);
        // FreeType measures top upwards from the baseline, BMFont measures downwards from the top
        // of the line: base 21 and top 18 give yoffset 3.
        c.yoffset = std::int16_t(d.base - glyph.top);
        c.xadvance = std::int16_t(glyph.advance);
        c.page = place.page;
        d.chars.push_back(c);
    }
    for (std::uint32_t page = 0; page < pages.PageCount(); ++page) {
        const bool dds = options.pageFormat == PageFormat::Dds;
        d.pageNames.push_back("page" + std::to_string(page) + (dds ? ".dds" : ".png"));
        build.pagePictures.push_back(dds ? pages.EncodePageDds(page) : pages.EncodePagePng(page));
    }
    return build;
}

std::vector<std::uint8_t> PackFontArchive(const std::vector<std::uint8_t>& description,
                                          const std::vector<std::vector<std::uint8_t>>& pagePictures)
{
    std::vector<kfapack::PackEntry> entries;
    // The order is the only key, as entries carry no names: a glyph record with page 2 refers to
    // entry 3.
    entries.push_back({"", description});
    for (const auto& picture : pagePictures)
        entries.push_back({"", picture});
    kfapack::PackOptions options;
    options.names = false;
    // Fonts are read from memory through a solid block; pages are mostly empty and shrink well.
    options.compression = kfapack::Compression::Solid;
    return kfapack::PackArchive(entries, options);
}

std::vector<std::uint8_t> BuildFontArchive(const BmFontOptions& options)
{
    const BmFontBuild build = BuildBmFont(options);
    return PackFontArchive(WriteBmFontBinary(build.description), build.pagePictures);
}

} // namespace bmfont
