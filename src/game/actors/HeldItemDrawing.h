#pragma once
// The weapon and shield an actor holds, drawn behind or in front of its body by the party's
// controllers: one key frame of the item's picture half, with its glint; the glow of a
// weapon's strike; and the streak of the alternate thrust. A sheet whose bank is busy this
// frame is not drawn.

#include "game/actors/HeldItemKeyFrames.h"

#include <cstdint>

class CActor;
struct HeldItemRow;

namespace Kavra::Graphics {
class IKavraSpriteDraw;
}

/// Item kinds of the held-item drawing.
enum eHeldItem : std::int32_t { kHeldWeapon = 0, kHeldShield = 1 };

/// Draws the set's frame (counter mod its count) of the actor's weapon or shield sprite at
/// (x, y) when it lies on `layer`; nothing for an empty set, a hidden frame, a row the item
/// type lacks, or a sprite not ready.
void DrawHeldItemFrame(Kavra::Graphics::IKavraSpriteDraw& drawer, const CActor& actor, std::int32_t which,
                       std::int32_t itemType, std::int32_t itemRow, std::int32_t layer,
                       const HeldItemKeyFrameSet& frames, std::int32_t frameCounter, float x, float y);
/// While the actor strikes (motions 8-15) with a weapon item, the row's glow, added in the
/// row's colour, when the facing puts it on `layer`.
void DrawHeldWeaponGlow(Kavra::Graphics::IKavraSpriteDraw& drawer, const CActor& actor, const HeldItemRow& row,
                        std::int32_t layer, std::int32_t frameCounter, float x, float y);
/// In the alternate thrust (motions 50-57 with the alternate pose), the weapon's streak from
/// frame 5 to frame 12.
void DrawHeldWeaponStreak(Kavra::Graphics::IKavraSpriteDraw& drawer, const CActor& actor, std::int32_t frame,
                          float x, float y);
