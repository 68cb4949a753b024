#pragma once
// The pictures of the actor banks ("actor_dds.cat", "actor_tga.cat"): each character's sheet
// set as 6 x 6 grids of 170-pixel cells on 1024 x 1024 textures, picture n on texture n / 36
// in cell n mod 36. Every picture is legible: the kind's own colour and body shape, its
// letter, an arrow for the facing the picture belongs to, and the picture number; a strike
// stretches the body forward frame by frame, a sleeper lies flat.

#include "kfapack/KfaWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace actorsheet {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::int32_t kTextureSize = 1024;
inline constexpr std::int32_t kCellSize = 170;
inline constexpr std::int32_t kCellsPerRow = 6;
inline constexpr std::int32_t kPicturesPerTexture = 36;
/// Pictures 0 ... 383 cover every built-in motion row.
inline constexpr std::int32_t kTexturesPerKind = 11;

/// One kind of the bank: its entry (eActorTexType), letter and shape (0 disc, 1 square, 2 diamond).
struct ActorKind {
    std::int32_t entry;
    char letter;
    std::int32_t shape;
};

/// The kinds the banks draw: the shadow, the partners, Sanae, the Yukkuri look and the
/// fully described enemies.
const std::vector<ActorKind>& BankKinds();
/// The kind's colour (red, green, blue), distinct per entry.
void KindColour(std::int32_t entry, std::uint8_t (&rgb)[3]);
/// RGBA pixels, top row first, of texture `texture` of a kind; the shadow (entry 0) is one
/// dark ellipse on texture 0.
Bytes DrawTexture(const ActorKind& kind, std::int32_t texture);
/// The facing (0-7) a picture belongs to, or -1 for a picture without one.
std::int32_t FacingOfPicture(std::int32_t picture);

enum class Format { Dds, Tga };
/// One texture as a picture file of the format (32-bit, with alpha).
Bytes EncodePicture(const Bytes& rgba, std::int32_t width, std::int32_t height, Format format);
/// The nested bank: entry k holds the textures of the kind drawn for entry k, or nothing.
Bytes BuildActorBank(Format format, const kfapack::PackOptions& options);

} // namespace actorsheet
