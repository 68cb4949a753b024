/*
 * Reaches through the attacker to its run for shared services, giving null when there is no
 * attacker or it has no run.
 */
#include "bosses/BossTenshiMove.h"

#include "game/actors/CActor.h"

SoundManager* BossTenshiMove::Sound() const { return attacker && attacker->run ? attacker->run->sound : nullptr; }

ICameraControl* BossTenshiMove::Camera() const { return attacker && attacker->run ? attacker->run->camera : nullptr; }

Kavra::Random::IKavraRandomGenerator* BossTenshiMove::Random() const
{
    return attacker && attacker->run ? attacker->run->random : nullptr;
}
