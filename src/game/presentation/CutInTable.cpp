#include "game/presentation/CutInTable.h"

// The rows' shorthand names match CPandaemonium's: a named namespace keeps them apart in a unity batch.
namespace {
namespace cut_in_rows {

using Key = CCmdAnim::Key;
template <class T, std::size_t N> constexpr std::int32_t Count(const T (&)[N]) { return static_cast<std::int32_t>(N); }
constexpr auto X = CCmdAnim::X, Y = CCmdAnim::Y, SX = CCmdAnim::ScaleX, SY = CCmdAnim::ScaleY,
               A = CCmdAnim::Alpha;
constexpr auto Step = CCmdAnim::Step, Linear = CCmdAnim::Linear, EaseOut = CCmdAnim::EaseOut,
               EaseIn = CCmdAnim::EaseIn;

// The card cut-ins' background: a burst sheet over the screen centre that fades in and out.
constexpr Key kBurstKeys[] = {
    {X, Step, 640, 1, 0, 0, 0},       {Y, Step, 360, 1, 0, 0, 0},          {SX, Step, 2.5f, 1, 0, 0, 0},
    {SY, Step, 2.5f, 1, 0, 0, 0},     {A, Linear, 0.8f, 1, 0, 0.2f, 0},    {A, Linear, -0.8f, 1, 1.1f, 1.5f, 0},
};
constexpr AnimFrameKey kBurstFrames{256, 256, 4, 0, 7, 0, 0, 0.06f};
constexpr CutInBackground kBurst{kBurstKeys, Count(kBurstKeys), 0.5f, 0.5f, 0, &kBurstFrames, 1};

// The card banner sweeps in from the right, holds, then leaves to the left fading.
constexpr Key kBannerKeys[] = {
    {X, Step, 1600, 1, 0, 0, 0},  {X, EaseOut, -960, 1, 0, 0.4f, 0}, {X, EaseIn, -1280, 1, 1.0f, 1.3f, 0},
    {Y, Step, 360, 1, 0, 0, 0},   {SX, Step, 1, 1, 0, 0, 0},         {SY, Step, 1, 1, 0, 0, 0},
    {A, Step, 1, 1, 0, 0, 0},     {A, Linear, -1, 1, 1.0f, 1.3f, 0},
};
constexpr CutInRow kBannerRow[] = {{kBannerKeys, Count(kBannerKeys), 640, 160, 0.5f, 0.5f, 1, 0}};

// The alarm: a red flash, then three plates sliding in from alternate sides.
constexpr Key kFlashKeys[] = {
    {X, Step, 640, 1, 0, 0, 0}, {Y, Step, 360, 1, 0, 0, 0}, {SX, Step, 5, 1, 0, 0, 0},
    {SY, Step, 2.8125f, 1, 0, 0, 0}, {A, Step, 0.6f, 1, 0, 0, 0}, {A, Linear, -0.6f, 1, 0, 1.0f, 0},
};
constexpr AnimFrameKey kFlashFrames{256, 256, 4, 0, 3, 0, 0, 0.1f};
constexpr CutInBackground kFlash{kFlashKeys, Count(kFlashKeys), 0.5f, 0.5f, 0, &kFlashFrames, 0};

constexpr Key kPlateLeftKeys[] = {
    {X, Step, -320, 1, 0, 0, 0}, {X, EaseOut, 960, 1, 0, 0.35f, 0}, {Y, Step, 220, 1, 0, 0, 0},
    {SX, Step, 1, 1, 0, 0, 0},   {SY, Step, 1, 1, 0, 0, 0},          {A, Step, 1, 1, 0, 0, 0},
    {A, Linear, -1, 1, 1.2f, 1.5f, 0},
};
constexpr Key kPlateRightKeys[] = {
    {X, Step, 1600, 1, 0, 0, 0}, {X, EaseOut, -960, 1, 0.15f, 0.5f, 0}, {Y, Step, 360, 1, 0, 0, 0},
    {SX, Step, 1, 1, 0, 0, 0},   {SY, Step, 1, 1, 0, 0, 0},             {A, Step, 1, 1, 0, 0, 0},
    {A, Linear, -1, 1, 1.3f, 1.6f, 0},
};
constexpr Key kPlateLastKeys[] = {
    {X, Step, -320, 1, 0, 0, 0}, {X, EaseOut, 960, 1, 0.3f, 0.65f, 0}, {Y, Step, 500, 1, 0, 0, 0},
    {SX, Step, 1, 1, 0, 0, 0},   {SY, Step, 1, 1, 0, 0, 0},            {A, Step, 1, 1, 0, 0, 0},
    {A, Linear, -1, 1, 1.4f, 1.7f, 0},
};
constexpr CutInRow kAlarmRows[] = {
    {kPlateLeftKeys, Count(kPlateLeftKeys), 640, 112, 0.5f, 0.5f, 1, 0},
    {kPlateRightKeys, Count(kPlateRightKeys), 640, 112, 0.5f, 0.5f, 2, 0},
    {kPlateLastKeys, Count(kPlateLastKeys), 640, 112, 0.5f, 0.5f, 3, 0},
};

constexpr CutInEntry kCard{kBannerRow, 1, 4, 0.08f, 0.5f, &kBurst};

} // namespace cut_in_rows
} // namespace

const std::array<CutInEntry, kCutInCount> CutInTable = {
    cut_in_rows::kCard, cut_in_rows::kCard, cut_in_rows::kCard, cut_in_rows::kCard, cut_in_rows::kCard,
    CutInEntry{cut_in_rows::kAlarmRows, 3, 0, 0, 0, &cut_in_rows::kFlash},
};
