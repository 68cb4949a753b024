/*
 * Equips one character: races, conditions, terrain, animation rows and attacks are all set in a
 * single pass over the owner. The strike is added before the gap, and the gap's two animation rows
 * are filled in beside it.
 */
#include "characters/thieves/Yukari.h"

#include "characters/CharacterKit.h"
#include "characters/moves/RestyledStrike.h"
#include "characters/thieves/StealItem.h"
#include "game/actors/CActor.h"

namespace {

constexpr CStrikeAttack::HitFx kGapStrikeFx{207, 61, -1, 50, 15, 1.5f};
constexpr std::int32_t kYukariPage = 4 * 36;

// Builds a row from consecutive pictures, counted from kYukariPage (144). For first 9 and count 2
// it holds pictures 153 and 154, directly after the nine (144 to 152) of the opening row.
MotionRow YukariPageRow(std::int16_t loops, std::int32_t first, std::int32_t count)
{
    std::vector<std::int32_t> pictures;
    for (std::int32_t n = 0; n < count; ++n)
        pictures.push_back(kYukariPage + first + n);
    return MakeMotionRow(loops, 20, pictures);
}

} // namespace

void Yukari::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceSpecter) | RaceBit(RaceSteal));
    if (owner.status.category != kActorNonPlayer)
        CharacterKit::SetPermanentCondition(owner, Float);
    CharacterKit::AllowWater(owner);
    CharacterKit::SetEightPictureStandingRows(owner, 10);
    for (std::int32_t facing = 0; facing < 8; ++facing)
        owner.motions[static_cast<std::size_t>(kMotionStrike + facing)].framesPerSecond = 15;
    owner.motions[StealItem::kOpenRow] = YukariPageRow(0, 0, 9);
    owner.motions[StealItem::kHoldRow] = YukariPageRow(-1, 9, 2);
    attacks.push_back(std::make_unique<RestyledStrike>(Map(), kGapStrikeFx));
    attacks.push_back(std::make_unique<StealItem>(Map()));
}
