/*
 * Plays two keyframed screen announcements from one texture, with a pulsing tint behind them. The
 * constructor copies the key tables into two sets of parts; Play picks a set and rewinds it,
 * Update advances it and clears playing_ once no key runs, and Draw shows the current sums. The
 * tint has its own switch and timer: Play turns it on, and it goes on pulsing after the
 * announcement has ended, until Stop.
 */
#include "game/presentation/CPandaemonium.h"

#include "app/SoundManager.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CTexCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Key = CCmdAnim::Key;
constexpr auto X = CCmdAnim::X, Y = CCmdAnim::Y, SX = CCmdAnim::ScaleX, SY = CCmdAnim::ScaleY,
               R = CCmdAnim::Rotation, A = CCmdAnim::Alpha;
constexpr auto Step = CCmdAnim::Step, Linear = CCmdAnim::Linear, EaseOut = CCmdAnim::EaseOut;

template <class T, std::size_t N> constexpr std::int32_t Count(const T (&)[N]) { return static_cast<std::int32_t>(N); }

// The keys point into the constant tables below and are copied by Build, so playback changes only
// the parts' copies. The region is an index into PandaemoniumRegions.
struct PartEntry {
    const Key* keys;
    std::int32_t keyCount;
    std::int32_t region;
};

// Presentation 0: stripes close in from the edges, the two plates drop in, three emblems spin
// up, and everything fades after two seconds.
constexpr Key kStripeTop[] = {{X, Step, 640, 1, 0, 0, 0},     {Y, Step, -20, 1, 0, 0, 0},
                              {Y, EaseOut, 240, 1, 0, 0.3f, 0}, {SX, Step, 5, 1, 0, 0, 0},
                              {SY, Step, 1, 1, 0, 0, 0},      {A, Step, 1, 1, 0, 0, 0},
                              {A, Linear, -1, 1, 2.0f, 2.4f, 0}};
// Keys on one channel add up, so a Step key sets the start and later keys move it: Y goes from 740
// to 740 - 260 = 480 in 0.3 s, and alpha falls from 1 to 0 between 2.0 and 2.4 s.
constexpr Key kStripeBottom[] = {{X, Step, 640, 1, 0, 0, 0},      {Y, Step, 740, 1, 0, 0, 0},
                                 {Y, EaseOut, -260, 1, 0, 0.3f, 0}, {SX, Step, 5, 1, 0, 0, 0},
                                 {SY, Step, 1, 1, 0, 0, 0},       {A, Step, 1, 1, 0, 0, 0},
                                 {A, Linear, -1, 1, 2.0f, 2.4f, 0}};
// With no Step key for alpha the plate starts invisible; it shrinks from scale 4 to 2 while it
// fades in between 0.2 and 0.5 s.
constexpr Key kWarning[] = {{X, Step, 640, 1, 0, 0, 0},      {Y, Step, 300, 1, 0, 0, 0},
                            {SX, Step, 4, 1, 0, 0, 0},       {SX, EaseOut, -2, 1, 0.2f, 0.5f, 0},
                            {SY, Step, 4, 1, 0, 0, 0},       {SY, EaseOut, -2, 1, 0.2f, 0.5f, 0},
                            {A, Linear, 1, 1, 0.2f, 0.5f, 0}, {A, Linear, -1, 1, 2.0f, 2.4f, 0}};
constexpr Key kHouse[] = {{X, Step, 640, 1, 0, 0, 0},      {Y, Step, 400, 1, 0, 0, 0},
                          {SX, Step, 2, 1, 0, 0, 0},       {SY, Step, 2, 1, 0, 0, 0},
                          {A, Linear, 1, 1, 0.5f, 0.8f, 0}, {A, Linear, -1, 1, 2.0f, 2.4f, 0}};
constexpr Key kEmblemLeft[] = {{X, Step, 300, 1, 0, 0, 0},        {Y, Step, 360, 1, 0, 0, 0},
                               {SX, Step, 1, 1, 0, 0, 0},         {SY, Step, 1, 1, 0, 0, 0},
                               {R, Linear, 360, 1, 0.3f, 1.3f, 0}, {A, Linear, 1, 1, 0.3f, 0.6f, 0},
                               {A, Linear, -1, 1, 2.0f, 2.4f, 0}};
