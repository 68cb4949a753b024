// The plain characters' builders, the factory that picks each kind's behaviour, and the kit's
// death report for a death the terrain caused.

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "characters/CharacterKit.h"
#include "characters/plain/Guard.h"
#include "characters/plain/Kisume.h"
#include "characters/plain/PlainCharacter.h"
#include "characters/plain/Rinnosuke.h"
#include "characters/plain/Sanae.h"
#include "dungeon/map/MapTypes.h"
#include "game/actors/CreateActorImpl.h"
#include "game/actors/IActorImpl.h"
#include "game/attacks/CStrikeAttack.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

// Builds one actor at a time through the real factory on cell (2, 2) and compares what the kind's
// builder left on it with literal tables: race bits, walkable terrain, standing rows and attack
// list. Kind swaps the random source while it builds, and Remove frees the cell so that a loop can
// build the next actor there. Further tests cover what must change later, when a float ends or the
// kind is switched, and the last one reads the record that the kit queues for a terrain death.
class PlainCharacters : public AttackFloor {
protected:
    /// A new enemy of the kind and rank on (2, 2), built by the factory.
    CActor& Kind(std::int32_t type, std::int32_t rank = 0, std::int32_t category = kActorEnemy)
    {
        // Building draws from setupRandom, and the scripted source is put back straight
        // afterwards, so rolls queued on random are not used up by the factory. Keep CreateActor
        // between the two assignments.
        Run().random = &setupRandom;
        CActor* actor = manager.CreateActor(1, rank, category, type, 0);
        Run().random = &random;
        map.PutObject(2, 2, actor);
        return *actor;
    }
    // Takes the actor off the map but does not retire it; the test that builds every kind retires
    // each actor itself as well.
    void Remove(CActor& actor) { map.RemoveObject(&actor); }
};

