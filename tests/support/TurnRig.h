#pragma once
// A floor played turn by turn: real actors (a small status script, scripted controllers) on
// a floor map, the run's action queue and turn manager, the action makers of the turn's
// consequences, recording doubles for the message log, the items and the dungeon run, all
// driven through the frame pump at 1/64 s frames. The floor comes from an ASCII picture
//
//   @ leader   p partner   e enemy   (the leader must come first in reading order)
//
// with the recording map host's letters for items and landforms (i, s, L, ...), or from a
// floor generator. TurnFloor is the same rig as a test fixture.

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "game/actions/ActionMakers.h"
#include "game/actions/CActionManager.h"
#include "game/actions/CCellMoveAction.h"
#include "game/turns/InstallTurnActionMakers.h"
#include "game/attacks/AttackActionSlots.h"
#include "game/actors/ActorKindHandler.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/TurnManager.h"
#include "support/AsciiFloor.h"
#include "support/FakeActorItemHost.h"
#include "support/FloorInvariants.h"
#include "support/FramePump.h"
#include "support/RecordReader.h"
#include "support/RecordingMapHost.h"
#include "support/RecordingMessageWindow.h"
#include "support/RecordingTurnRunHost.h"
#include "support/ScriptedController.h"
#include "support/SynchronousWorkerPool.h"
#include "support/TestDataArchive.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapTypes.h"
#include "engine/random/IKavraRandomGenerator.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class TurnRig {
public:
    static constexpr float kDt = 1.0f / 64.0f;
    static constexpr const char* kStatusScript = R"(
Status = {
  player = { "Hero", 7, 1.0 },
  friend = { "Pal", 7, 1.0, {20, 200, 0}, {8}, {5, 50, 0}, {1, 10, 0}, {0, 0, 0} },
  enemy = { { "Imp", 7, 1.0, {10, 109, 0}, {3}, {4, 103, 0}, {0, 98, 0}, {5, 500, 0} } },
}
)";
    /// The status of every other character kind: the same numbers in every role and rank, so
    /// any kind can stand on the rig's floor as an enemy of any rank, a partner or an NPC.
    static constexpr const char* kKindStatusScript = R"(
