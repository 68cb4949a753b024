/*
 * Plays one cut-in at a time from its table record. Play copies the record's keys into parts_, the
 * background at index 0 and the rows after it; Update steps those keys, and Draw shows the parts
 * and frees them once the last has ended. The pictures live apart from the parts: kept_ holds the
 * bank references by id, and entry_ merely points at the playing one's. Ending a cut-in therefore
 * gives no picture back; KeepForFloor and Release do that.
 */
#include "game/presentation/CutInManager.h"

#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"
#include "game/presentation/CutInTable.h"


CutInManager::CutInManager(const char* bankName)
    : bank_(std::make_unique<Kavra::CTexCacheContainer>(bankName, true))
{
}

CutInManager::~CutInManager() { Release(); }

void CutInManager::FreeParts()
{
    parts_.clear();
    entry_ = nullptr;
    playing_ = -1;
}

// The id is used as an index unchecked, so callers pass 0 to 5. Clearing the slot keeps the
// reference from being given back twice.
void CutInManager::ReleaseKept(std::int32_t cutInId)
{
    Kavra::CTexCache*& kept = kept_[static_cast<std::size_t>(cutInId)];
    if (kept && bank_)
        bank_->Release(cutInId);
    kept = nullptr;
}

void CutInManager::KeepForFloor(std::uint32_t cutIns)
{
    for (std::int32_t id = 0; id < kCutInCount; ++id) {
        const bool wanted = (cutIns >> id) & 1u;
        if (!wanted) {
            // The parts go first, or entry_ would go on pointing at an entry whose reference is
            // given back next.
            if (id == playing_)
                FreeParts();
            ReleaseKept(id);
        } else if (bank_ && !kept_[static_cast<std::size_t>(id)]) {
            kept_[static_cast<std::size_t>(id)] = bank_->Acquire(id, true);
        }
    }
}

void CutInManager::OnLostDevice()
{
    if (bank_)
        bank_->ReleaseTextures();
}

void CutInManager::OnResetDevice()
{
    if (bank_)
        bank_->RestoreTextures();
}

bool CutInManager::IsKept(std::int32_t cutInId) const
{
    return cutInId >= 0 && cutInId < kCutInCount && kept_[static_cast<std::size_t>(cutInId)];
}

void CutInManager::Play(std::int32_t cutInId)
{
    if (cutInId < 0 || cutInId >= kCutInCount)
        return;
    FreeParts();
    Kavra::CTexCache*& kept = kept_[static_cast<std::size_t>(cutInId)];
    if (bank_ && !kept) {
        kept = bank_->Acquire(cutInId, false);
        ++loadsAtPlay_;
    }
    entry_ = kept;
    playing_ = cutInId;

    const CutInEntry& cutIn = CutInTable[static_cast<std::size_t>(cutInId)];
    const std::int32_t columns = cutIn.lastColumn + 1;
    // A card takes 1 row of 5 columns plus the background, 6 parts; the alarm takes 3 rows of 1
    // plus it, 4 parts.
    parts_.resize(static_cast<std::size_t>(cutIn.rowCount * columns + 1));

    AnimPart& background = parts_[0];
    const CutInBackground& record = *cutIn.background;
    background.AddPositionKeys(record.keys, record.keyCount);
    if (record.frameKey) {
        background.AddFrameKey(*record.frameKey);
        if (record.frameLoop)
            background.flags |= AnimPart::LoopFrameKeys;
    }
    background.pivotX = record.pivotX;
    background.pivotY = record.pivotY;
    background.region = record.region;

    for (std::int32_t r = 0; r < cutIn.rowCount; ++r) {
        const CutInRow& row = cutIn.rows[r];
        for (std::int32_t c = 0; c < columns; ++c) {
            AnimPart& part = parts_[static_cast<std::size_t>(1 + r * columns + c)];
            part.AddPositionKeys(row.keys, row.keyCount);
            // Column 4 of a card starts 4 * 0.08 = 0.32 s late, so its last key ends at 1.62 s
            // instead of 1.3 s.
            const float delay = static_cast<float>(c) * cutIn.columnDelay;
            for (CCmdAnim::Key& key : part.positionKeys) {
                key.start += delay;
                key.end += delay;
            }
            part.width = row.width;
            part.height = row.height;
            part.pivotX = row.pivotX;
            part.pivotY = row.pivotY;
            part.region = row.region;
            if (row.mirrored)
                part.flags |= AnimPart::Mirrored;
            part.factor = cutIn.factor;
        }
    }
}

// Stands for the whole cut-in because the last part's keys end latest: 1.62 s against the burst's
// 1.5 s for a card. parts_ must not be empty here.
bool CutInManager::LastPartEnded() const
{
    const AnimPart& last = parts_.back();
    return !last.HasRunningPositionKey() && last.FrameKeysEnded();
}

bool CutInManager::HasFinished() const { return parts_.empty() || LastPartEnded(); }

// An ended cut-in stays in place here; playing_ goes back to -1 when Draw next runs.
void CutInManager::Update(float dt)
{
    if (playing_ < 0)
        return;
    for (AnimPart& part : parts_) {
        if (part.flags & AnimPart::HasPositionKeys)
            part.EvalPositionKeys(dt, part.flags & AnimPart::LoopPositionKeys);
        if (part.flags & AnimPart::HasFrameKeys)
            part.StepFrameKeys(dt, part.flags & AnimPart::LoopFrameKeys);
    }
}

void CutInManager::Draw(Kavra::Graphics::IKavraSpriteDraw& drawer)
{
    if (playing_ < 0 || parts_.empty())
        return;
    auto texture = [this](const AnimPart& part) { return entry_ ? entry_->TryGetTexture(part.region) : nullptr; };
    if (playing_ == kAlarmCutInId) {
        for (const AnimPart& part : parts_)
            part.Draw(drawer, texture(part), 1.0f);
    } else {
        const AnimPart& background = parts_[0];
        if (background.HasRunningPositionKey() || !background.FrameKeysEnded()) {
            drawer.SetBlendMode(Kavra::Graphics::kKaBlendAlpha);
            background.Draw(drawer, texture(background), 1.0f);
            drawer.SetBlendMode(Kavra::Graphics::kKaBlendAdditive);
            background.Draw(drawer, texture(background), 1.0f);
        }
        // Later columns first, each fainter by its place: the earlier copies form a fading trail.
        for (std::size_t n = parts_.size() - 1; n >= 1; --n) {
            const AnimPart& part = parts_[n];
            const float a = (part.flags & AnimPart::HasPositionKeys) ? part.sums[CCmdAnim::Alpha] : 1.0f;
            // Divides by 2 to the n: the first column keeps its alpha, the second has a quarter of
            // it, the fifth 1/32.
            const float factor = n < 2 ? a : a / static_cast<float>(1u << n);
            part.Draw(drawer, texture(part), factor);
        }
    }
    // Comes after the loops, which still read the parts.
    if (LastPartEnded())
        FreeParts();
    drawer.ResetState();
}

// The references go back while the bank is still open. A second call, as from the destructor,
// finds nothing kept.
void CutInManager::Release()
{
    FreeParts();
    for (std::int32_t id = 0; id < kCutInCount; ++id)
        ReleaseKept(id);
    bank_.reset();
}
