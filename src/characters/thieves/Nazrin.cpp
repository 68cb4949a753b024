/*
 * Sets up Nazrin's motions and attacks and looks after her mark. Dowsing sets the mark, OnHit
 * clears it, and Save and Load carry it across a saved game.
 */
#include "characters/thieves/Nazrin.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "characters/CharacterKit.h"
#include "characters/thieves/Dowsing.h"
#include "game/actors/CActor.h"
#include "game/attacks/CStrikeAttack.h"

namespace {

constexpr std::int32_t kNazrinPage = 4 * 36;

} // namespace

void Nazrin::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceEar));
    owner.motions[Dowsing::kSeekRow] = MakeMotionRow(0, 16, {kNazrinPage, kNazrinPage + 1, kNazrinPage + 2, kNazrinPage + 3});
    // Repeats the last two pictures of the seeking row, 146 and 147, so the hold follows on from
    // it.
    owner.motions[Dowsing::kHoldRow] = MakeMotionRow(-1, 16, {kNazrinPage + 2, kNazrinPage + 3});
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    attacks.push_back(std::make_unique<Dowsing>(Map()));
}

void Nazrin::Save(Serializer& out) const
{
    IActorImpl::Save(out);
    out.WriteDword(static_cast<std::uint32_t>(mark));
}

void Nazrin::Load(Deserializer& in)
{
    IActorImpl::Load(in);
    // Read after the base data, in the order Save writes it. A failed read falls back to no mark.
    mark = in.ReadInt();
    if (in.Failed())
        mark = 0;
}

void Nazrin::OnHit(DamageResult& result, const DamageRequest& request)
{
    (void)result, (void)request;
    mark = 0;
}
