#pragma once
// The pictures of the actor banks ("actor_dds.cat", "actor_tga.cat"): each drawn sheet set as
// 6 x 6 grids of 170-pixel cells on 1024 x 1024 textures, picture n on texture n / 36 in cell
// n mod 36. Every picture is legible at a glance: the character's own colour and body shape,
// its two-letter label (and rank pips), an arrowhead for the facing the picture belongs to; a
// strike stretches the body forward frame by frame, a sleeper lies flat and a falling body
// sinks. Each picture stands in the cell's lowest 80 rows: the actor's row on the floor.

#include "actorsheet/ActorKinds.h"
#include "actorsheet/SheetFile.h"
#include "kfapack/KfaWriter.h"

#include <cstdint>
#include <vector>

namespace actorsheet {

inline constexpr std::int32_t kTextureSize = 1024;
inline constexpr std::int32_t kCellSize = 170;
inline constexpr std::int32_t kCellsPerRow = 6;
inline constexpr std::int32_t kPicturesPerTexture = 36;
/// Pictures 0 ... 383 are every picture the actors' motion rows name: each row of the built-in
/// table lies in them, and the rows the characters replace name cells of their pages 0-5. A
/// sheet set is these pictures on 11 textures; the last texture's cells 24-35 stay empty.
inline constexpr std::int32_t kPicturesPerKind = 384;
inline constexpr std::int32_t kTexturesPerKind = (kPicturesPerKind + kPicturesPerTexture - 1) / kPicturesPerTexture;

/// The facing (0-7) a picture belongs to, or -1 for a picture without one.
std::int32_t FacingOfPicture(std::int32_t picture);
/// Whether the kind's sheet set has a picture at that number on its grid (the shadow has none).
bool DrawsPicture(const ActorKind& kind, std::int32_t picture);
/// RGBA pixels, top row first, of texture `texture` of a kind; the shadow (entry 0) is one
/// soft dark ellipse on texture 0.
Bytes DrawTexture(const ActorKind& kind, std::int32_t texture);
/// The textures of a kind as picture files of the format.
std::vector<Bytes> DrawSheetFiles(const ActorKind& kind, Format format);
/// The nested bank: entry k holds the textures of the sheet drawn for entry k, or nothing. The
/// sheets are drawn one at a time as the bank is packed.
Bytes BuildActorBank(Format format, const kfapack::PackOptions& options);

} // namespace actorsheet
