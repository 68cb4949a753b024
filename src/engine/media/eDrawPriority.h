#pragma once
// Draw priorities of the game's queued draw calls; a larger value is drawn further back.

#include <cstdint>

namespace Kavra {

enum eDrawPriority : std::uint32_t {
    GameMenu = 0,
    FloorAnnounce = 1,
    LogWindow = 2,
    CutInEffect = 3,
    HeadupDisplay = 4,
    ScreenEffect = 5,
    MiniMap = 6,
    DamagePopup = 7,
    DungeonEffect = 8,
    Gloom = 9,
    MapOverlay = 10,
    GameObj = 11,
    MapGround = 12,
    BackGround = 13,
    MaxPriority = 14,
};

} // namespace Kavra
