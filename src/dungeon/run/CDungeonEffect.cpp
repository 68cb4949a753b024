/*
 * Plays one looping sprite animation stretched over the whole screen, with a separate flash on
 * top. SetBank opens a texture container, Play acquires an entry from it and builds the animated
 * part, and Start chains the two. Update then advances the part and Draw renders it with the
 * entry's first texture. The floor record mirrors the bank and animation, which lets
 * CDungeon::BeginFloor restart the effect on a resumed floor.
 */
#include "dungeon/run/CDungeonEffect.h"

#include "app/FloorState.h"
#include "dungeon/run/DungeonEffectLayout.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"

namespace {

constexpr const char* kBanks[] = {"poison_effect.cat"};
constexpr std::int32_t kPoisonBank = 0;

using Key = CCmdAnim::Key;
using namespace DungeonEffectLayout;

// Every animation covers the screen: centred, each frame's cell stretched to 1280 x 720,
// pulsing its alpha slowly.
constexpr float kScreenWidth = 1280, kScreenHeight = 720;
constexpr Key kScreenKeys[] = {
    {CCmdAnim::X, CCmdAnim::Step, kScreenWidth / 2, 1, 0, 0, 0},
    {CCmdAnim::Y, CCmdAnim::Step, kScreenHeight / 2, 1, 0, 0, 0},
    {CCmdAnim::ScaleX, CCmdAnim::Step, kScreenWidth / kCellWidth, 1, 0, 0, 0},
    {CCmdAnim::ScaleY, CCmdAnim::Step, kScreenHeight / kCellHeight, 1, 0, 0, 0},
    {CCmdAnim::Alpha, CCmdAnim::Step, 0.6f, 1, 0, 0, 0},
    {CCmdAnim::Alpha, CCmdAnim::Wave, 0.25f, 4, 0, 4, 0},
};

} // namespace

std::span<const char* const> CDungeonEffect::BankNames()
{
    return kBanks;
}

CDungeonEffect::CDungeonEffect(FloorState* floor) : floor_(floor) {}

// Stop writes to the floor record, so a non-null record must outlive this object.
CDungeonEffect::~CDungeonEffect()
{
    Stop();
}

bool CDungeonEffect::SetBank(std::int32_t index)
{
    if (index < 0 || index >= static_cast<std::int32_t>(std::size(kBanks)))
        return false;
    // Asking for the open bank again keeps its container. For another bank, Stop comes first
    // because the entry must go back to the container it came from.
    if (index != bank_) {
        Stop();
        container_ = std::make_unique<Kavra::CTexCacheContainer>(kBanks[index], false);
        bank_ = index;
    }
    // Zero means no bank: bank 0 is stored as 1, and BeginFloor subtracts 1 again.
    if (floor_)
        floor_->Counters[0] = static_cast<std::uint8_t>(index + 1);
    return true;
}

bool CDungeonEffect::Play(std::int32_t animation)
{
    // A refused call returns before Stop, so the running animation carries on; Start has already
    // stopped it by then.
    if (!container_ || animation < 0 || animation >= kAnimationsPerBank)
        return false;
    Stop();
    part_ = std::make_unique<AnimPart>();
    part_->width = 1280;
    part_->height = 720;
    part_->AddPositionKeys(kScreenKeys, static_cast<std::int32_t>(std::size(kScreenKeys)));
    part_->flags |= AnimPart::LoopPositionKeys;
    AnimFrameKey frames;
    frames.cellWidth = kCellWidth;
    frames.cellHeight = kCellHeight;
    frames.cellsPerRow = kCellsPerRow;
    frames.firstFrame = 0;
    frames.lastFrame = kFrames - 1;
    frames.secondsPerFrame = kSecondsPerFrame;
    part_->AddFrameKey(frames);
    part_->flags |= AnimPart::LoopFrameKeys;
    entry_ = container_->Acquire(animation, true);
    animation_ = animation;
    if (floor_)
        floor_->Counters[1] = static_cast<std::uint8_t>(animation + 1);
    return true;
}

bool CDungeonEffect::Start(std::int32_t kind)
{
    Stop();
    return SetBank(kPoisonBank) && Play(kind);
}

void CDungeonEffect::Stop()
{
    // Release needs the old index, so this precedes the reset of animation_ to -1.
    if (entry_ && container_)
        container_->Release(animation_);
    entry_ = nullptr;
    part_.reset();
    animation_ = -1;
    // Only the animation counter is cleared; BeginFloor needs both above zero, so a stopped effect
    // stays off after a resume.
    if (floor_)
        floor_->Counters[1] = 0;
}

void CDungeonEffect::Update(float dt)
{
    // Runs before the early return so a flash advances even with no animation playing.
    flash_.Update(dt);
    if (!part_)
        return;
    if (part_->flags & AnimPart::HasPositionKeys)
        part_->EvalPositionKeys(dt, (part_->flags & AnimPart::LoopPositionKeys) != 0);
    if (part_->flags & AnimPart::HasFrameKeys)
        part_->StepFrameKeys(dt, (part_->flags & AnimPart::LoopFrameKeys) != 0);
}

void CDungeonEffect::Draw(Kavra::Graphics::IKavraSpriteDraw& drawer)
{
    Kavra::Graphics::IKavraTexture* texture = part_ && entry_ ? entry_->TryGetTexture(0) : nullptr;
    if (texture)
        part_->Draw(drawer, texture, 1.0f);
    flash_.Draw(&drawer);
}

void CDungeonEffect::OnLostDevice()
{
    if (container_)
        container_->ReleaseTextures();
}

void CDungeonEffect::OnResetDevice()
{
    if (container_)
        container_->RestoreTextures();
}
