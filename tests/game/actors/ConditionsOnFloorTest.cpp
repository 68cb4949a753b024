// Conditions whose work reaches the floor around their owner.
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/DamageRequest.h"
#include "support/ScriptedRandom.h"
#include "support/TurnFloor.h"

#include <gtest/gtest.h>

namespace {

class ConditionsOnFloorTest : public TurnFloor {
protected:
    std::int32_t EnemiesOnMap()
    {
        std::int32_t count = 0;
        // The comparison adds 1 or 0. Actors flagged as off the map are left out, so only enemies
        // standing on the floor count.
        for (IGameObj* obj = objects.First(kGameObjActor); obj; obj = CGameObjManager::Next(obj))
            count += static_cast<CActor*>(obj)->status.category == kActorEnemy && !obj->HasFlags(kGameObjOffMap);
        return count;
    }
};

TEST_F(ConditionsOnFloorTest, AnArmouredHitCallsACloudHelperOnOneRollInFive)
{
    Build({
        "HHHHHHH",
        "H.....H",
        "H..@..H",
        "H.....H",
        "HHHHHHH",
    });
    description.Floor.MaxEnemyCount = 5;
    map.SetDescription(&description);
    host.RealActors = true;
    items.EnemyItems = false; // a summoned helper draws nothing for its pockets
    ScriptedRandom rolls;
    objects.ActorKind().run.random = &rolls;
    CActor& leader = Actor('@');
    leader.conditions.SetCondition(Armor, -1);

    struct Case {
        std::int32_t roll;
        std::int32_t enemies;
    };
    // The enemy counts are running totals: a roll of 21 calls nobody, 20 brings the first helper
    // and 1 the second, so 20 of the 100 rolls succeed. Three hits of 5 cost 15 points, well
    // within the party's 50, and the armour lasts through all the cases.
    for (const Case& c : {Case{21, 0}, Case{20, 1}, Case{1, 2}}) {
        rolls.QueueRange(1, 100, c.roll);
        DamageRequest hit;
        hit.lost = 5;
        leader.conditions.NotifyHit(hit);
        EXPECT_EQ(hit.lost, 0);
        EXPECT_EQ(EnemiesOnMap(), c.enemies) << "roll " << c.roll;
    }
    rolls.ExpectAllDrawn();
    // The scripted rolls are local to this test, so the shared pointer goes back to the game's
    // generator before they are destroyed.
    objects.ActorKind().run.random = &game.GetRandom();
}

} // namespace
