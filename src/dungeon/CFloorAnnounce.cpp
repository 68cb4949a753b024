/*
 * Animates and draws a banner of eight sprite parts from tables of timed keys. The constructor
 * builds the tables once; Show rewinds them and picks the floor's sprites, Update advances each
 * key's clock, and Draw sums the keys of a part into its position, scale, rotation and alpha. The
 * state gates this: Update moves keys while Playing, passes through JustFinished for one call and
 * ends at Hidden, where Draw does nothing.
 */
#include "dungeon/CFloorAnnounce.h"

#include "dungeon/FloorAnnounceSprites.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/TextBoxLog.h"
#include "engine/media/CTexCache.h"

#include <algorithm>
#include <cmath>

namespace {

using Key = CFloorAnnounce::Key;
using Channel = CFloorAnnounce::Channel;
using enum CFloorAnnounce::Channel;

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
// These values index the parts, their sprite ids and, less TensDigit, kPartLabels, so the three
// orders must change together. Parts 0 to 3 have fixed sprites.
enum PartIndex : std::size_t { TensDigit = 4, OnesDigit = 5, FloorName = 6, DungeonName = 7 };
constexpr const char* kPartLabels[] = {"[floor tens]", "[floor ones]", "[floor name]", "[dungeon name]"};

// A key that adds its amount at once.
Key Set(Channel channel, float amount)
{
    // With start and end both 0 the key counts in full from the first moment and never keeps the
    // banner running.
    return {channel, 0, amount, 0, 0, 0};
}

Key Move(Channel channel, float amount, std::uint8_t curve, float start, float end)
{
    return {channel, curve, amount, start, end, 0};
}

// The parts' keys: every part starts at its place, unscaled, unturned.
std::vector<Key> Base(float x, float y, float rotation, float alpha)
{
    // Channels are summed from 0, so without the two scale keys of 1 a part would be drawn with no
    // size.
    return {Set(X, x), Set(Y, y), Set(ScaleX, 1), Set(ScaleY, 1), Set(Rotation, rotation), Set(Alpha, alpha)};
}

// Parts 1 to 7 leave during the second between these two times; part 0 has its own, later window.
constexpr float kOut = 3.9666667f, kGone = 4.9666667f;

std::vector<Key> PartKeys(std::size_t part)
{
    std::vector<Key> keys;
    const auto add = [&keys](std::initializer_list<Key> more) { keys.insert(keys.end(), more); };
    switch (part) {
    case 0:
        // Amounts are changes, not targets, and add up. Rotation goes from 180 to 2 at 1 s, drifts
        // to -2 at 4.5 s and ends at -180 at 5.63 s, the latest end of the tables and so the
        // banner's length. X runs 1436, 1136, 1129 and finally 887.
        keys = Base(1436, 602, 180, 1);
        add({Move(X, -300, 3, 0.0333333f, 1), Move(X, -7, 1, 1, 4.5f), Move(X, -242, 2, 4.5f, 5.5f),
             Move(Y, 116, 2, 4.5f, 5.5f), Move(ScaleX, -0.5f, 2, 4.5f, 5.5f), Move(ScaleY, -0.5f, 2, 4.5f, 5.5f),
             Move(Rotation, -178, 3, 0, 1), Move(Rotation, -4, 1, 1, 4.5f), Move(Rotation, -178, 2, 4.5f, 5.6333333f),
             Move(Alpha, -1, 2, 4.5f, 5.5f)});
        break;
    case 1:
        keys = Base(1273, 607, 0, 1);
        add({Move(X, -379, 3, 0.0333333f, 1), Move(X, -46, 2, kOut, kGone), Move(Alpha, -1, 2, kOut, kGone)});
        break;
    case 2:
        keys = Base(1124, 817, 0, 0);
        add({Move(Rotation, 90, 3, 0, 0.9666667f), Move(Rotation, 90, 2, kOut, kGone), Move(Alpha, 1, 3, 0, 0.6333333f),
             Move(Alpha, -1, 2, kOut, kGone)});
        break;
    case 3:
        keys = Base(1189, 559, 0, 0);
        add({Move(Y, -22, 3, 1, 1.5f), Move(Y, -4, 1, 1.5f, kOut), Move(Y, -22, 1, kOut, kGone),
             Move(Alpha, 1, 1, 0.9666667f, 1.4666667f), Move(Alpha, -1, 2, kOut, kGone)});
        break;
    case TensDigit:
        // Alpha starts at 0, so the digit is invisible until its fade-in at 0.63 s. Y passes 421,
        // 496 and 504 and ends at 540.
        keys = Base(1010, 421, 0, 0);
        add({Move(Y, 75, 3, 0.6666667f, 1.1666667f), Move(Y, 8, 1, 1.1666667f, kOut), Move(Y, 36, 2, kOut, kGone),
             Move(Alpha, 1, 1, 0.6333333f, 1.1333333f), Move(Alpha, -1, 2, kOut, kGone)});
        break;
    case OnesDigit:
        keys = Base(1092, 420, 0, 0);
        add({Move(Y, 76, 3, 0.8f, 1.3f), Move(Y, 6, 1, 1.3f, kOut), Move(Y, 39, 2, kOut, kGone),
             Move(Alpha, 1, 1, 0.8f, 1.3f), Move(Alpha, -1, 2, kOut, kGone)});
        break;
    case FloorName:
        keys = Base(871, 615, 0, 0);
        add({Move(X, 32, 3, 0.5f, 1.8333333f), Move(X, 17, 1, 1.8333333f, kOut), Move(X, 54, 2, kOut, kGone),
             Move(Alpha, 1, 1, 0.5f, 1), Move(Alpha, -1, 2, kOut, kGone)});
        break;
    default:
        keys = Base(880, 685, 0, 0);
        add({Move(X, -36, 3, 0.3333333f, 1.6666667f), Move(X, -11, 1, 1.6666667f, kOut), Move(X, -59, 2, kOut, kGone),
             Move(Alpha, 1, 1, 0.3f, 0.8f), Move(Alpha, -1, 2, kOut, kGone)});
        break;
    }
    return keys;
}

// The id ranges of the parts whose sprite changes per floor; the frame parts are fixed.
bool InRange(std::size_t part, std::int32_t id)
{
    switch (part) {
    case TensDigit:
    case OnesDigit:
        return id >= 0 && id <= 9;
    case FloorName:
        return id >= FloorAnnounceSprites::kFirstFloorName && id <= FloorAnnounceSprites::kLastFloorName;
    case DungeonName:
        return id >= FloorAnnounceSprites::kFirstDungeonName && id <= FloorAnnounceSprites::kLastDungeonName;
    default:
        return true;
    }
}

} // namespace

