#include "actorsheet/ActorSheet.h"

#include "spritebank/SpriteBank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace actorsheet {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Capital letters on a 3 x 5 grid, one row per element, bit 2 the left column.
constexpr std::uint8_t kGlyphs[26][5] = {
    {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {7, 4, 4, 4, 7}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},
    {7, 4, 5, 5, 7}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 7}, {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7},
    {5, 7, 7, 5, 5}, {7, 5, 5, 5, 5}, {7, 5, 5, 5, 7}, {6, 5, 6, 4, 4}, {7, 5, 5, 7, 1}, {6, 5, 6, 5, 5},
    {7, 4, 7, 1, 7}, {7, 2, 2, 2, 2}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5},
    {5, 5, 2, 2, 2}, {7, 1, 2, 4, 7},
};
constexpr std::int32_t kGlyphScale = 6;  // a letter is 18 x 30 pixels
constexpr std::int32_t kGlyphGap = 4;    // between the label's two letters
constexpr std::int32_t kOutline = 2;     // the dark rim round the letter
constexpr std::int32_t kBlock = 4;       // letters and pips sit on the 4-pixel grid of DXT1 blocks
constexpr std::int32_t kPip = 4, kPipStep = 8;
constexpr Rgba kInk = {255, 255, 255, 255};
constexpr Rgba kOutlineInk = {16, 16, 24, 255};
constexpr Rgba kArrowInk = {250, 250, 250, 255};

// Unit steps of the eight facings, clockwise from north.
constexpr float kDiagonal = 0.70710678f;
constexpr float kStep[8][2] = {{0, -1}, {kDiagonal, -kDiagonal}, {1, 0},  {kDiagonal, kDiagonal},
                               {0, 1},  {-kDiagonal, kDiagonal}, {-1, 0}, {-kDiagonal, -kDiagonal}};

// An actor is drawn with the bottom edge of its picture on its feet, 80 pixels below the top of
// its 100-pixel row (its origin is the bottom middle). Everything a picture shows stands in the
// picture's lowest 80 rows, so that an actor never reaches into the row above it.
constexpr float kFeet = kCellSize;
constexpr float kRowTop = kFeet - 80;
constexpr float kStandY = kRowTop + 40; // the body's centre, half way up the row

constexpr float kBodySize = 28;    // the body's half height
constexpr float kWiden = 1.35f;    // the row holds the body's height; it is wider, round its label
constexpr float kEdge = 4;         // the darker rim of the body
constexpr float kStrikeReach = 18; // how far a strike's last frame stretches
constexpr float kUpDownLunge = 0.2f; // a strike up or down stretches less: the row holds it

// The picture ranges of the built-in rows with a look of their own.
constexpr std::int32_t kAsleepFirst = 136, kAsleepEnd = 144;
// The partners who perform spell cards show them on their first eight special-page pictures
// (their card row 25): facing the viewer, rising, with light orbs gathering round them.
constexpr std::int32_t kCardFirst = 144, kCardEnd = 152;
constexpr std::int32_t kCardPoseEntries[] = {117}; // Reimu
constexpr std::int32_t kCardOrbs = 7;
constexpr float kCardRise = 4, kCardOrbRadius = 6, kCardRingWidth = 62, kCardRingHeight = 30;
constexpr std::int32_t kFallFirst = 280, kFallEnd = 288;

/// How a picture shows the body: its facing (-1 none), how far a strike has stretched (0..1),
/// how flat it lies (1 upright) and how low its centre sits in the cell.
struct Pose {
    std::int32_t facing;
    float reach;
    float flatness;
    float centreY;
};

Pose PoseOf(std::int32_t picture)
{
    Pose pose{FacingOfPicture(picture), 0.0f, 1.0f, kStandY};
    const bool strike = (picture >= 64 && picture < 128) || (picture >= 144 && picture < 208);
    if (strike)
        pose.reach = static_cast<float>(picture % 8) / 7.0f;
    if (picture >= kAsleepFirst && picture < kAsleepEnd) {
        pose.flatness = 2.2f;
        pose.centreY = kFeet - 18;
    }
    if (picture >= kFallFirst && picture < kFallEnd) { // sinks frame by frame
        const float t = static_cast<float>(picture - kFallFirst) / 7.0f;
        pose.flatness = 1.0f + 1.4f * t;
        pose.centreY = kStandY + 20 * t;
    }
    return pose;
}

