// The interface texture set of the common bank, read as the game reads it: every source
// rectangle the run, its story windows, its guide, its alarm overlay, its caution and its
// held items cut from the set, with what it must hold. Pictures of different uses may not
// share a pixel, and each rectangle is painted as its reader needs: stretched parts the same
// along their stretch, panels and plates without holes, marks not empty.

#include "dungeoncommon/DungeonCommon.h"

#include "dungeon/DungeonGuideTable.h"
#include "dungeon/WaitingPictureParts.h"
#include "game/actors/GlintPicture.h"
#include "game/presentation/CautionPicture.h"
#include "game/presentation/PandaemoniumRegions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

/// What a rectangle must hold.
enum class Holds {
    Solid,     ///< no transparent pixel: a panel, a plate, a band
    Stretched, ///< drawn stretched sideways: every row one colour across, some rows painted
    Mark,      ///< a picture on a clear ground: at least a twelfth of it painted
};

struct Read {
    std::int32_t texture;
    int left, top, right, bottom;
    std::string use; ///< rectangles of one use may overlap (the same picture read twice)
    Holds holds;
};

Read FromRect(std::int32_t texture, const Kavra::Graphics::KaRectF& r, std::string use, Holds holds)
{
    return {texture, int(r.left), int(r.top), int(r.right), int(r.bottom), std::move(use), holds};
}

std::string IconUse(std::int32_t icon)
{
    // Icon 15 is icons 13 and 14 side by side (the two tab keys): one picture.
    return icon >= 13 ? "tab key icons" : "button icon " + std::to_string(icon);
}

/// Every rectangle the game cuts from the interface texture set.
std::vector<Read> GameReads()
{
    using H = Holds;
    std::vector<Read> reads = {
        // The story windows (message window, choice plates, backlog, settings, skip box).
        {0, 249, 0, 255, 136, "message band", H::Stretched},
        {0, 416, 386, 466, 426, "guide strip", H::Solid},
        {0, 466, 386, 494, 426, "guide strip", H::Stretched},
        {0, 124, 160, 156, 192, "speed pip lit", H::Mark},
        {0, 156, 160, 188, 192, "speed pip unlit", H::Mark},
        {0, 322, 426, 404, 512, "name plate", H::Mark},
        {0, 404, 426, 434, 512, "name plate", H::Stretched},
        {0, 434, 426, 512, 512, "name plate", H::Mark},
        {0, 364, 326, 412, 374, "auto indicator", H::Mark},
        {0, 412, 326, 460, 374, "next-page arrow", H::Mark},
        {0, 461, 327, 509, 375, "next-page arrow", H::Mark},
        {0, 148, 0, 196, 95, "choice plate", H::Solid},
        {0, 196, 0, 236, 95, "choice plate", H::Stretched},
        {0, 462, 182, 486, 230, "lit choice plate", H::Solid},
        {0, 484, 182, 504, 230, "lit choice plate", H::Stretched},
        {0, 256, 72, 328, 144, "panel frame", H::Solid},
        {0, 256, 0, 328, 72, "panel border", H::Mark},
        {0, 96, 75, 117, 96, "label box", H::Solid},
        {0, 956, 566, 1010, 620, "volume pip", H::Mark},
        {0, 188, 160, 248, 192, "backlog arrow", H::Mark},
        {0, 0, 54, 32, 91, "scroll bar", H::Mark},
        {0, 0, 91, 32, 123, "scroll bar", H::Mark},
        {0, 32, 67, 64, 80, "scroll thumb", H::Mark},
        {0, 32, 91, 64, 123, "scroll thumb", H::Mark},
        {0, 96, 96, 128, 128, "voice icon", H::Mark},
        // The story guides' key icons are the button guide's.
        {0, 0, 128, 32, 160, IconUse(2), H::Mark},
        {0, 32, 128, 64, 160, IconUse(3), H::Mark},
        {0, 64, 128, 96, 160, IconUse(4), H::Mark},
        {0, 96, 128, 128, 160, IconUse(1), H::Mark},
        {0, 128, 96, 188, 128, IconUse(6), H::Mark},
        {0, 188, 96, 248, 128, IconUse(5), H::Mark},
        {0, 188, 128, 248, 160, IconUse(14), H::Mark},
        {0, 128, 202, 160, 234, IconUse(11), H::Mark},
        {0, 160, 202, 192, 234, IconUse(12), H::Mark},
        // The button guide's strip: its cap and one-texel body.
        {0, 416, 384, 443, 424, "guide strip", H::Solid},
        {0, 466, 384, 467, 424, "guide strip", H::Solid},
        // The alarm overlay's tint.
        {0, kTintLeft, kTintTop, kTintRight, kTintBottom, "alarm tint", H::Solid},
        // The turn-limit caution.
        {0, int(kCautionPictureLeft), int(kCautionPictureTop), int(kCautionPictureRight), int(kCautionPictureBottom),
         "caution", H::Mark},
    };
    for (std::int32_t i = 0; i < DungeonGuideTable::kIconCount; ++i) {
        const float* s = DungeonGuideTable::Icon(i)->source;
        reads.push_back({0, int(s[0]), int(s[1]), int(s[2]), int(s[3]), IconUse(i), H::Mark});
    }
    const char* waitingUses[] = {"waiting background", "waiting icon", "waiting label", "waiting lantern", "waiting lantern"};
    const Holds waitingHolds[] = {H::Solid, H::Mark, H::Solid, H::Mark, H::Mark};
    for (std::size_t i = 0; i < std::size(kWaitingParts); ++i)
        reads.push_back(FromRect(0, kWaitingParts[i].source, waitingUses[i], waitingHolds[i]));
    for (std::size_t i = 0; i < PandaemoniumRegions.size(); ++i) {
        const PandaemoniumRegion& r = PandaemoniumRegions[i];
        reads.push_back({0, r.x, r.y, r.x + r.width, r.y + r.height, "alarm picture " + std::to_string(i), H::Mark});
    }
    for (int half = 0; half < 2; ++half) {
        const int u = int((kGlintFirstColumn + float(half)) * kGlintSize);
        reads.push_back({kGlintTexture, u, 0, u + int(kGlintSize), int(kGlintSize), "glint " + std::to_string(half), H::Mark});
    }
    return reads;
}

