/*
 * Gives its owner the Ear race and two attacks, a beam and then the eyes, whose settings are made
 * here before the attack list takes them over.
 */
#include "characters/archers/Udongein.h"

#include "characters/archers/BeamAttack.h"
#include "characters/CharacterKit.h"
#include "characters/archers/LunaticEye.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"

namespace {

constexpr std::int8_t kEyeWeight = 25;

} // namespace

void Udongein::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceEar));
    attacks.push_back(std::make_unique<BeamAttack>(Map()));
    auto eye = std::make_unique<LunaticEye>(Map(), owner.status.rank);
    eye->choiceWeight = kEyeWeight;
    eye->rangeType = 1;
    // The floor's width in the reach byte: a width of 256 would reach nowhere.
    eye->reach = static_cast<std::int8_t>(static_cast<std::uint8_t>(Map() ? Map()->GetWidth() & 0xFF : 0));
    attacks.push_back(std::move(eye));
}