local row = { "Imp", 7, 1.0, {10, 109, 0}, {3}, {4, 103, 0}, {0, 98, 0}, {5, 500, 0} }
Status = {
  player = { "Hero", 7, 1.0 },
  friend = { "Pal", 7, 1.0, {20, 200, 0}, {8}, {5, 50, 0}, {1, 10, 0}, {0, 0, 0} },
  npc = row,
  enemy = { row, row, row, row, row, row },
  boss = row,
}
)";
    static constexpr std::size_t kStatusKinds = 89;

    /// With realOthers, only the leader and the partners get scripted controllers; every
    /// other actor runs on its category's own.
    explicit TurnRig(bool realOthers = false)
    {
        ScriptedController::Install(realOthers);
        archive_ = std::make_unique<TestDataArchive>(std::vector<TestDataArchive::Entry>{
            {"actor.spk", TestDataArchive::ScriptPack(StatusScripts())},
        });
        host.Objects = &objects;
        objects.LoadResources(0, &map);
        ActorRunContext& run = objects.ActorKind().run;
        run.random = &game.GetRandom();
        run.items = &items;
        run.turns = &turns;
        run.actions = &makers;
        run.messages = &log;
        run.dungeon = &dungeon;
        run.actionQueue = &actions; // where an actor's own step or warp goes, as on a real floor
        run.FloorEffectFlags = &host.Progress().CurrentFloor.FloorFlags; // the floor's own word, as the run wires it
        InstallTurnActionMakers(makers, actions);
        InstallAttackActionSlots(makers, actions);
        auto actor = [this](std::int32_t category) {
            return [this, category](CDungeonMap&, GridPoint) -> IGameObj* { return &Make(category); };
        };
        host.InstallMakers(floor);
        floor.SetMaker('@', actor(kActorPlayer));
        floor.SetMaker('p', actor(kActorFriend));
        floor.SetMaker('e', actor(kActorEnemy));
        game.SetFrameSeconds(kDt);
        game.SetWatchdog(3000);
        game.Frame().AddPart("turns", [this](float dt) { Frame(dt); });
    }
    ~TurnRig()
    {
        actions.ClearAll();
        objects.ClearAll(false);
        ScriptedController::Uninstall();
    }

    TurnRig(const TurnRig&) = delete;
    TurnRig& operator=(const TurnRig&) = delete;

    /// One frame of floor play as the dungeon runs it: the turn loop (or the queue alone), the
    /// objects, the concurrent actions.
    void Frame(float dt)
    {
        if (playTurns) {
            const std::int32_t result = turns.Update(dt);
            if (result >= 0)
                endings.push_back(result);
        } else {
            queueIdle = actions.Update(dt);
        }
        ++frames;
        objects.UpdateAll(dt);
        actions.UpdateConcurrent(dt);
    }

    /// A new actor of the category at level 1, not on the map.
    CActor& Make(std::int32_t category)
    {
        CActor* made = objects.CreateActor(1, 0, category, kDefaultKind, 0, false);
        return *made;
    }
    /// The default kind's status, then every other kind's.
    static std::vector<std::string> StatusScripts()
    {
        std::vector<std::string> scripts(kStatusKinds, kKindStatusScript);
        scripts[kDefaultKind] = kStatusScript;
        return scripts;
    }
    /// A new actor of the kind, rank and category on a cell (not joined to the party).
    CActor& Place(std::int32_t kind, std::int32_t category, GridPoint at, std::int32_t rank = 0)
    {
        CActor* made = objects.CreateActor(1, rank, category, kind, 0, false);
        map.PutObject(at.x, at.y, made);
        return *made;
    }
    /// The kind of the rig's actors (Akyu: the plain strike, a status of its own).
    static constexpr std::int32_t kDefaultKind = 0;
    /// Builds the floor from the pictures and begins it; false when a picture is refused.
    bool BuildFloor(const std::vector<std::string>& picture, const std::vector<std::string>& objectsPicture = {})
    {
        if (!floor.Build(picture, {}, objectsPicture))
            return false;
        turns.Initialize(false, 0);
        return true;
    }
    CActor& Actor(char letter, std::size_t index = 0) { return *static_cast<CActor*>(floor.Objects(letter).at(index)); }
    static ScriptedController& Control(CActor& actor) { return ScriptedController::Of(actor); }

    /// The actor posts one step in a direction (eDirectionType).
    void Step(CActor& actor, std::int32_t direction)
    {
        const GridPoint to{actor.cell.x + kDirectionOffsets[static_cast<std::size_t>(direction)].x,
                           actor.cell.y + kDirectionOffsets[static_cast<std::size_t>(direction)].y};
        actions.PushAction(new CCellMoveAction(&actor, to));
    }
    /// Plays the action queue alone (no turns) until it is idle; the frames it took, -1 on the
    /// watchdog.
    std::int64_t PlayQueue()
    {
        playTurns = false;
        const std::int64_t before = frames;
        queueIdle = false;
        return game.RunUntil([this] { return queueIdle; }) ? frames - before : -1;
    }
    /// Generates a width x height floor with one generator (eGenerateType), puts the leader,
    /// the partners and the enemies on random room cells and begins it; false when the
    /// generator fails or a room cell is missing.
    bool GenerateFloor(std::int32_t width, std::int32_t height, std::int32_t generator, std::int32_t partners,
                       std::int32_t enemies)
    {
        description.Floor.Width = width;
        description.Floor.Height = height;
        description.Floor.WallType = static_cast<std::uint8_t>(eCellType::Wall);
        description.Floor.Generators = {{static_cast<std::int16_t>(generator), 1}};
        description.Floor.Layers = {LayerDesc{}};
        map.BuildGeneratorTable(&description);
        map.SetSize(width, height);
        map.CreateCellGrid();
        if (!map.GenerateFloor() || !PlaceAtRandom(kActorPlayer))
            return false;
        for (std::int32_t i = 0; i < partners; ++i)
            if (!PlaceAtRandom(kActorFriend))
                return false;
        for (std::int32_t i = 0; i < enemies; ++i)
            if (!PlaceAtRandom(kActorEnemy))
                return false;
        turns.Initialize(false, 0);
        return true;
    }
    /// A new actor of the category on a random room cell (the leader and partners join the
    /// party); null, with the actor retired, when no cell is free.
    CActor* PlaceAtRandom(std::int32_t category)
    {
        CActor& actor = Make(category);
        GridPoint at;
        if (!map.FindRandomRoomPosition(at, &actor, 0)) {
            objects.Retire(&actor);
            return nullptr;
        }
        map.PutObject(at.x, at.y, &actor);
        if (category == kActorPlayer)
            map.Leader = &actor;
        if (category == kActorFriend && map.PartnerCount < static_cast<std::int32_t>(CDungeonMap::kMaxPartners))
            map.Partners[static_cast<std::size_t>(map.PartnerCount++)] = &actor;
        return &actor;
    }
    /// The actor posts a step in a random direction when it may enter that cell.
    void WanderStep(CActor& actor)
    {
        const std::int32_t direction = game.GetRandom().NextIntRange(0, 7);
        const GridPoint offset = kDirectionOffsets[static_cast<std::size_t>(direction)];
        const CCell* to = map.GetCell(actor.cell.x + offset.x, actor.cell.y + offset.y);
        if (to && map.CanEnterCell(to, &actor, false))
            Step(actor, direction);
    }
    /// Every actor on a scripted controller wanders a step a turn, healed back to full below
    /// half its HP so that long runs never end by a death.
    void WanderKeptAlive()
    {
        auto keepAlive = [](CActor& actor) {
            if (actor.status.hp < actor.status.GetMaxHp() / 2)
                actor.SetHp(actor.status.GetMaxHp());
        };
        for (IGameObj* object = objects.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
            ScriptedController* control = ScriptedController::Find(*static_cast<CActor*>(object));
            if (!control)
                continue;
            control->input = [this, keepAlive](CActor& self) {
                keepAlive(self);
                WanderStep(self);
                return true;
            };
            control->decide = [keepAlive](CActor& self) {
                keepAlive(self);
                return 0;
            };
            control->move = [this](CActor& self) { WanderStep(self); };
        }
    }
    /// What breaks the floor's invariants, one line each (empty when none): see
    /// CheckFloorInvariants.
    std::string CheckInvariants() const { return CheckFloorInvariants(objects, map); }

    /// Runs frames until the turn number reaches `turn` (or the floor ends); false on the watchdog.
    bool RunToTurn(std::int32_t turn)
    {
        return game.RunUntil([&] { return turns.GetTurnNumber() >= turn || !endings.empty(); });
    }
    /// Writes the floor's objects, clears them and reads them back; the bytes written, and
    /// whether the read went through.
    std::vector<std::uint8_t> SaveAndReload(bool& read)
    {
        Serializer out;
        objects.Save(out);
        objects.ClearAll(false);
        Deserializer in = test::RecordReader(out.Bytes);
        objects.Load(in);
        read = !in.Failed();
        return out.Bytes;
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const auto& line : log.lines)
            lines.push_back(line.text);
        return lines;
    }

    Kavra::Testing::SynchronousWorkerPool pool;
    Kavra::Testing::FramePump game;
    RecordingMapHost host;
    DungeonDescription description;
    CDungeonMap map{host, game.GetRandom()};
    AsciiFloor floor{map};
    std::uint32_t counter = 0;
    CGameObjManager objects{counter};
    FakeActorItemHost items;
    ActionMakers makers;
    RecordingMessageWindow log;
    RecordingTurnRunHost dungeon;
    CActionManager actions{&map};
    TurnManager turns{actions, objects, dungeon, game.GetVirtualKey()};
    std::vector<std::int32_t> endings;
    std::int64_t frames = 0;
    /// The frames run the turn loop; off, they play the action queue alone.
    bool playTurns = true;
    bool queueIdle = true;

private:
    std::unique_ptr<TestDataArchive> archive_;
};
