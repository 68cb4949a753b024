#pragma once
// Renders a line of text into a picture with FreeType: white pixels whose alpha is the
// glyphs' coverage, one pixel row per pixel of height, for tinting when drawn.

#include "platform/picture/Picture.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform::gl {

/// The font every face name maps to: the one CJK font the system installs.
inline constexpr char kDefaultFontPath[] = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

class TextRasterizer {
public:
    /// The font file at a pixel height; null when it cannot be loaded.
    static std::unique_ptr<TextRasterizer> Open(const std::string& path, int pixelHeight);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    /// The UTF-8 line rendered; an empty picture for empty text. Invalid bytes are skipped.
    picture::Picture Render(std::string_view utf8) const;
    int PixelHeight() const { return pixelHeight_; }

private:
    TextRasterizer() = default;
    struct Library;
    std::unique_ptr<Library> library_;
    int pixelHeight_ = 0;
};

} // namespace platform::gl
