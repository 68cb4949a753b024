#pragma once
// The trap tests' floor: a real map of ASCII rooms with real actors and floor items, the
// registry's items, a recording log and a scripted generator; traps are laid under the
// player and sprung through their own Trigger, their command lists played frame by frame.

#include "ItemTestTables.h"

#include "app/GameProgressData.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actions/ActionMakers.h"
#include "game/actions/CActionManager.h"
#include "game/actors/ActorStatus.h"
#include "game/actors/ConditionController.h"
#include "game/actors/DeadInfo.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/objects/CEffect.h"
#include "items/CItem.h"
#include "items/CTrapImpl.h"
#include "items/ItemKindHandler.h"
#include "items/ItemKindTexts.h"
#include "items/kinds/CTagImpl.h"
#include "support/AsciiFloor.h"
#include "support/RecordingMapHost.h"
#include "support/RecordingTurnHooks.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>


constexpr float kFrame = 1.0f / 60;
constexpr std::int16_t kAntibody = 35, kHeavy = 52;
const char* const kNothing = "しかし、なにも起きなかった。";

// Tags keep one use per roll; three kinds are enough for the burns.
const char* const kTagLua = R"(
Desc = {}
for k = 1, 22 do Desc[k] = { 1, 0, {}, {{100, 25}}, 1 } end
)";

class TrapTest : public ItemActorTest {
protected:
    struct Line {
        std::string text;
        float time;
    };

    void SetUp() override
    {
        ItemActorTest::SetUp();
        LoadEquipmentTables();
        ASSERT_TRUE(RunDescChunk(kTagChunk, kTagLua));
        run.turns = &hooks;
        run.actions = &makers;
        run.actionQueue = &actions;
        manager.SetMap(&map);
        mapHost.Objects = &manager;
        actions.SetMap(&map);
        manager.SetKindHandler(kGameObjItem, &itemKind);
        CItem::SetActionManager(&actions);
        makers.warp.Set([this](IGameObj* who, GridPoint to) {
            warped.push_back({who, to});
            return true;
        });
        makers.trapBlowOut.Set([this](IGameObj* who, std::int32_t direction, std::int32_t hitKind, std::int32_t cause) {
            blown.push_back({direction, hitKind, cause});
            return who != nullptr;
        });
    }
    void TearDown() override
    {
        actions.ClearAll();
        CItem::SetActionManager(nullptr);
        progress().CurrentFloor.FloorFlags = 0;
        manager.SetMap(nullptr);
        manager.ClearAll(false);
        manager.SetKindHandler(kGameObjItem, nullptr);
        ItemActorTest::TearDown();
    }

    GameProgressData& progress() { return *pump.GetProgressData(); }

