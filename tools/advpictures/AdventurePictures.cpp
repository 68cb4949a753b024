/*
 * Draws pictures from an entry number alone. DrawAdventurePicture picks a group by range, takes
 * off the group's first entry and hands the id to a drawing function, which derives colours,
 * places and shapes by arithmetic and returns a finished Canvas. Portraits go another way:
 * FindPose looks the entry up in the portrait definitions, and the pose it finds sizes and places
 * both the body and its face sheet. AdventureEntryName goes through the same ranges for file
 * names, so the two must change together. No state is kept between calls, so entries can be drawn
 * in any order.
 */
#include "advpictures/AdventurePictures.h"

#include "adventure/PortraitDefinitions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace advpictures {
namespace {

constexpr float kPi = 3.14159265f;
const Colour kWhite{255, 255, 255, 255};
const Colour kInk{40, 34, 48, 255};
const Colour kSkin{250, 222, 200, 255};

// A format with a single number ignores b, which is why b has a default. The text is cut at 31
// characters, so a longer name or label needs a larger buffer.
std::string Numbered(const char* format, int a, int b = 0)
{
    char text[32];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// ---- Backgrounds: 1440 x 810, the middle 1280 x 720 is what the screen shows at rest.

Canvas DrawBackground(int id)
{
    // Shapes are painted back to front: sky, sun or moon, hills, ground, then buildings and trees.
    // Later fills cover earlier ones, so the order of the steps is part of the picture.
    Canvas canvas(1440, 810);
    const float hue = id * 37.0f;
    // Every fifth background is a night one (4, 9, 14 and so on); it darkens the sky, pales the
    // disc and lights the windows.
    const bool night = id % 5 == 4;
    canvas.FillVerticalGradient(0, 0, 1440, 560, FromHsv(hue + 200, 0.55f, night ? 0.25f : 0.95f),
                                FromHsv(hue + 180, 0.30f, night ? 0.45f : 0.85f));
    // A sun or moon, hills and a few blocks of buildings or trees, placed by the id.
    canvas.FillEllipse(260.0f + (id * 173) % 900, 170, 70, 70, night ? Colour{235, 235, 210, 255}
                                                                      : Colour{255, 220, 120, 255});
    // The hills also close the 40 rows between the sky's end at 560 and the ground's start at 600.
    // Up there even the flattest hill reaches about 407 pixels to either side of its centre, and
    // the centres stand 520 apart, so no clear gap is left. The ground then hides their lower
    // halves.
    for (int h = 0; h < 3; ++h) {
        const float cx = 200.0f + h * 520 + (id * 61 % 200);
        canvas.FillEllipse(cx, 600, 420, 160 + 40 * ((id + h) % 3), FromHsv(hue + 90 + h * 15, 0.45f, 0.55f - h * 0.08f));
    }
    canvas.FillVerticalGradient(0, 600, 1440, 810, FromHsv(hue + 60, 0.40f, 0.50f), FromHsv(hue + 40, 0.45f, 0.30f));
    // The blocks stand 250 apart plus a shift of 0 to 89, so from the seventh on (b = 6, left at
    // least 1590) they fall outside the 1440 columns and are clipped away.
    for (int b = 0; b < 5 + id % 4; ++b) {
        const int left = 90 + b * 250 + (id * 29 + b * 53) % 90;
        const int height = 120 + (id * 17 + b * 71) % 160;
        const Colour body = FromHsv(hue + b * 23, 0.25f, 0.35f + 0.05f * (b % 3));
        if ((id + b) % 2) {
            canvas.FillRect(left, 620 - height, left + 110, 640, body);
            // Whole storeys of 40 rows only: a height of 120 gives three windows, the lowest
            // ending at row 640, level with the foot of the wall.
            for (int w = 0; w < height / 40; ++w)
                canvas.FillRect(left + 20, 640 - height + 20 + w * 40, left + 90, 640 - height + 40 + w * 40,
                                night ? Colour{250, 230, 140, 255} : Colour{200, 220, 235, 255});
        } else {
            canvas.FillRect(left + 45, 600, left + 65, 650, Colour{110, 80, 60, 255});
            // The crown's lower edge is at row 620 whatever the height, since its centre rises by
            // height / 3 and its radius grows by as much. It therefore overlaps the trunk, which
            // starts at 600.
            canvas.FillEllipse(left + 55.0f, 600.0f - height / 3.0f, 60, height / 3.0f + 20,
                               FromHsv(hue + 100, 0.5f, 0.45f));
        }
    }
    // The edge of the part shown at rest, faint, so a shake or a slide is easy to judge.
    canvas.FrameRect(80, 45, 1360, 765, 3, {255, 255, 255, 70});
    canvas.LabelCentred(720, 110, 9, Numbered("BACKGROUND %02d", id), kWhite);
    return canvas;
}

// ---- Free images: shapes of 192 x 192 on a clear ground, or strips of four 64 x 64 cells.

Canvas DrawStrip(int id)
{
    Canvas canvas(256, 64);
    const Colour colour = FromHsv(id * 47.0f, 0.65f, 0.9f);
    for (int cell = 0; cell < 4; ++cell) {
        const int left = cell * 64;
        canvas.FrameRect(left + 2, 2, left + 62, 62, 2, kInk);
        // The ball moves 12 pixels per cell, from x = 14 to x = 50 within the cell. With its
        // radius of 10 it spans 4 to 60 at the extremes, just inside the frame, so playing the
        // cells in order shows it travelling.
        canvas.FillEllipse(left + 14.0f + cell * 12, 40, 10, 10, colour);
        canvas.Text(left + 26, 8, 3, Numbered("%d", cell + 1), kInk);
    }
    return canvas;
}

Canvas DrawImage(int id)
{
    // Strips are taken out before the shape is chosen, so an id such as 9 or 19 gets no shape from
    // the switch below.
    if (id % 10 == kStripRemainder)
        return DrawStrip(id);
    Canvas canvas(192, 192);
    const Colour colour = FromHsv(id * 47.0f, 0.6f, 0.9f);
    // The outline is the same shape drawn first, larger and darker; the lighter one laid on top
    // leaves a rim of it showing.
    const Colour edge = Mix(colour, kInk, 0.6f);
    switch (id % 4) {
    case 0:
        canvas.FillEllipse(96, 96, 90, 90, edge);
        canvas.FillEllipse(96, 96, 82, 82, colour);
        break;
    case 1:
        canvas.FillRect(8, 8, 184, 184, edge);
        canvas.FillRect(16, 16, 176, 176, colour);
        break;
    case 2:
        // The diamond is two triangles, each a trapezoid with one side shrunk to a point. They
        // meet at row 96, which belongs to the lower one because the end row is exclusive, so no
        // row is missed or drawn twice.
        canvas.FillTrapezoid(6, 96, 96, 96, 6, 186, edge);
        canvas.FillTrapezoid(96, 186, 6, 186, 96, 96, edge);
        canvas.FillTrapezoid(16, 96, 96, 96, 16, 176, colour);
        canvas.FillTrapezoid(96, 176, 16, 176, 96, 96, colour);
        break;
    default:
        canvas.FillTrapezoid(10, 182, 96, 96, 6, 186, edge);
        canvas.FillTrapezoid(26, 174, 96, 96, 18, 174, colour);
        break;
    }
    canvas.LabelCentred(96, 110, 4, Numbered("%d", id), kWhite);
    canvas.LabelCentred(96, 66, 2, "IMAGE", kWhite);
    return canvas;
}

// ---- Rules: grey gradients; dark pixels turn over first.

using RuleShape = float (*)(float u, float v); // u, v in 0..1 over the picture; result 0..1

// The fractional part of t * count, a ramp that restarts count times over 0..1: Cycles(0.3, 8) is
// 2.4 - 2 = 0.4. Shapes built on it turn over in several bands or cells at once.
float Cycles(float t, float count) { return t * count - std::floor(t * count); }

// The position in the table is the rule's id, so reordering the shapes changes which entry shows
// which transition. The factor 0.5625 is 9/16, which keeps circles round on a 16:9 screen; a
// corner is then about 0.574 from the centre, so dividing by 0.575 brings it almost to 1. Counts
// of 8 across and 4.5 down give square cells on such a screen for the same reason.
constexpr RuleShape kRuleShapes[] = {
    [](float u, float) { return u; },
    [](float u, float) { return 1 - u; },
    [](float, float v) { return v; },
    [](float, float v) { return 1 - v; },
    [](float u, float v) { return std::min(1.0f, std::hypot(u - 0.5f, (v - 0.5f) * 0.5625f) / 0.575f); },
    [](float u, float v) { return 1 - std::min(1.0f, std::hypot(u - 0.5f, (v - 0.5f) * 0.5625f) / 0.575f); },
    [](float u, float v) { return (u + v) / 2; },
    [](float u, float v) { return (1 - u + v) / 2; },
    [](float u, float) { return Cycles(u, 8); },
    [](float, float v) { return Cycles(v, 6); },
    [](float u, float v) { return (Cycles(u, 8) + Cycles(v, 4.5f)) / 2; },
    [](float u, float v) { return std::min(1.0f, std::fabs(u - 0.5f) + std::fabs(v - 0.5f)); },
    [](float u, float v) { return (std::atan2(v - 0.5f, u - 0.5f) + kPi) / (2 * kPi); },
    [](float u, float) { return std::fabs(u - 0.5f) * 2; },
    [](float, float v) { return std::fabs(v - 0.5f) * 2; },
    [](float u, float v) { return std::max(std::fabs(u - 0.5f), std::fabs(v - 0.5f)) * 2; },
    [](float u, float) { return Cycles(u, 4); },
    [](float u, float) { return Cycles(u, 16); },
    [](float, float v) { return Cycles(v, 12); },
    [](float u, float v) { return Cycles((u + v) / 2, 6); },
    [](float u, float v) { return std::min(1.0f, std::hypot(Cycles(u, 8) - 0.5f, Cycles(v, 4.5f) - 0.5f) / 0.71f); },
    [](float u, float v) { return std::max(std::fabs(Cycles(u, 8) - 0.5f), std::fabs(Cycles(v, 4.5f) - 0.5f)) * 2; },
    [](float u, float v) {
        // The angle around the centre, scaled to 0..1, plus the distance from it makes a spiral
        // once the whole part is dropped. Straight above the centre at v = 0.25 the angle gives
        // 0.25 and the distance 0.25, so the result is 0.5.
        const float angle = (std::atan2(v - 0.5f, u - 0.5f) + kPi) / (2 * kPi);
        return Cycles(angle + std::hypot(u - 0.5f, v - 0.5f), 1);
    },
    [](float u, float v) { return (std::atan2(v - 0.5f, u - 0.5f) + kPi) / (2 * kPi) < 0.5f ? u / 2 : 0.5f + u / 2; },
    [](float u, float v) { return std::clamp(u + 0.15f * std::sin(v * 6 * kPi), 0.0f, 1.0f); },
    [](float u, float v) { return std::clamp(v + 0.1f * std::sin(u * 8 * kPi), 0.0f, 1.0f); },
    [](float u, float v) { return (Cycles(u, 8) < 0.5f) == (Cycles(v, 4.5f) < 0.5f) ? u / 2 : 0.5f + u / 2; },
    [](float u, float v) { return std::fabs(std::sin(u * kPi)) * 0.5f + v * 0.5f; },
    [](float u, float v) { return 1 - std::max(std::fabs(u - 0.5f), std::fabs(v - 0.5f)) * 2; },
    [](float u, float v) { return 0.5f + 0.5f * std::sin((u * 3 + v * 2) * kPi) * std::cos(v * 2 * kPi) * 0.999f; },
};
// DrawRule indexes the table with no check of its own, so a missing shape would be read past the
// end; the entry range 136..165 needs exactly 30.
static_assert(sizeof kRuleShapes / sizeof kRuleShapes[0] == kFirstPortrait - kFirstRule, "one shape per rule");

// The transition pass stretches a rule over the whole screen, so its sides are powers of two:
// the picture fills its texture with no padding.
constexpr int kRuleWidth = 512, kRuleHeight = 256;

Canvas DrawRule(int id)
{
    Canvas canvas(kRuleWidth, kRuleHeight);
    for (int y = 0; y < kRuleHeight; ++y)
        for (int x = 0; x < kRuleWidth; ++x) {
            // Sampling at pixel centres keeps u and v off 0, 1 and the exact middle, so a shape
            // and its mirror image match and atan2 is not asked for the angle of a zero vector. A
            // plain ramp still reaches both ends: column 0 rounds to grey 0 and column 511 to 255.
            const float value = kRuleShapes[id]((x + 0.5f) / kRuleWidth, (y + 0.5f) / kRuleHeight);
            // The clamp comes before the narrowing to a byte, where a value slightly outside 0..1
            // would wrap from white to black or back.
            const auto grey = static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
            canvas.Put(x, y, {grey, grey, grey, 255});
        }
    return canvas;
}

// ---- Portraits: pose p (over all characters) has its body at 166 + 2p, its face sheet next.

struct PoseOf {
    int character, pose;
    // Points into the portrait definitions and is not owned here.
    const PortraitPoseDefinition* definition;
};

// Searches the poses in order instead of computing the pose from the number, so the definitions
// alone decide where entries lie. A pose answers to two entries, its body and the one after it:
// with a body at 168, both 168 and 169 find it. The caller tells the two apart by comparing with
// bodyEntry.
PoseOf FindPose(int entry)
{
    for (int c = 0; c < PortraitDefinitions::kCharacterCount; ++c) {
        const PortraitCharacterDefinition* character = PortraitDefinitions::Of(c);
        for (int p = 0; p < character->poseCount; ++p) {
            const PortraitPoseDefinition& pose = character->poses[p];
            if (pose.bodyEntry == entry || pose.bodyEntry + 1 == entry)
                return {c, p, &pose};
        }
    }
    throw std::out_of_range("no portrait pose holds entry " + std::to_string(entry));
}

// Paints the figure around the definition's face rectangle (left, top, right, bottom), leaving the
// head without eyes or mouth; DrawFaceSheet copies that blank head and adds them. Moving or
// recolouring the head here therefore changes the face sheets too.
Canvas DrawBody(const PoseOf& pose)
{
    const PortraitPoseDefinition& d = *pose.definition;
    Canvas canvas(d.width, d.height);
    const float w = d.width, h = d.height;
    const float faceCx = (d.faceRect[0] + d.faceRect[2]) / 2, faceCy = (d.faceRect[1] + d.faceRect[3]) / 2;
    const float faceSize = d.faceRect[2] - d.faceRect[0];
    // The hair hue depends on the character alone, so it stays the same over all poses, while the
    // clothes shift by 25 degrees per pose to tell poses apart.
    const Colour hair = FromHsv(pose.character * 53.0f + 20, 0.55f, 0.45f);
    const Colour clothes = FromHsv(pose.character * 53.0f + pose.pose * 25, 0.55f, 0.8f);
    const Colour trim = Mix(clothes, kWhite, 0.55f);
    const float shoulders = d.faceRect[3] + 24;

    // Arms first, so the body lies over their tops; the pose number decides where they go.
    const float armTop = shoulders + 20;
    // Five arm positions, repeated from pose 5 on: hanging, one raised, both raised, folded, and
    // one stretched out to the right edge.
    switch (pose.pose % 5) {
    case 0:
        canvas.FillRect(int(w * 0.08f), int(armTop), int(w * 0.2f), int(h * 0.8f), clothes);
        canvas.FillRect(int(w * 0.8f), int(armTop), int(w * 0.92f), int(h * 0.8f), clothes);
        break;
    case 1:
        canvas.FillRect(int(w * 0.8f), int(faceCy - 40), int(w * 0.92f), int(armTop + 40), clothes);
        canvas.FillEllipse(w * 0.86f, faceCy - 50, 26, 26, kSkin);
        canvas.FillRect(int(w * 0.08f), int(armTop), int(w * 0.2f), int(h * 0.8f), clothes);
        break;
    case 2:
        canvas.FillRect(int(w * 0.06f), int(faceCy - 30), int(w * 0.18f), int(armTop + 40), clothes);
        canvas.FillRect(int(w * 0.82f), int(faceCy - 30), int(w * 0.94f), int(armTop + 40), clothes);
        break;
    case 3:
        break; // arms folded across the chest, drawn over the body below
    default:
        canvas.FillRect(int(w * 0.08f), int(armTop), int(w * 0.2f), int(h * 0.8f), clothes);
        canvas.FillRect(int(w * 0.7f), int(armTop + 30), int(w), int(armTop + 70), clothes);
        canvas.FillEllipse(w - 20, armTop + 50, 22, 22, kSkin);
        break;
    }
    // The neck starts 10 rows above the face's lower edge and runs 10 below the shoulders, so the
    // head and the torso, both drawn later, cover its ends and no gap shows.
    canvas.FillRect(int(faceCx - 24), int(d.faceRect[3] - 10), int(faceCx + 24), int(shoulders + 10), kSkin);
    canvas.FillTrapezoid(int(shoulders), int(h), w * 0.18f, w * 0.82f, w * 0.1f, w * 0.9f, clothes);
    canvas.FillTrapezoid(int(shoulders), int(shoulders + 40), faceCx - 40, faceCx + 40, faceCx - 10, faceCx + 10, trim);
    if (pose.pose % 5 == 3)
        canvas.FillRect(int(w * 0.15f), int(armTop + 80), int(w * 0.85f), int(armTop + 130), Mix(clothes, kInk, 0.2f));
    // The head: hair behind, the face circle exactly inside the face rectangle.
    canvas.FillEllipse(faceCx, faceCy - 8, faceSize * 0.62f, faceSize * 0.62f, hair);
    // Hair hanging straight down from the middle of the head, as wide as the hair ellipse. It has
    // to come before the skin ellipse, which would otherwise be buried under it.
    canvas.FillRect(int(faceCx - faceSize * 0.62f), int(faceCy), int(faceCx + faceSize * 0.62f),
                    int(faceCy + faceSize * 0.55f), hair);
    canvas.FillEllipse(faceCx, faceCy + 4, faceSize * 0.44f, faceSize * 0.46f, kSkin);
    canvas.LabelCentred(int(faceCx), int(h * 0.62f), 5, Numbered("CHAR %02d", pose.character), kWhite);
    canvas.LabelCentred(int(faceCx), int(h * 0.62f) + 56, 4, Numbered("POSE %d", pose.pose), kWhite);
    return canvas;
}

// Expression of each face group: brows, mouth and cheeks.
struct Expression {
    float browTilt;    // positive: inner ends down (angry), negative: up (sad)
    float mouthCurve;  // positive: smile, negative: frown
    float mouthOpen;   // 0 closed .. 1 wide open
    bool blush;
};
// Indexed by face group. If the number of groups grows without a new row here, the added group
// gets zeros: level brows and a straight, closed mouth.
constexpr Expression kExpressions[PortraitPoseDefinition::kFaceGroups] = {
    {0, 0.2f, 0, false}, {0, 1, 0.3f, false}, {1, -0.6f, 0.2f, false}, {-1, -1, 0, false},
    {-0.5f, 0, 1, false}, {0, 0.4f, 0, true}, {0, 1, 0.8f, true},
};

// Draws the features over a head already copied to the square at (left, top); it paints no skin
// itself. The group sets the expression and the index varies the eyes.
void DrawFace(Canvas& canvas, float left, float top, float size, int group, int index)
{
    const Expression& e = kExpressions[group];
    // The extra 4 matches the skin ellipse in DrawBody, which also sits 4 below the middle of the
    // face rectangle. Change both together or the features slide off the face.
    const float cx = left + size / 2, cy = top + size / 2 + 4;
    // Eyes: open, closed, looking aside or winking by the face's place in its group.
    for (int side = -1; side <= 1; side += 2) {
        const float ex = cx + side * size * 0.16f, ey = cy - size * 0.04f;
        // Index 1 shuts both eyes and index 3 only the one on the picture's right. Index 2 leaves
        // them open with the pupils moved 3 pixels right, and other indexes look straight ahead.
        const bool closed = index == 1 || (index == 3 && side > 0);
        if (closed) {
            canvas.FillRect(int(ex - 9), int(ey), int(ex + 9), int(ey + 3), kInk);
        } else {
            canvas.FillEllipse(ex, ey, 8, 11, kWhite);
            canvas.FillEllipse(ex + (index == 2 ? 3.0f : 0.0f), ey + 1, 5, 7, kInk);
        }
        const float inner = cx + side * size * 0.07f, outer = cx + side * size * 0.25f;
        for (int step = 0; step <= 12; ++step) {
            const float t = step / 12.0f;
            const float bx = inner + (outer - inner) * t;
            // The tilt moves the two ends in opposite directions about a fixed middle. With a tilt
            // of 1 the inner end (t = 0) is 14 rows above the eye's centre and the outer end (t =
            // 1) 26 above it.
            const float by = ey - 20 + e.browTilt * 6 * (1 - t) - e.browTilt * 6 * t;
            canvas.FillRect(int(bx - 1), int(by), int(bx + 2), int(by + 3), kInk);
        }
    }
    if (e.blush)
        for (int side = -1; side <= 1; side += 2)
            canvas.FillEllipse(cx + side * size * 0.24f, cy + size * 0.12f, 10, 5, {240, 120, 130, 180});
    const float my = cy + size * 0.24f;
    for (int step = -10; step <= 10; ++step) {
        const float t = step / 10.0f;
        // Rows grow downwards, so a positive curve lowers the middle: at curve 1 it lies 6 rows
        // below the corners, which stay at my.
        const float y = my + e.mouthCurve * 6 * (1 - t * t); // a smile dips in the middle
        canvas.FillRect(int(cx + t * 14 - 1), int(y), int(cx + t * 14 + 2), int(y + 3), kInk);
    }
    // A closed mouth must skip this, as the ellipse still has radii of 6 and 2 at zero. Fully open
    // they are 12 and 9.
    if (e.mouthOpen > 0)
        canvas.FillEllipse(cx, my + 3, 6 + 6 * e.mouthOpen, 2 + 7 * e.mouthOpen, {150, 50, 60, 255});
    canvas.Text(int(left + 4), int(top + size - 16), 2, Numbered("%d-%d", group, index), kInk);
}

// Lays out one cell per face where the definition's face rectangle puts it; cells without a face
// stay clear. The cell size comes from the width of the body's face rectangle and serves as the
// height too, so that rectangle has to be square and lie inside the body.
Canvas DrawFaceSheet(const PoseOf& pose)
{
    const PortraitPoseDefinition& d = *pose.definition;
    const Canvas body = DrawBody(pose);
    const int size = int(d.faceRect[2] - d.faceRect[0]);
    Canvas sheet(size * PortraitDefinitions::kSheetColumns, size * PortraitPoseDefinition::kFaceGroups);
    for (int g = 0; g < PortraitPoseDefinition::kFaceGroups; ++g)
        for (int i = 0; i < d.faceCounts[g]; ++i) {
            const PortraitFaceDefinition& face = d.faces[g][i];
            // The face starts as the body's own head, so it sits on the body without a seam.
            sheet.Copy(body, int(d.faceRect[0]), int(d.faceRect[1]), size, size, int(face.rect[0]), int(face.rect[1]));
            DrawFace(sheet, face.rect[0], face.rect[1], float(size), g, i);
        }
    return sheet;
}

} // namespace

// The tests run upwards through the ranges and check just the upper bound, so their order matters.
// Entry 140, for example, passes the first two and becomes rule 140 - 136 = 4, the circle growing
// from the centre.
Canvas DrawAdventurePicture(int entry)
{
    if (entry < 0 || entry >= kAdventureEntries)
        throw std::out_of_range("adventure.cat has no entry " + std::to_string(entry));
    if (entry < kFirstImage)
        return DrawBackground(entry);
    if (entry < kFirstRule)
        return DrawImage(entry - kFirstImage);
    if (entry < kFirstPortrait)
        return DrawRule(entry - kFirstRule);
    const PoseOf pose = FindPose(entry);
    return pose.definition->bodyEntry == entry ? DrawBody(pose) : DrawFaceSheet(pose);
}

// Numbers in the names count from the start of the group, not of the archive: entry 45 is
// image015.png. Portraits are named by character and pose instead, and an entry that no pose holds
// throws from FindPose.
std::string AdventureEntryName(int entry)
{
    if (entry < kFirstImage)
        return Numbered("bg%02d.png", entry);
    if (entry < kFirstRule)
        return Numbered("image%03d.png", entry - kFirstImage);
    if (entry < kFirstPortrait)
        return Numbered("rule%02d.png", entry - kFirstRule);
    const PoseOf pose = FindPose(entry);
    return Numbered(pose.definition->bodyEntry == entry ? "body_c%02d_p%d.png" : "face_c%02d_p%d.png", pose.character,
                    pose.pose);
}

} // namespace advpictures
