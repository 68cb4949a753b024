// The kinds that restyle the strike, written to a save and read back.

#include "game/attacks/AttackFloor.h"

#include "app/Serializer.h"
#include "app/eActorType.h"
#include "game/actors/IActorImpl.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using KindRecordsTest = AttackFloor;

// Saves each kind once, reloads it and saves it again. Comparing the two byte streams reaches
// fields that the checks on behaviour, state and attack count don't look at: a value written but
// not restored would change the second save.
TEST_F(KindRecordsTest, EachKindComesBackWithItsBehaviourStableStateAndIdenticalBytes)
{
    // The expected state and attack count are written out by hand for each kind, so a mistake
    // shared by saving and loading still shows.
    struct Case {
        eActorType kind;
        std::uint16_t stableState;
        std::size_t attacks;
    };
    const Case cases[] = {
        {eActorType::Ichirin, kStableNone, 1}, {eActorType::Iku, kStableParry, 4},
        {eActorType::Meiling, kStableMissileGuard, 2}, {eActorType::Mokou, kStableNone, 2},
        {eActorType::Remilia, kStableNone, 2}, {eActorType::Youmu, kStableNone, 1},
        {eActorType::Flandre, kStableNone, 3}, {eActorType::Futo, kStableNone, 2},
        {eActorType::Kyouko, kStableNone, 2}, {eActorType::Kaguya, kStableNone, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ClearActors();
        CActor& actor = PlaceKind(static_cast<std::int32_t>(c.kind), kActorEnemy, {2, 2}, 3);
        // The type_info object lives as long as the program, so this reference stays usable
        // whatever the reload does to the actor it was taken from.
        const std::type_info& behaviour = typeid(*actor.GetBehaviour());
        const std::vector<std::uint8_t> first = SaveAndReload();
        const auto* loaded = static_cast<CActor*>(manager.First(kGameObjActor));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(typeid(*loaded->GetBehaviour()), behaviour);
        EXPECT_EQ(loaded->status.extra, c.stableState);
        EXPECT_EQ(loaded->GetBehaviour()->attacks.size(), c.attacks);
        Serializer second;
        manager.Save(second);
        EXPECT_EQ(second.Bytes, first);
    }
}

} // namespace