bool InShape(BodyShape shape, float dx, float dy, float s)
{
    const float ax = std::abs(dx), ay = std::abs(dy);
    switch (shape) {
    case BodyShape::Disc: return dx * dx + dy * dy <= s * s;
    case BodyShape::Square: return ax <= 0.86f * s && ay <= 0.86f * s;
    case BodyShape::Diamond: return ax + ay <= 1.25f * s;
    case BodyShape::Triangle: return dy >= -1.05f * s && dy <= 0.8f * s && ax <= (dy + 1.05f * s) * 0.65f;
    case BodyShape::Hexagon: return ay <= 0.87f * s && ax * 0.87f + ay * 0.5f <= 0.87f * s;
    case BodyShape::Cross: return (ax <= 0.42f * s && ay <= s) || (ay <= 0.42f * s && ax <= s);
    }
    return false;
}

enum Layer : std::uint8_t { kClear, kRim, kBody, kArrow };

struct Centre {
    float x, y;
};

Centre BodyCentre(const Pose& pose)
{
    const float stretch = pose.facing >= 0 ? pose.reach * kStrikeReach : 0.0f;
    return {kCellSize * 0.5f + (pose.facing >= 0 ? kStep[pose.facing][0] * stretch : 0.0f),
            pose.centreY + (pose.facing >= 0 ? kStep[pose.facing][1] * stretch * kUpDownLunge : 0.0f)};
}

/// The facing: an arrowhead on the body's edge, pointing out of it.
bool OnArrow(const Pose& pose, float dx, float dy)
{
    if (pose.facing < 0)
        return false;
    const float along = dx * kStep[pose.facing][0] + dy * kStep[pose.facing][1];
    const float across = std::abs(dx * kStep[pose.facing][1] - dy * kStep[pose.facing][0]);
    // Just past the body's edge that way (the body is wider than it is high).
    const float tip = kBodySize * std::hypot(kWiden * kStep[pose.facing][0], kStep[pose.facing][1]) + 5;
    return along >= tip - 17 && along <= tip && across <= (tip - along) * 0.7f;
}

bool ShowsCardPose(const ActorKind& kind, std::int32_t picture)
{
    return picture >= kCardFirst && picture < kCardEnd &&
           std::find(std::begin(kCardPoseEntries), std::end(kCardPoseEntries), kind.entry) != std::end(kCardPoseEntries);
}

/// The card pose of frame 0-7: no facing, the body risen by the frame.
Pose CardPoseOf(std::int32_t frame)
{
    return {-1, 0.0f, 1.0f, kStandY - kCardRise * static_cast<float>(frame) / 7.0f};
}

/// Whether a pixel lies on one of the orbs shown at that frame (one more each frame, all seven
/// from the sixth on), on a ring round the body's centre.
bool OnCardOrb(std::int32_t frame, float dx, float dy)
{
    const std::int32_t shown = std::min(kCardOrbs, frame + 2);
    for (std::int32_t k = 0; k < shown; ++k) {
        const float angle = static_cast<float>(k) * 6.2831853f / kCardOrbs - 1.5707963f;
        const float ox = dx - std::cos(angle) * kCardRingWidth, oy = dy - std::sin(angle) * kCardRingHeight;
        if (ox * ox + oy * oy <= kCardOrbRadius * kCardOrbRadius)
            return true;
    }
    return false;
}

/// The layers of one picture for one body shape, a cell's pixels row by row; `card` draws the
/// card pose of that picture instead.
std::vector<std::uint8_t> MakeTemplate(BodyShape shape, std::int32_t picture, bool card)
{
    const std::int32_t frame = picture - kCardFirst;
    const Pose pose = card ? CardPoseOf(frame) : PoseOf(picture);
    const Centre centre = BodyCentre(pose);
    std::vector<std::uint8_t> layers(static_cast<std::size_t>(kCellSize) * kCellSize, kClear);
    auto inside = [&](float dx, float dy) { return InShape(shape, dx / kWiden, dy * pose.flatness, kBodySize); };
    for (std::int32_t y = 0; y < kCellSize; ++y)
        for (std::int32_t x = 0; x < kCellSize; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre.x, dy = static_cast<float>(y) + 0.5f - centre.y;
            std::uint8_t& layer = layers[static_cast<std::size_t>(y) * kCellSize + x];
            if (OnArrow(pose, dx, dy) || (card && OnCardOrb(frame, dx, dy)))
                layer = kArrow;
            else if (inside(dx, dy))
                layer = inside(dx - kEdge, dy) && inside(dx + kEdge, dy) && inside(dx, dy - kEdge) &&
                                inside(dx, dy + kEdge)
                            ? kBody
                            : kRim;
        }
    return layers;
}