float CFloorAnnounce::Key::Value() const
{
    if (elapsed < start)
        return 0;
    // Tested before the division below, so a key with an empty window never divides by zero.
    if (elapsed >= end || curve == 0)
        return amount;
    const float t = (elapsed - start) / (end - start);
    // Halfway through its window an amount of 100 gives 25 on curve 2, 75 on curve 3 and 50 on the
    // linear one.
    switch (curve) {
    case 2:
        return amount * t * t;
    case 3:
        return amount * t * (2 - t);
    default:
        return amount * t;
    }
}

std::array<float, CFloorAnnounce::kChannels> CFloorAnnounce::Part::Sums() const
{
    std::array<float, kChannels> sums{};
    // A finished key goes on adding its full amount, which is why a later key of the same channel
    // carries on from where the earlier one stopped.
    for (const Key& key : keys)
        sums[key.channel] += key.Value();
    return sums;
}

CFloorAnnounce::CFloorAnnounce(Kavra::Graphics::IKavraSpriteDraw& drawer, std::int32_t dungeonId)
    : drawer_(drawer), dungeonId_(dungeonId)
{
    for (std::size_t i = 0; i < kParts; ++i)
        parts_[i].keys = PartKeys(i);
    // The dungeon's plate is settled here for good; Show replaces the digits and the floor's
    // plate.
    spriteIds_ = {13, 11, 12, 10, 0, 0, FloorAnnounceSprites::kFirstFloorName,
                  dungeonId + FloorAnnounceSprites::kFirstDungeonName};
}

