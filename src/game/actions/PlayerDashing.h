#pragma once
// Set while the leader dashes (by the player's controller; cleared when a floor's play
// starts): every walk then finishes in one frame.

inline bool PlayerDashing = false;
