#pragma once
// Plays the short keyframed sprite animations shown over the dungeon when a card or a special
// move is declared, and the thief alarm: a background part and rows of trailing copies, all
// cut from the cut-in's entry of the bank "cutin.cat".

#include "game/commands/ICutInPlayer.h"
#include "game/presentation/AnimPart.h"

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
    /// Frees the parts, releases the texture entry and closes the bank.
    void Release();

    /// The playing cut-in id, -1 for none.
    std::int32_t PlayingId() const { return playing_; }
    const std::vector<AnimPart>& Parts() const { return parts_; }

private:
    void FreeParts();
    bool LastPartEnded() const;

    std::unique_ptr<Kavra::CTexCacheContainer> bank_;
    Kavra::CTexCache* entry_ = nullptr;
    std::int32_t playing_ = -1;
    std::vector<AnimPart> parts_;
};
