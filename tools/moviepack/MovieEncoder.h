#pragma once
// Encodes small test movies: Ogg with one Theora video stream (4:2:0) and, optionally, one
// Vorbis stream carrying a sine tone. Every frame is one plain colour, so a player's output
// can be checked pixel by pixel.

#include <cstdint>
#include <vector>

namespace moviepack {

/// A colour in the video's own terms: luma and the two chroma values, 0..255 each.
struct YCbCr {
    std::uint8_t y = 16, cb = 128, cr = 128;
};

struct MovieSpec {
    std::uint32_t width = 64;  ///< picture width; the coded frame is rounded up to 16
    std::uint32_t height = 48; ///< picture height; the coded frame is rounded up to 16
    std::uint32_t fpsNumerator = 10;
    std::uint32_t fpsDenominator = 1;
    std::uint32_t frames = 10;
    /// Frame i shows colours[i % size]; empty means a ramp of greys.
    std::vector<YCbCr> colours;
    /// Instead of plain frames: slow waves between colours[0] and colours[1] that drift once
    /// across the movie and join up again, so the movie loops without a seam.
    bool waves = false;
    std::uint16_t audioChannels = 0; ///< 0: no Vorbis stream
    std::uint32_t audioRate = 22050;
    float toneHz = 440.0f;
    /// The tone's loudness as a share of the usual level; with waves the tone also swells and
    /// fades once over the movie, so a looping movie hums without a click.
    float toneLevel = 1.0f;
};

/// The whole Ogg file; empty when an encoder refuses the spec (size 0, a rate Vorbis does
/// not take, more than 2 channels).
std::vector<std::uint8_t> EncodeMovie(const MovieSpec& spec);

/// Fills frame i of a waves movie: planes of w x h luma and w/2 x h/2 chroma samples, rows
/// packed. The spec needs two colours.
void DrawWaves(const MovieSpec& spec, std::uint32_t frame, std::uint32_t w, std::uint32_t h, std::uint8_t* luma,
               std::uint8_t* cb, std::uint8_t* cr);

/// The colour frame i of the spec shows (plain frames).
YCbCr FrameColour(const MovieSpec& spec, std::uint32_t frame);

} // namespace moviepack
