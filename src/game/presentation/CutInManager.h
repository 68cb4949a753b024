#pragma once
// Plays the short keyframed sprite animations shown over the dungeon when a card or a special
// move is declared, and the thief alarm: a background part and rows of trailing copies, all
// cut from the cut-in's entry of the bank "cutin.cat".

#include "game/commands/ICutInPlayer.h"
#include "game/presentation/AnimPart.h"
#include "game/presentation/CutInTable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Kavra {
class CTexCache;
class CTexCacheContainer;
} // namespace Kavra
namespace Kavra::Graphics { class IKavraSpriteDraw; }

class CutInManager final : public ICutInPlayer {
public:
    /// Opens the bank (a bank that does not open plays cut-ins without pictures).
    explicit CutInManager(const char* bankName = "cutin.cat");
    ~CutInManager() override;
    CutInManager(const CutInManager&) = delete;
    CutInManager& operator=(const CutInManager&) = delete;

    /// Replaces whatever plays by the cut-in of that id; an id outside 0..5 is refused and
    /// changes nothing.
    void Play(std::int32_t cutInId) override;
    /// True when no cut-in is left to play.
    bool HasFinished() const override;
    /// Advances every part's keys.
    void Update(float dt);
    /// Draws the playing cut-in and frees it once its last part has ended.
    void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer);
    /// Frees the parts, releases the kept texture entries and closes the bank.
    void Release();

    /// A floor starts: queues the pictures of the cut-ins of the set (bit n for cut-in n) on the
    /// picture-loading threads, so that playing one later decodes nothing in its frame, and
    /// keeps them until the next floor; the pictures kept for cut-ins outside the set are given
    /// back (a cut-in of the old set still playing ends). A cut-in outside the set loads when
    /// it plays, at once, and is then kept until the next floor as well.
    void KeepForFloor(std::uint32_t cutIns);
    /// Device loss: the kept pictures give back their textures, and make them again on reset.
    void OnLostDevice();
    void OnResetDevice();
    /// Whether the cut-in's pictures are held (loaded or queued).
    bool IsKept(std::int32_t cutInId) const;
    /// The plays that found the cut-in's pictures not held and loaded them at once.
    std::int32_t LoadsAtPlay() const { return loadsAtPlay_; }

    /// The playing cut-in id, -1 for none.
    std::int32_t PlayingId() const { return playing_; }
    const std::vector<AnimPart>& Parts() const { return parts_; }

private:
    void FreeParts();
    bool LastPartEnded() const;

    void ReleaseKept(std::int32_t cutInId);

    std::unique_ptr<Kavra::CTexCacheContainer> bank_;
    std::array<Kavra::CTexCache*, kCutInCount> kept_{}; // one reference each, by cut-in id
    Kavra::CTexCache* entry_ = nullptr;                  // the playing cut-in's, one of kept_
    std::int32_t loadsAtPlay_ = 0;
    std::int32_t playing_ = -1;
    std::vector<AnimPart> parts_;
};