// Mirrors the left emblem about x = 640 and makes its full turn the other way, in the same second
// from 0.3 to 1.3 s.
constexpr Key kEmblemRight[] = {{X, Step, 980, 1, 0, 0, 0},         {Y, Step, 360, 1, 0, 0, 0},
                                {SX, Step, 1, 1, 0, 0, 0},          {SY, Step, 1, 1, 0, 0, 0},
                                {R, Linear, -360, 1, 0.3f, 1.3f, 0}, {A, Linear, 1, 1, 0.3f, 0.6f, 0},
                                {A, Linear, -1, 1, 2.0f, 2.4f, 0}};
// The last part to appear: its scale grows to 0.5 + 0.5 = 1 as it fades in between 0.6 and 0.9 s.
constexpr Key kEmblemCentre[] = {{X, Step, 640, 1, 0, 0, 0},         {Y, Step, 180, 1, 0, 0, 0},
                                 {SX, Step, 0.5f, 1, 0, 0, 0},       {SY, Step, 0.5f, 1, 0, 0, 0},
                                 {SX, EaseOut, 0.5f, 1, 0.6f, 0.9f, 0}, {SY, EaseOut, 0.5f, 1, 0.6f, 0.9f, 0},
                                 {A, Linear, 1, 1, 0.6f, 0.9f, 0},   {A, Linear, -1, 1, 2.0f, 2.4f, 0}};
// Table order is draw order, so the stripes lie under the plates and emblems. Each part's alpha
// reaches 0 at 2.4 s, so nothing visibly jumps when Update drops the announcement.
constexpr PartEntry kAnnouncement[7] = {
    {kStripeTop, Count(kStripeTop), RegionStripe},       {kStripeBottom, Count(kStripeBottom), RegionStripe},
    {kWarning, Count(kWarning), RegionWarning},          {kHouse, Count(kHouse), RegionHouse},
    {kEmblemLeft, Count(kEmblemLeft), RegionEmblem},     {kEmblemRight, Count(kEmblemRight), RegionEmblem},
    {kEmblemCentre, Count(kEmblemCentre), RegionEmblem},
};

// Presentation 1: a stripe and the trap plate flash twice and fade within a second.
constexpr Key kTrapStripe[] = {{X, Step, 640, 1, 0, 0, 0}, {Y, Step, 330, 1, 0, 0, 0},
                               {SX, Step, 5, 1, 0, 0, 0},  {SY, Step, 1, 1, 0, 0, 0},
                               {A, Step, 1, 1, 0, 0, 0},   {A, Linear, -1, 1, 0.8f, 1.1f, 0}};
// Four alpha keys make the flash: from 1 down to 0 at 0.3 s, back to 1 at 0.45 s, and down to 0 at
// 1.1 s. The stripe stays opaque until 0.8 s.
constexpr Key kTrapPlate[] = {{X, Step, 640, 1, 0, 0, 0},        {Y, Step, 380, 1, 0, 0, 0},
                              {SX, Step, 2, 1, 0, 0, 0},         {SY, Step, 2, 1, 0, 0, 0},
                              {A, Step, 1, 1, 0, 0, 0},          {A, Linear, -1, 1, 0.15f, 0.3f, 0},
                              {A, Linear, 1, 1, 0.3f, 0.45f, 0}, {A, Linear, -1, 1, 0.8f, 1.1f, 0}};
constexpr PartEntry kTrap[2] = {{kTrapStripe, Count(kTrapStripe), RegionStripe},
                                {kTrapPlate, Count(kTrapPlate), RegionTrap}};

// Both arrays share N, so a table whose length differs from its part array doesn't compile. Run it
// once per part array: a second run would append the same keys again and double the sums.
template <std::size_t N> void Build(std::array<AnimPart, N>& parts, const PartEntry (&table)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        parts[i].AddPositionKeys(table[i].keys, table[i].keyCount);
        parts[i].region = table[i].region;
    }
}

} // namespace

CPandaemonium::CPandaemonium(Kavra::Graphics::IKavraRenderer* renderer, Kavra::CTexCache* interfaceEntry,
                             SoundManager* sound)
    : renderer_(renderer), texture_(interfaceEntry), sound_(sound)
{
    Build(announcement_, kAnnouncement);
    Build(trapParts_, kTrap);
}

// The count is set on every path; a kind without parts gives null and 0, which callers take as
// nothing to play.
AnimPart* CPandaemonium::PartsOf(eEffectType kind, std::int32_t& count)
{
    if (kind == MonsterHouse) {
        count = static_cast<std::int32_t>(announcement_.size());
        return announcement_.data();
    }
    if (kind == Trap) {
        count = static_cast<std::int32_t>(trapParts_.size());
        return trapParts_.data();
    }
    count = 0;
    return nullptr;
}

