#include "game/actors/Sanae.h"

#include "game/actors/CActor.h"
#include "game/attacks/CStrikeAttack.h"

void Sanae::BuildAttacks() { attacks.push_back(std::make_unique<CStrikeAttack>(Map())); }
