#pragma once
// The sheets the actor banks draw: every actor texture type (eActorTexType) a character's status
// names, and the shadow. The sheets of one character share its two-letter label, body shape and
// hue; its rank sheets (01, 02, 03) differ in shade and carry one to three pips under the label.
// No two characters share a label unless they differ in shape and colour (a boss and its
// namesake).

#include <cstdint>
#include <vector>

namespace actorsheet {

/// The body shapes, so that characters of one letter still look apart.
enum class BodyShape : std::int32_t { Disc, Square, Diamond, Triangle, Hexagon, Cross };
inline constexpr std::int32_t kBodyShapes = 6;

/// One drawn sheet: its bank entry (eActorTexType), the character's label (its initial and a
/// second letter), shape and hue (degrees, 0-359), and its rank (1-3; 0 for a
/// character of one sheet).
struct ActorKind {
    std::int32_t entry;
    char letter;
    char second;
    BodyShape shape;
    std::int32_t hue;
    std::int32_t rank;
};

/// The drawn sheets by entry, the shadow (entry 0) first.
const std::vector<ActorKind>& BankKinds();
/// The sheet drawn for the entry, or null when the bank leaves that entry empty.
const ActorKind* FindKind(std::int32_t entry);
/// The sheet's body colour (red, green, blue): the character's hue in the rank's shade.
void KindColour(const ActorKind& kind, std::uint8_t (&rgb)[3]);

} // namespace actorsheet