// Starts the kind from its beginning in place of whatever plays. A kind without parts changes
// nothing, so the running presentation and the pulse go on. Only the clocks are rewound here; the
// sums are recomputed by the next Update.
void CPandaemonium::Play(eEffectType kind)
{
    std::int32_t count = 0;
    AnimPart* parts = PartsOf(kind, count);
    if (!parts)
        return;
    playing_ = kind;
    pulseOn_ = true;
    for (std::int32_t i = 0; i < count; ++i)
        parts[i].RewindPositionKeys();
    pulseTimer_ = 0;
    if (kind == Trap && sound_) {
        // The sound manager restarts an effect that is still playing.
        sound_->PlaySE(kTrapSe);
    }
}

void CPandaemonium::Update(float dt)
{
    std::int32_t count = 0;
    if (AnimPart* parts = PartsOf(playing_, count)) {
        bool running = false;
        for (std::int32_t i = 0; i < count; ++i) {
            // Without loop, ended keys hold their value. This call must stay outside the test
            // below, whose short circuit would otherwise stop the remaining parts from advancing
            // once one is found running.
            parts[i].EvalPositionKeys(dt, false);
            running = running || parts[i].HasRunningPositionKey();
        }
        if (!running)
            playing_ = None;
    }
    if (pulseOn_) {
        pulseTimer_ += dt;
        // Keeping the remainder lets the pulse run on without a jump, even after a frame longer
        // than the period.
        if (pulseTimer_ >= kPulsePeriod)
            pulseTimer_ = std::fmod(pulseTimer_, kPulsePeriod);
    }
}

// Cuts the announcement and the tint off at once, with no fade; the next Play rewinds the keys and
// the pulse timer.
void CPandaemonium::Stop()
{
    playing_ = None;
    pulseOn_ = false;
}

float CPandaemonium::TintAlpha() const
{
    // The cosine is mapped to 0..1 and then to 0.3..0.7: the tint is at 0.7 when the timer is 0,
    // at 0.3 half a period later, and back at 0.7 where the timer wraps, so the wrap doesn't show.
    const float wave = 0.5f + 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * pulseTimer_ / kPulsePeriod);
    return 0.3f + 0.4f * wave;
}

void CPandaemonium::Draw(Kavra::Graphics::IKavraSpriteDraw& drawer)
{
    Kavra::Graphics::IKavraTexture* texture = texture_ ? texture_->TryGetTexture(0) : nullptr;
    if (!texture)
        return;
    if (pulseOn_) {
        const float white[4] = {1, 1, 1, TintAlpha()};
        drawer.SetColor(white);
        // The pivot scales with the sprite: 128 x 5.5 = 704 and 72 x 5.5 = 396, so the top left
        // corner falls at (-64, -36), past the origin.
        drawer.DrawTransformed(texture, 640, 360, kTintLeft, kTintTop, kTintRight, kTintBottom, 128, 72, 5.5f, 5.5f,
                               0);
    }
    std::int32_t count = 0;
    if (AnimPart* parts = PartsOf(playing_, count)) {
        for (std::int32_t i = 0; i < count; ++i) {
            const AnimPart& part = parts[i];
            const PandaemoniumRegion& region = PandaemoniumRegions[static_cast<std::size_t>(part.region)];
            if (renderer_)
                renderer_->SetTextureFilter(0, static_cast<std::uint32_t>(region.filter));
            // The parts are drawn from their sums alone, not through AnimPart::Draw: the region
            // supplies the source rectangle and pivot, and the part's own base position, scale and
            // colour play no role.
            const float colour[4] = {1, 1, 1,
                                     std::floor(std::clamp(part.sums[CCmdAnim::Alpha], 0.0f, 1.0f) * 255.0f) / 255.0f};
            drawer.SetColor(colour);
            // The source starts half a pixel inside the region's top edge; the other three edges
            // are used as they are.
            drawer.DrawTransformed(texture, part.sums[CCmdAnim::X], part.sums[CCmdAnim::Y], region.x,
                                   static_cast<float>(region.y) + 0.5f, static_cast<float>(region.x + region.width),
                                   static_cast<float>(region.y + region.height), region.pivotX, region.pivotY,
                                   part.sums[CCmdAnim::ScaleX], part.sums[CCmdAnim::ScaleY],
                                   part.sums[CCmdAnim::Rotation] * std::numbers::pi_v<float> / 180.0f);
        }
    }
    // The loop leaves the filter of the last region set on the renderer, so linear is put back for
    // whatever is drawn next.
    if (renderer_)
        renderer_->SetTextureFilter(0, Kavra::Graphics::kKaFilterLinear);
    drawer.ResetState();
}
