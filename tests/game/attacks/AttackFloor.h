#pragma once
// A lit floor of one room and a corridor with actors on a scripted generator, for the
// combat tests.

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actions/ActionMakers.h"
#include "game/attacks/CAttackAction.h"
#include "game/actors/ActorKindHandler.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "support/AsciiFloor.h"
#include "support/FakeActorItemHost.h"
#include "support/FixedMapCamera.h"
#include "support/RecordReader.h"
#include "support/RecordingMessageWindow.h"
#include "support/RecordingMapHost.h"
#include "support/RecordingTurnHooks.h"
#include "engine/random/KaXorshiftRandomGenerator.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <map>

class AttackFloor : public ::testing::Test {
protected:
    /// The kind the fixture's actors take: one past the character kinds, which plays the
    /// default behaviour (the leader's list) with no status or voice of its own.
    static constexpr std::int32_t kSanaeKind = 89;

    void SetUp() override
    {
        host.InstallMakers(floor);
        ASSERT_TRUE(floor.Build(Picture()));
        map.SetDescription(&description);
        manager.SetMap(&map);
        ActorRunContext& run = Run();
        run.random = &random;
        run.items = &items;
        run.actions = &actions;
        run.turns = &turns;
        run.purse = &purse;
        run.messages = &log;
        map.SetCameraView(&camera);
    }

    /// The floor's terrain; a test fixture may draw its own.
    virtual std::vector<std::string> Picture() const
    {
        return {
            "HHHHHHHHHHH",
            "H.....HHHHH",
            "H.....+...H",
            "H.....HHHHH",
            "HHHHHHHHHHH",
        };
    }

    /// Plays an attack action's list to its end, the floor's objects (their motions) running
    /// beside it.
    void PlayOut(CAttackAction& action)
    {
        action.Begin();
        for (int frame = 0; frame < 240 && !action.Commands().IsFinished(); ++frame) {
            action.Update(1.0f / 60);
            manager.UpdateAll(1.0f / 60);
        }
    }

    /// Writes the floor's objects, clears the manager and reads them back (the actors remade on
    /// the set-up generator); the bytes written. A read that fails fails the test.
    std::vector<std::uint8_t> SaveAndReload()
    {
        Serializer first;
        manager.Save(first);
        manager.ClearAll(false);
        host.Others.clear(); // the actors are read back as new ones
        Deserializer in = test::RecordReader(first.Bytes);
        Run().random = &setupRandom;
        manager.Load(in);
        Run().random = &random;
        for (IGameObj* object = manager.First(kGameObjActor); object; object = CGameObjManager::Next(object))
            host.Others.push_back(object);
        EXPECT_FALSE(in.Failed());
        return first.Bytes;
    }

    /// Takes every actor off the floor and destroys it, so a case can start on an empty floor.
    void ClearActors()
    {
        for (IGameObj* object = manager.First(kGameObjActor); object; object = CGameObjManager::Next(object))
            map.RemoveObject(object);
        manager.ClearAll(false);
        host.Others.clear();
    }

    /// Moves the camera far from the floor: nothing is shown.
    void LookAway() { camera.rect = {100000, 100000, 101300, 100500}; }