std::string Name(const Read& read)
{
    return read.use + " (" + std::to_string(read.left) + ", " + std::to_string(read.top) + ")-(" +
           std::to_string(read.right) + ", " + std::to_string(read.bottom) + ") of texture " + std::to_string(read.texture);
}

bool Overlap(const Read& a, const Read& b)
{
    return a.texture == b.texture && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// What each rectangle must hold, on the texture the tool draws.
std::vector<std::string> Faults(const advpictures::Canvas& canvas, const Read& read)
{
    if (read.left < 0 || read.top < 0 || read.right > canvas.Width() || read.bottom > canvas.Height())
        return {Name(read) + " leaves its texture"};
    int painted = 0, paintedRows = 0;
    std::vector<std::string> faults;
    for (int y = read.top; y < read.bottom; ++y) {
        bool rowPainted = false, rowEven = true;
        for (int x = read.left; x < read.right; ++x) {
            const advpictures::Colour c = canvas.At(x, y), first = canvas.At(read.left, y);
            painted += c.a != 0;
            rowPainted |= c.a != 0;
            rowEven &= c.r == first.r && c.g == first.g && c.b == first.b && c.a == first.a;
        }
        paintedRows += rowPainted;
        if (read.holds == Holds::Stretched && !rowEven && faults.empty())
            faults.push_back(Name(read) + " changes along row " + std::to_string(y) + ": it shows stripes when stretched");
    }
    const int area = (read.right - read.left) * (read.bottom - read.top);
    if (read.holds == Holds::Solid && painted < area)
        faults.push_back(Name(read) + " has " + std::to_string(area - painted) + " clear pixels");
    if (read.holds == Holds::Stretched && paintedRows == 0)
        faults.push_back(Name(read) + " is empty");
    if (read.holds == Holds::Mark && painted * 12 < area)
        faults.push_back(Name(read) + " is almost empty");
    return faults;
}

TEST(InterfaceAtlas, PicturesOfDifferentUsesShareNoPixel)
{
    const std::vector<Read> reads = GameReads();
    for (std::size_t i = 0; i < reads.size(); ++i)
        for (std::size_t j = i + 1; j < reads.size(); ++j)
            EXPECT_FALSE(Overlap(reads[i], reads[j]) && reads[i].use != reads[j].use)
                << Name(reads[i]) << " overlaps " << Name(reads[j]);
}

TEST(InterfaceAtlas, EveryRectangleHoldsWhatItIsReadFor)
{
    std::map<std::int32_t, advpictures::Canvas> textures;
    for (const Read& read : GameReads()) {
        if (!textures.contains(read.texture))
            textures.emplace(read.texture, dungeoncommon::DrawInterfaceTexture(read.texture, {}));
        for (const std::string& fault : Faults(textures.at(read.texture), read))
            ADD_FAILURE() << fault;
    }
}

// Nothing is painted where nothing reads: a picture outside every rectangle is one painted at
// the wrong place (the few pixels round a stretched part, there for the filter, excepted).
TEST(InterfaceAtlas, NothingIsPaintedWhereNothingReads)
{
    constexpr int kFilterMargin = 7;
    const std::vector<Read> reads = GameReads();
    for (std::int32_t texture : {0, kGlintTexture}) {
        const advpictures::Canvas canvas = dungeoncommon::DrawInterfaceTexture(texture, {});
        int stray = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) {
                if (canvas.At(x, y).a == 0)
                    continue;
                bool read = false;
                for (const Read& r : reads)
                    read |= r.texture == texture && x >= r.left - kFilterMargin && x < r.right + kFilterMargin &&
                            y >= r.top - kFilterMargin && y < r.bottom + kFilterMargin;
                if (!read && stray++ == 0)
                    firstX = x, firstY = y;
            }
        EXPECT_EQ(stray, 0) << "texture " << texture << ": first at (" << firstX << ", " << firstY << ")";
    }
}

} // namespace