    CActor* MakeActor(std::int32_t category)
    {
        CActor* made = manager.CreateActor(5, 0, category, 0, 0, false);
        made->run = &run;
        made->status.maxHpBase = 200;
        made->status.hp = 200;
        return made;
    }
    /// @ the player, p a partner, e enemies, b an ExtraBoss enemy, i an item, s stairs, w a warp
    /// trap; all real objects, so that deferred calls find them by id.
    void Build(const std::vector<std::string>& picture) { BuildWith(picture, {}); }
    void BuildWith(const std::vector<std::string>& picture, const std::vector<std::string>& objects)
    {
        floor.SetMaker('@', [this](CDungeonMap&, GridPoint) -> IGameObj* { return player = MakeActor(kActorPlayer); });
        floor.SetMaker('p', [this](CDungeonMap&, GridPoint) -> IGameObj* { return MakeActor(kActorFriend); });
        floor.SetMaker('e', [this](CDungeonMap&, GridPoint) -> IGameObj* { return MakeActor(kActorEnemy); });
        floor.SetMaker('b', [this](CDungeonMap&, GridPoint) -> IGameObj* {
            CActor* boss = MakeActor(kActorEnemy);
            boss->status.raceBits |= 1u << kRaceExtraBoss;
            return boss;
        });
        floor.SetMaker('w', [this](CDungeonMap&, GridPoint) -> IGameObj* { return FloorObjectOf(Trap, CTrapImpl::Warp); });
        floor.SetMaker('i', [this](CDungeonMap&, GridPoint) -> IGameObj* { return FloorObjectOf(Drug, 0); });
        floor.SetMaker('s', [this](CDungeonMap&, GridPoint) -> IGameObj* { return FloorObjectOf(Stair, 0); });
        ASSERT_TRUE(floor.Build(picture, {}, objects));
        map.Leader = player;
    }
    /// A floor object holding a new item, listed with the objects.
    CItem* FloorObjectOf(std::int32_t category, std::int32_t kind)
    {
        auto* lying = new CItem(counter);
        EXPECT_TRUE(manager.Adopt(lying));
        lying->SetItem(registry->CreateItem(category, kind));
        lying->InitSprite(&map);
        return lying;
    }
    /// A trap of the kind lying under the actor.
    CTrapImpl* LayTrap(std::int16_t kind, CActor& under)
    {
        CItem* lying = FloorObjectOf(Trap, kind);
        map.PutObject(under.cell.x, under.cell.y, lying);
        return static_cast<CTrapImpl*>(lying->GetItem());
    }
    /// The effect of the id made last on the floor, or null.
    CEffect* LastEffect(std::int32_t id)
    {
        CEffect* found = nullptr;
        for (IGameObj* object = manager.First(kGameObjEffect); object; object = CGameObjManager::Next(object))
            if (auto* effect = dynamic_cast<CEffect*>(object); effect && effect->GetEffectId() == id)
                found = effect;
        return found;
    }
    /// The player no longer sees anything (dark floor, nobody leading).
    void Darken()
    {
        map.SetDark(true);
        map.Leader = nullptr;
    }
    IItemImpl* Worn(std::int32_t category, std::vector<std::int16_t> abilities)
    {
        IItemImpl* item = Make(category, 0, std::move(abilities));
        EXPECT_EQ(InventoryOf(*player).Add(item), item);
        if (category == Shield)
            player->EquipShield(item);
        else
            player->EquipAmulet(item);
        return item;
    }

    /// Plays the list frame by frame; each line with the time it was logged. `watch` runs after
    /// every frame with the time reached.
    std::vector<Line> PlayTimed(CCommandController& commands, const std::function<void(float)>& watch = {})
    {
        std::vector<Line> lines;
        float time = 0;
        for (int frame = 0; frame < 600 && !commands.IsFinished(); ++frame) {
            commands.Update(kFrame);
            time += kFrame;
            for (std::size_t n = lines.size(); n < log.lines.size(); ++n)
                lines.push_back({log.lines[n].text, time});
            if (watch)
                watch(time);
        }
        log.lines.clear();
        return lines;
    }
    std::vector<Line> Spring(CTrapImpl* trap, const std::function<void(float)>& watch = {})
    {
        CCommandController commands;
        EXPECT_TRUE(trap->Trigger(&commands, player));
        return PlayTimed(commands, watch);
    }
    /// Runs the queued and concurrent actions to their ends.
    void RunActions()
    {
        for (int frame = 0; frame < 600 && (actions.QueuedCount() > 0 || actions.ConcurrentCount() > 0); ++frame) {
            actions.Update(kFrame);
            actions.UpdateConcurrent(kFrame);
        }
    }
    static std::vector<std::string> Texts(const std::vector<Line>& lines)
    {
        std::vector<std::string> texts;
        for (const Line& line : lines)
            texts.push_back(line.text);
        return texts;
    }
    std::string Caught(const CTrapImpl* trap) const
    {
        return FormatLine("%sは%sに、かかった！！", player->GetName(), trap->GetDisplayName());
    }

    ItemKindHandler itemKind;
    RecordingTurnHooks hooks;
    ActionMakers makers;
    CActionManager actions;
    RecordingMapHost mapHost;
    CDungeonMap map{mapHost, random};
    AsciiFloor floor{map};
    CActor* player = nullptr;
    std::vector<std::pair<IGameObj*, GridPoint>> warped;
    std::vector<std::array<std::int32_t, 3>> blown;
};

const std::vector<std::string> kRoom = {
    "HHHHH",
    "H...H",
    "H.@.H",
    "H...H",
    "HHHHH",
};