/// Every sheet draws the same poses: each shape's templates (and card poses) are made once.
const std::vector<std::uint8_t>& TemplateOf(BodyShape shape, std::int32_t picture, bool card)
{
    static std::vector<std::vector<std::uint8_t>> templates(static_cast<std::size_t>(kBodyShapes) * kPicturesPerKind * 2);
    std::vector<std::uint8_t>& found =
        templates[(static_cast<std::size_t>(shape) * kPicturesPerKind + static_cast<std::size_t>(picture)) * 2 + (card ? 1 : 0)];
    if (found.empty())
        found = MakeTemplate(shape, picture, card);
    return found;
}

struct Canvas {
    Bytes pixels = Bytes(static_cast<std::size_t>(kTextureSize) * kTextureSize * 4, 0);

    void Put(std::int32_t x, std::int32_t y, const Rgba& rgba)
    {
        if (x >= 0 && y >= 0 && x < kTextureSize && y < kTextureSize)
            std::copy(rgba.begin(), rgba.end(), &pixels[(static_cast<std::size_t>(y) * kTextureSize + x) * 4]);
    }
    void Fill(std::int32_t left, std::int32_t top, std::int32_t w, std::int32_t h, const Rgba& rgba)
    {
        for (std::int32_t y = top; y < top + h; ++y)
            for (std::int32_t x = left; x < left + w; ++x)
                Put(x, y, rgba);
    }
};

std::int32_t OnGrid(float at) { return static_cast<std::int32_t>(std::floor(at / kBlock)) * kBlock; }

/// The kind's two letters, outlined, centred on the body; the rank's pips under them.
void DrawLabel(Canvas& canvas, const ActorKind& kind, std::int32_t left, std::int32_t top, const Centre& centre)
{
    constexpr std::int32_t kLetterWidth = 3 * kGlyphScale, kLabelWidth = 2 * kLetterWidth + kGlyphGap;
    const std::int32_t x0 = OnGrid(static_cast<float>(left) + centre.x - kLabelWidth / 2.0f + kBlock / 2.0f);
    // A sleeper lies low: its label rises just enough to keep its pips inside the picture.
    constexpr float kLabelHeight = 5 * kGlyphScale + 4 + kPip + kOutline;
    const float labelTop = std::min(centre.y - 2.5f * kGlyphScale, static_cast<float>(kCellSize) - kLabelHeight - 1);
    const std::int32_t y0 = OnGrid(static_cast<float>(top) + labelTop + kBlock / 2.0f);
    const char letters[2] = {kind.letter, kind.second};
    for (const bool ink : {false, true}) {
        const std::int32_t grow = ink ? 0 : kOutline;
        for (std::int32_t n = 0; n < 2; ++n) {
            const std::uint8_t* rows = kGlyphs[std::clamp(letters[n] - 'A', 0, 25)];
            const std::int32_t letterLeft = x0 + n * (kLetterWidth + kGlyphGap);
            for (std::int32_t row = 0; row < 5; ++row)
                for (std::int32_t column = 0; column < 3; ++column)
                    if (rows[row] & (4 >> column))
                        canvas.Fill(letterLeft + column * kGlyphScale - grow, y0 + row * kGlyphScale - grow,
                                    kGlyphScale + 2 * grow, kGlyphScale + 2 * grow, ink ? kInk : kOutlineInk);
        }
    }
    // The rank's pips, centred under the label.
    const std::int32_t pipsLeft = x0 + kLabelWidth / 2 - (kind.rank * kPipStep - (kPipStep - kPip)) / 2;
    for (const bool ink : {false, true})
        for (std::int32_t pip = 0; pip < kind.rank; ++pip) {
            const std::int32_t grow = ink ? 0 : kOutline;
            canvas.Fill(pipsLeft + kPipStep * pip - grow, y0 + 5 * kGlyphScale + 4 - grow, kPip + 2 * grow,
                        kPip + 2 * grow, ink ? kInk : kOutlineInk);
        }
}