void CFloorAnnounce::Show(std::int32_t floorIndex, std::int32_t floorId)
{
    if (dungeonId_ == kHomeDungeon)
        return;
    // Rewinding the clocks is enough for a restart, since playing changes nothing else in the
    // keys.
    for (Part& part : parts_)
        for (Key& key : part.keys)
            key.elapsed = 0;
    // The index counts from 0, so index 11 is floor 12 and gives the digits 1 and 2.
    spriteIds_[TensDigit] = (floorIndex + 1) / 10;
    spriteIds_[OnesDigit] = (floorIndex + 1) % 10;
    spriteIds_[FloorName] = floorId + FloorAnnounceSprites::kFirstFloorName;
    state_ = Playing;
}

void CFloorAnnounce::Update(float seconds)
{
    // JustFinished lasts until the next Update, which gives callers of GetState one chance to see
    // the end.
    if (state_ == JustFinished) {
        state_ = Hidden;
        return;
    }
    if (state_ != Playing)
        return;
    bool running = false;
    for (Part& part : parts_) {
        for (Key& key : part.keys) {
            key.elapsed += seconds;
            // Each key's clock moves before this test, so the keys stay in step even once one is
            // known to be running.
            running = running || key.elapsed < key.end;
        }
    }
    if (!running)
        state_ = JustFinished;
}

bool CFloorAnnounce::IsDrawable(std::size_t part) const
{
    // Floor 5 shows a lone 5, not 05.
    if (part == TensDigit && spriteIds_[part] == 0)
        return false;
    return InRange(part, spriteIds_[part]);
}

void CFloorAnnounce::Draw()
{
    if (state_ == Hidden)
        return;
    for (std::size_t i = 0; i < kParts; ++i) {
        FloorAnnounceSprite sprite;
        if (!IsDrawable(i) || !FloorAnnounceSprites::Find(spriteIds_[i], sprite) || !textures_)
            continue;
        Kavra::Graphics::IKavraTexture* texture = textures_->TryGetTexture(sprite.texture);
        if (!texture)
            continue;
        const auto sums = parts_[i].Sums();
        // Rounds alpha down to a step of 1/255: 0.5 becomes 127/255.
        const float colour[4] = {1, 1, 1, std::floor(sums[Alpha] * 255.0f) / 255.0f};
        drawer_.SetColor(colour);
        drawer_.DrawTransformed(texture, sums[X], sums[Y], sprite.left, sprite.top, sprite.right, sprite.bottom,
                                sprite.pivotX, sprite.pivotY, sums[ScaleX], sums[ScaleY],
                                sums[Rotation] * kDegreesToRadians);
        if (i >= TensDigit) { // the plates that carry the floor's number and names, for checks of the screen
            const float inset = i >= FloorName ? FloorAnnounceSprites::kPlateInset : 0;
            // The noted box trims the inset from both sides before scaling: 100 wide with an inset
            // of 10 at scale 0.5 gives 40. It ignores rotation, which stays 0 for these four
            // parts.
            const float rows = i == DungeonName ? std::min<float>(sprite.bottom - sprite.top, FloorAnnounceSprites::kDungeonPlateRows)
                                                : sprite.bottom - sprite.top;
            const float left = sums[X] + (inset - sprite.pivotX) * sums[ScaleX];
            const float top = sums[Y] + (inset - sprite.pivotY) * sums[ScaleY];
            const Kavra::Graphics::KaRectF box{left, top, left + (sprite.right - sprite.left - 2 * inset) * sums[ScaleX],
                                               top + (rows - 2 * inset) * sums[ScaleY]};
            Kavra::FontLib::TextBoxLog::NoteLabel(drawer_, box, kPartLabels[i - TensDigit]);
        }
    }
    drawer_.ResetState();
}