    /// The texts of the log, in order.
    std::vector<std::string> LogTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& line : log.lines)
            texts.push_back(line.text);
        return texts;
    }
    void TearDown() override { manager.ClearAll(false); }

    ActorRunContext& Run() { return manager.ActorKind().run; }

    /// A new actor of the category on a cell, with attack, defence and strength.
    CActor& Place(std::int32_t category, GridPoint at, std::int32_t attack = 20, std::int32_t defence = 0)
    {
        return PlaceKind(kSanaeKind, category, at, 0, attack, defence);
    }
    /// The same for an actor of a character kind and rank, built by the kind's behaviour.
    CActor& PlaceKind(std::int32_t kind, std::int32_t category, GridPoint at, std::int32_t rank = 0,
                      std::int32_t attack = 20, std::int32_t defence = 0)
    {
        Run().random = &setupRandom; // making an actor draws; the tests script the combat draws only
        CActor* actor = manager.CreateActor(1, rank, category, kind, 0);
        Run().random = &random;
        actor->status.baseAttack = static_cast<std::uint16_t>(attack);
        actor->status.baseDefence = static_cast<std::uint16_t>(defence);
        actor->status.maxHpBase = 100;
        actor->SetHp(100);
        map.PutObject(at.x, at.y, actor);
        host.Others.push_back(actor);
        return *actor;
    }

    /// A new actor of a character kind, rank and category on a cell, its behaviour made by the
    /// factory and its status left as made.
    CActor& PlaceKind(std::int32_t type, GridPoint at, std::int32_t rank = 0, std::int32_t category = kActorEnemy)
    {
        Run().random = &setupRandom;
        CActor* actor = manager.CreateActor(1, rank, category, type, 0);
        Run().random = &random;
        map.PutObject(at.x, at.y, actor);
        host.Others.push_back(actor);
        return *actor;
    }
    /// The same with 100 HP, keeping the attack and defence its status gives.
    CActor& PlaceKind(std::int32_t type, std::int32_t rank, std::int32_t category, GridPoint at)
    {
        CActor& actor = PlaceKind(type, at, rank, category);
        actor.status.maxHpBase = 100;
        actor.SetHp(100);
        return actor;
    }

    /// An instant-death hit (the whole of its HP as the loss), received and applied by the
    /// actor; the result.
    DamageResult HitToKill(CActor& victim)
    {
        DamageRequest request;
        request.hitKind = 4;
        request.damageKind = 4;
        request.stat = 1;
        request.lost = victim.status.hp;
        request.target = &victim;
        DamageResult result;
        result.hit = 1;
        victim.ReceiveHit(result, request);
        victim.ApplyHitResult(result);
        return result;
    }

    /// Runs the attack as the queue does: prepared, and when the player sees it, played frame
    /// by frame to its end. Whether it was shown.
    bool PlayAttack(CActor& attacker, IGameObj* target, CAttackMethod& method)
    {
        CAttackAction action(&attacker, target, &method);
        if (!action.Prepare())
            return false;
        action.Begin();
        for (std::int32_t frame = 0; frame < 1200 && !action.Update(1.0f / 60); ++frame) {
        }
        action.End();
        return true;
    }

    /// An item of the category in the actor's inventory with the abilities.
    IItemImpl* Held(CActor& actor, std::int32_t category, std::map<std::int32_t, std::int32_t> abilities = {},
                    std::map<std::int32_t, std::int32_t> fixed = {})
    {
        return items.Held(actor, category, std::move(abilities), std::move(fixed));
    }

    /// The record ids of the effects on the floor, in the order they were made.
    std::vector<std::int32_t> EffectIds() const
    {
        std::vector<std::int32_t> ids;
        for (IGameObj* object = manager.First(kGameObjEffect); object; object = CGameObjManager::Next(object))
            ids.push_back(static_cast<CEffect*>(object)->GetEffectId());
        return ids;
    }

    /// A landed hit on the actor's stat HP, decided by its own hit reception; the result.
    static DamageResult LandHit(CActor& target, CActor* source, std::int32_t hitKind, std::int32_t damageKind,
                                std::int32_t lost)
    {
        DamageRequest request;
        request.source = source;
        request.target = &target;
        request.hitKind = hitKind;
        request.damageKind = damageKind;
        request.stat = 1;
        request.lost = lost;
        DamageResult result;
        result.hit = 1;
        target.ReceiveHit(result, request);
        return result;
    }

    /// Queues the draw that makes NextFloatRange(0.825, 1.125) start from Next() = value.
    void QueueRaw(std::initializer_list<std::uint32_t> values) { random.Queue(values); }

    RecordingMapHost host;
    ScriptedRandom random;
    Kavra::Random::KaXorshiftRandomGenerator setupRandom;
    CDungeonMap map{host, setupRandom};
    AsciiFloor floor{map};
    DungeonDescription description;
    std::uint32_t counter = 0;
    CGameObjManager manager{counter};
    FakeActorItemHost items;
    ActionMakers actions;
    RecordingTurnHooks turns;
    std::int32_t purse = 0;
    RecordingMessageWindow log;
    FixedMapCamera camera;
};