void DrawPicture(Canvas& canvas, const ActorKind& kind, std::int32_t picture, std::int32_t cell)
{
    std::uint8_t rgb[3];
    KindColour(kind, rgb);
    const Rgba rim = {static_cast<std::uint8_t>(rgb[0] / 2), static_cast<std::uint8_t>(rgb[1] / 2),
                      static_cast<std::uint8_t>(rgb[2] / 2), 255};
    const std::array<Rgba, 4> colours = {Rgba{0, 0, 0, 0}, rim, Rgba{rgb[0], rgb[1], rgb[2], 255}, kArrowInk}; // by layer
    const std::int32_t left = (cell % kCellsPerRow) * kCellSize;
    const std::int32_t top = (cell / kCellsPerRow) * kCellSize;
    const bool card = ShowsCardPose(kind, picture);
    const std::vector<std::uint8_t>& layers = TemplateOf(kind.shape, picture, card);
    for (std::int32_t y = 0; y < kCellSize; ++y) {
        std::uint8_t* row = &canvas.pixels[(static_cast<std::size_t>(top + y) * kTextureSize + left) * 4];
        const std::uint8_t* from = &layers[static_cast<std::size_t>(y) * kCellSize];
        for (std::int32_t x = 0; x < kCellSize; ++x)
            if (from[x] != kClear)
                std::copy_n(colours[from[x]].data(), 4, row + x * 4);
    }
    DrawLabel(canvas, kind, left, top, BodyCentre(card ? CardPoseOf(picture - kCardFirst) : PoseOf(picture)));
}

void DrawShadow(Canvas& canvas)
{
    // A soft dark ellipse in the 256 x 256 corner the actors draw, round their feet (the
    // corner's bottom edge; it is drawn at about two thirds of its size).
    for (std::int32_t y = 0; y < 256; ++y)
        for (std::int32_t x = 0; x < 256; ++x) {
            const float dx = (static_cast<float>(x) - 128) / 84.0f, dy = (static_cast<float>(y) - 228) / 26.0f;
            const float d = dx * dx + dy * dy;
            if (d <= 1.0f)
                canvas.Put(x, y, {0, 0, 0, static_cast<std::uint8_t>(150 * (1.0f - d * 0.5f))});
        }
}

std::int32_t TexturesOf(const ActorKind& kind) { return kind.entry == 0 ? 1 : kTexturesPerKind; }

void DrawTextureOn(Canvas& canvas, const ActorKind& kind, std::int32_t texture)
{
    if (kind.entry == 0) {
        if (texture == 0)
            DrawShadow(canvas);
        return;
    }
    for (std::int32_t cell = 0; cell < kPicturesPerTexture; ++cell)
        if (DrawsPicture(kind, texture * kPicturesPerTexture + cell))
            DrawPicture(canvas, kind, texture * kPicturesPerTexture + cell, cell);
}

} // namespace

std::int32_t FacingOfPicture(std::int32_t picture)
{
    if (picture < 0)
        return -1;
    if (picture < 128)
        return (picture % 64) / 8;
    if (picture < 136)
        return picture - 128;
    if (picture >= 144 && picture < 208)
        return (picture - 144) / 8;
    if (picture >= 216 && picture < 280)
        return (picture - 216) / 8;
    return -1;
}

bool DrawsPicture(const ActorKind& kind, std::int32_t picture)
{
    if (kind.entry == 0)
        return false;
    return picture >= 0 && picture < kPicturesPerKind;
}

Bytes DrawTexture(const ActorKind& kind, std::int32_t texture)
{
    Canvas canvas;
    DrawTextureOn(canvas, kind, texture);
    return std::move(canvas.pixels);
}

std::vector<Bytes> DrawSheetFiles(const ActorKind& kind, Format format)
{
    std::vector<Bytes> files;
    Canvas canvas; // one for every texture: a fresh 4 MB picture each time costs more than drawing it
    for (std::int32_t t = 0; t < TexturesOf(kind); ++t) {
        std::fill(canvas.pixels.begin(), canvas.pixels.end(), 0);
        DrawTextureOn(canvas, kind, t);
        files.push_back(EncodePicture(canvas.pixels, kTextureSize, kTextureSize, format));
    }
    return files;
}

Bytes BuildActorBank(Format format, const kfapack::PackOptions& options)
{
    const char* extension = format == Format::Dds ? ".dds" : ".tga";
    const auto entries = static_cast<std::size_t>(BankKinds().back().entry) + 1;
    // Every picture file comes from the one encoder its tests read back, so none is decoded here.
    return spritebank::PackNestedBank(
        entries,
        [&](std::size_t entry) {
            std::vector<spritebank::Picture> pictures;
            const ActorKind* kind = FindKind(static_cast<std::int32_t>(entry));
            if (!kind)
                return pictures;
            std::vector<Bytes> files = DrawSheetFiles(*kind, format);
            for (std::size_t t = 0; t < files.size(); ++t)
                pictures.push_back({std::to_string(entry) + "_" + std::to_string(t) + extension, std::move(files[t])});
            return pictures;
        },
        options);
}

} // namespace actorsheet