TEST_F(PlainCharacters, EachBuilderSetsItsRacesTerrainAndStandingPace)
{
    // A row states standing terrain separately from floating, because the two differ: Murasa
    // stands on water without Float and cannot stand on the floor at all.
    struct Case {
        eActorType kind;
        std::uint32_t races; // the builder's own, Float's bit aside
        bool floats, onFloor, onWater;
        std::uint8_t standingFps;
    };
    const Case cases[] = {
        {eActorType::Patchouli, 0x2020, false, true, false, 17},
        {eActorType::Murasa, 0x410, false, false, true, 20},
        {eActorType::Momiji, 0x8002, true, true, true, 20},
        {eActorType::Mystia, 0x82, true, true, true, 20},
        {eActorType::Rumia, 0x80, true, true, true, 20},
        {eActorType::Unzan, 0x10000, true, true, true, 17},
        {eActorType::Toramaru, 0xC0, false, true, false, 20},
        {eActorType::Rin, 0x2, false, true, false, 20},
        {eActorType::Koishi, 0x200, false, true, false, 20},
        {eActorType::MameSuika, 0x1000, false, true, false, 20},
        {eActorType::LunaChild, 0x800, false, true, false, 20},
        {eActorType::Merlin, 0x10, false, true, false, 20},
        {eActorType::Yuuka, 0x80, false, true, false, 20},
        {eActorType::Suwako, 0x8, false, true, false, 20},
        {eActorType::Senjunamako, 0x400, false, true, false, 20},
        {eActorType::Keine, 0x0, false, true, false, 20},
        {eActorType::Yukkuri, 0x0, false, true, false, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        CActor& actor = Kind(static_cast<std::int32_t>(c.kind));
        EXPECT_NE(dynamic_cast<PlainCharacter*>(actor.GetBehaviour()), nullptr);
        // Float's race bit is masked out here and checked two lines below, so the table holds the
        // builder's bits alone. Momiji shows it: the status reads 0x8006, and without the 0x4 bit
        // that leaves the 0x8002 of the table.
        EXPECT_EQ(actor.status.raceBits & ~RaceBit(RaceFloat), c.races);
        EXPECT_EQ(actor.conditions.IsActive(Float), c.floats);
        EXPECT_EQ((actor.status.raceBits & RaceBit(RaceFloat)) != 0, c.floats) << "Float carries its race bit";
        EXPECT_EQ(actor.CanStandOn(TerrainFloor), c.onFloor);
        EXPECT_EQ(actor.CanStandOn(TerrainWater), c.onWater);
        // Holds for kinds that cannot enter water too: standing on a terrain and cutting
        // diagonally past it are separate permissions.
        EXPECT_TRUE(actor.CanCutPast(TerrainWater)) << "water's diagonal bit stays";
        // Rows 0 to 7 are the standing pose, one row for each facing.
        for (std::int32_t row = 0; row < 8; ++row)
            EXPECT_EQ(actor.motions[static_cast<std::size_t>(row)].framesPerSecond, c.standingFps) << row;
        ASSERT_EQ(actor.GetBehaviour()->attacks.size(), 1u);
        EXPECT_EQ(typeid(*actor.GetBehaviour()->attacks[0]), typeid(CStrikeAttack));
        Remove(actor);
    }
}

TEST_F(PlainCharacters, AFloatersWaterClosesWhenItsFloatEndsOnANewFloor)
{
    CActor& momiji = Kind(static_cast<std::int32_t>(eActorType::Momiji));
    EXPECT_EQ(momiji.status.raceBits, 0x8006u);
    // The missing permanent flag is what lets the floor change below end this Float; Iku's, which
    // carries the flag, is the contrasting case.
    EXPECT_FALSE(momiji.conditions.slots[Float].flags & kConditionPermanent);
    momiji.conditions.NotifyFloorChange();
    EXPECT_FALSE(momiji.conditions.IsActive(Float));
    // Ending the condition must also take back its race bit, 0x8006 less 0x4, and the right to
    // stand on water that came with it.
    EXPECT_EQ(momiji.status.raceBits, 0x8002u);
    EXPECT_FALSE(momiji.CanStandOn(TerrainWater));

    CActor& lily = Kind(static_cast<std::int32_t>(eActorType::LilyWhite));
    EXPECT_TRUE(lily.conditions.IsActive(Float));
    EXPECT_FALSE(lily.conditions.slots[Float].flags & kConditionPermanent) << "her Float has its own length";
}

TEST_F(PlainCharacters, KisumeShowsOwnSlowerRowsOnlyAtRank06)
{
    // Ranks count from zero, so 4 is the last rank with the default rows and 5 is the one that
    // gets her own.
    CActor& plain = Kind(static_cast<std::int32_t>(eActorType::Kisume), 4);
    EXPECT_EQ(plain.status.raceBits, 0x80u);
    EXPECT_EQ(plain.motions[3].framesPerSecond, 30);
    EXPECT_EQ(plain.motions[3].frameCount, 14) << "the default rows";
    Remove(plain);

    CActor& rank06 = Kind(static_cast<std::int32_t>(eActorType::Kisume), 5);
    for (std::int32_t facing = 0; facing < 8; ++facing) {
        const MotionRow& row = rank06.motions[static_cast<std::size_t>(facing)];
        EXPECT_EQ(row.framesPerSecond, 15);
        EXPECT_EQ(row.loops, -1);
        ASSERT_EQ(row.frameCount, 8);
        for (std::int32_t n = 0; n < 8; ++n) {
            // Pictures run on through all facings, 8 to a facing, and a texture holds 36 of them.
            // Facing 4, frame 3 is picture 35, cell 35 of texture 0; frame 4 is picture 36, cell 0
            // of texture 1. A facing can therefore cross from one texture to the next in the
            // middle of its row.
            const std::int32_t picture = 8 * facing + n;
            EXPECT_EQ(row.cells[static_cast<std::size_t>(n)], picture % 36);
            EXPECT_EQ(row.textures[static_cast<std::size_t>(n)], picture / 36);
        }
    }
}

TEST_F(PlainCharacters, AChangeOfKindDropsTheOldBuildersRows)
{
    CActor& actor = Kind(static_cast<std::int32_t>(eActorType::Patchouli));
    ASSERT_EQ(actor.motions[0].framesPerSecond, 17);
    // Rin's builder has to start from fresh rows and race bits. If Patchouli's were kept, row 0
    // would still run at 17 and the bits of 0x2020 would show beside 0x2.
    actor.SetActorType(static_cast<std::int32_t>(eActorType::Rin), false, false);
    EXPECT_EQ(actor.motions[0].framesPerSecond, 20);
    EXPECT_EQ(actor.status.raceBits, 0x2u);
}

TEST_F(PlainCharacters, TheFactoryMakesEachKindsOwnBehaviour)
{
    struct Case {
        std::int32_t kind;
        // A reference is enough, since type_info objects live until the program ends.
        const std::type_info& type;
    };
    const Case cases[] = {
        {0, typeid(PlainCharacter)},  {19, typeid(PlainCharacter)}, {30, typeid(PlainCharacter)},
        {50, typeid(PlainCharacter)}, {58, typeid(PlainCharacter)}, {83, typeid(PlainCharacter)},
        {20, typeid(Kisume)},         {10, typeid(Guard)},          {48, typeid(Rinnosuke)},
        {51, typeid(Sanae)},          {89, typeid(Sanae)},          {255, typeid(Sanae)},
    };
    CActor& actor = Kind(0);
    for (const Case& c : cases) {
        // Only the type byte is changed, and the factory is asked directly, so the actor keeps the
        // behaviour it was built with. Each result belongs to the unique_ptr and is freed at the
        // end of its pass. The byte is unsigned, so 255 survives the cast.
        actor.status.type = static_cast<std::uint8_t>(c.kind);
        const std::unique_ptr<IActorImpl> behaviour = CreateActorImpl(actor);
        EXPECT_EQ(typeid(*behaviour), c.type) << c.kind;
    }
}

TEST_F(PlainCharacters, EveryKindBuildsAtEveryRankAndCategory)
{
    for (std::int32_t kind = 0; kind < 89; ++kind)
        for (std::int32_t rank = 0; rank <= kBossRank; ++rank)
            for (std::int32_t category : {kActorEnemy, kActorFriend, kActorNonPlayer}) {
                CActor& actor = Kind(kind, rank, category);
                ASSERT_NE(actor.GetBehaviour(), nullptr) << kind;
                EXPECT_FALSE(actor.GetBehaviour()->attacks.empty()) << kind << " at rank " << rank;
                // Nothing is expected of the choice itself; the call only has to complete for this
                // kind, rank and category.
                actor.GetBehaviour()->ChooseAttack(0, true);
                // The actor leaves its cell before it is retired, so the map does not keep a
                // retired actor on (2, 2) when the next one is put there.
                Remove(actor);
                manager.Retire(&actor);
            }
}

TEST_F(PlainCharacters, ADeathTheTerrainCausedNamesNoCauseAndTheDeathPhaseDecides)
{
    CActor& drowned = Kind(static_cast<std::int32_t>(eActorType::Rin));
    CharacterKit::QueueTerrainDeath(drowned);
    ASSERT_EQ(turns.deaths.size(), 1u);
    const DeadInfo& death = turns.deaths[0];
    EXPECT_EQ(death.victim, &drowned);
    // No killer and a cause id of -1 mean that nobody is named, yet the death still gives
    // experience. With certain at 0 the record does not settle the matter, and the victim can
    // still be spared when the death is confirmed.
    EXPECT_EQ(death.killer, nullptr);
    EXPECT_EQ(death.time, 0.0f);
    EXPECT_EQ(death.causeKind, 13);
    EXPECT_EQ(death.causeId, -1);
    EXPECT_EQ(death.givesExperience, 1);
    EXPECT_EQ(death.certain, 0);
}

} // namespace
