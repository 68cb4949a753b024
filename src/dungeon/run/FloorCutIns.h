#pragma once
// The cut-ins a floor may play, gathered as it starts so that their pictures are decoded while
// the floor start waits for its picture loads, not in the frame a card is declared.

#include <cstdint>

class CDungeonMap;
struct FloorDesc;

/// The set (bit n for cut-in n): a card declared alone, each party member's own card, Reimu's
/// sealing light where she stands or may appear, and the thief alarm where a shop stands.
std::uint32_t FloorCutIns(CDungeonMap& map, const FloorDesc& floor);
