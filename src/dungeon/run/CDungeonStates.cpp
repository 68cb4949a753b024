// The run's three states, the floor's beginning and music, the floor reset and the save.

#include "dungeon/run/CDungeon.h"

#include "adventure/AdventurePlayer.h"
#include "app/GameProgressData.h"
#include "app/GameSetting.h"
#include "app/IGameServices.h"
#include "app/KaSceneController.h"
#include "app/LuaHelpers.h"
#include "app/PartyCarryOver.h"
#include "app/RunRecord.h"
#include "app/SaveGame.h"
#include "app/ScriptLoad.h"
#include "app/ScriptManager.h"
#include "app/SoundManager.h"
#include "dungeon/CFloorAnnounce.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/DungeonGuide.h"
#include "dungeon/MonsterHouseRecord.h"
#include "dungeon/ResultScreen.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/CRoom.h"
#include "dungeon/map/MapTypes.h"
#include "dungeon/run/CDungeonCamera.h"
#include "dungeon/run/CDungeonEffect.h"
#include "dungeon/run/DungeonPopulationHost.h"
#include "dungeon/run/FloorCutIns.h"
#include "engine/media/ScreenFade.h"
#include "engine/thread/Delegator.h"
#include "engine/thread/WorkerThreadPool.h"
#include "game/actions/CActionManager.h"
#include "game/actions/PlayerDashing.h"
#include "game/actors/CActor.h"
#include "game/actors/ActorKindHandler.h"
#include "dungeon/run/DungeonScreen.h"
#include "game/objects/CGameObjManager.h"
#include "game/presentation/CPandaemonium.h"
#include "game/presentation/CutInManager.h"
#include "game/shop/CShop.h"
#include "game/turns/TurnManager.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "platform/DebugOutput.h"
#include "ui/DungeonMenuController.h"
#include "ui/DungeonMessageWindow.h"
#include "ui/HeadupDisplay.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string_view>

namespace {

constexpr float kFadeSeconds = 0.5f;
/// The placement flags of the item, money, power and spell drops.
constexpr std::uint32_t kItemDropFlags = 9;
constexpr std::int32_t kTrapDrops = 4;
constexpr std::int32_t kTitleScene = 1;
constexpr std::int32_t kDungeonScene = 2;
constexpr std::int32_t kShopBgm = 8;
constexpr std::int32_t kFloorNormal = 0;
constexpr std::int32_t kFloorBoss = 1;
constexpr std::uint32_t kFloorFlagAwakened = 0x01;
constexpr std::uint32_t kFloorEnemiesUnseen = 0x40;
constexpr std::uint32_t kFloorFlagPackCalled = 0x04;
/// The story flag that locks three of the cross menu's directions for the whole floor.
constexpr std::uint32_t kFloorFlagStoryLock = 0x80;
constexpr std::uint8_t kCrossMenuFloorLock = 0x70;
constexpr std::int32_t kCautionKind = 1;
constexpr std::int32_t kCautionTurns[2] = {800, 1000};
constexpr std::int32_t kGuideDashLine = 12;
constexpr std::int32_t kGuideWalkLine = 11;
constexpr const char* kSaveFailed = "セーブに失敗しました。";

std::int32_t DungeonStatesFlagIndex(const char* name)
{
    const auto names = GameProgressData::FlagNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (std::string_view(names[i]) == name)
            return static_cast<std::int32_t>(i);
    return -1;
}

void DungeonStatesSetFlag(GameProgressData& progress, const char* name, bool on)
{
    const std::int32_t flag = DungeonStatesFlagIndex(name);
    if (flag < 0 || flag >= static_cast<std::int32_t>(GameProgressData::kFlagBytes * 8))
        return;
    std::uint8_t& byte = progress.GameFlags[flag / 8];
    const auto bit = static_cast<std::uint8_t>(1u << (flag % 8));
    byte = on ? static_cast<std::uint8_t>(byte | bit) : static_cast<std::uint8_t>(byte & ~bit);
}

bool TestFlag(const GameProgressData& progress, const char* name)
{
    return progress.TestFlag(DungeonStatesFlagIndex(name));
}

} // namespace

bool CDungeon::FadeSettled() const
{
    const std::int16_t fade = services_->GetScreenFade().state;
    return fade == Kavra::ScreenFade::Idle || fade == Kavra::ScreenFade::Covered;
}

void CDungeon::FailFloorStart(const std::string& message)
{
    // The floor cannot be built: say why, then leave for the title without saving over the
    // last good save.
    services_->ShowMessage(message.c_str());
    services_->GetScreenFade().FadeOut(0, 0, 0, 0);
    floorStartFailed_ = true;
    if (auto* scenes = services_->GetSceneController())
        scenes->RequestScene(kTitleScene);
}

void CDungeon::FailResume()
{
    // The save cannot give its floor back (its map does not read, or the data no longer has
    // the floor): as for any unreadable save the player is told, the file is kept aside rather
    // than overwritten by a floor without its leader, and the title offers nothing to continue.
    ResetFloor(false);
    Progress().Clear();
    services_->ShowMessage(kSaveUnreadableText);
    services_->DiscardSaveFile();
    services_->GetScreenFade().FadeOut(0, 0, 0, 0);
    floorStartFailed_ = true;
    if (auto* scenes = services_->GetSceneController())
        scenes->RequestScene(kTitleScene);
}

bool CDungeon::FloorStartPastTime(const ScriptLoad& floorStart, std::string* failure) const
{
    std::string why;
    if (!floorStart.PastTime(why))
        return false;
    const std::string place = description_->FloorPlace();
    LuaReportError(place.c_str(), why.c_str());
    if (failure)
        *failure = place + ": " + why;
    return true;
}

bool CDungeon::BuildFloor()
{
    // A floor the memory left cannot hold is refused as a failing floor chunk is, and the
    // program goes on: what the floor's tiles took is given back, the run goes back to the
    // title and the last good save is kept.
    try {
        return LayFloor();
    } catch (const std::bad_alloc&) {
        map_->Layers.clear();
        const std::string message = description_->FloorPlace() + ": not enough memory to build the floor";
        platform::DebugOutput(message + "\n");
        FailFloorStart(message);
        return false;
    }
}

bool CDungeon::LayFloor()
{
    GameProgressData& progress = Progress();
    const bool resumed = (progress.Flags & GameProgressData::kFlagResumeFloor) != 0;
    // The floor's chunk, its characters' status scripts and its set-up share one time limit,
    // so that slow scripts that each keep their own bound cannot add up to a long start.
    const ScriptLoad floorStart;
    if (!description_->LoadFloor(progress.RunState.FloorIndex)) {
        if (resumed)
            FailResume();
        else
            FailFloorStart(description_->LastError());
        return false;
    }
    NewFloorThread();
    // The dungeon decides whether new items come hidden, on a continued floor as on a new one.
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->SetNewItemsHidden(description_->Dungeon.UnidentifiedItem);
    objects_->SetFloorType(description_->Floor.FloorType);
    objects_->ActorKind().run.floorType = description_->Floor.FloorType;
    // A floor whose enemies were made unseen keeps them so when it is continued.
    objects_->ActorKind().run.enemiesHidden = (progress.CurrentFloor.FloorFlags & kFloorEnemiesUnseen) != 0;
    if (resumed) {
        if (!map_->InitFloor(true) || !map_->Leader || FloorStartPastTime(floorStart, nullptr)) {
            FailResume();
            return false;
        }
        map_->SetUpSpecialRooms(true);
        if (CDungeonItemManager* registry = ItemRegistry())
            registry->PurgeDetached();
    } else {
        // What nothing holds is left from the floor (or the dungeon) before: a resumed floor
        // drops it on loading, so a new floor must not carry it into its saves either.
        if (CDungeonItemManager* registry = ItemRegistry())
            registry->PurgeDetached();
        map_->InitFloor(false);
        if (!map_->PlaceParty()) {
            services_->ShowMessage("このフロアにはリーダーの立てる場所がありません。");
            services_->GetScreenFade().FadeOut(0, 0, 0, 0);
            floorStartFailed_ = true;
            if (auto* scenes = services_->GetSceneController())
                scenes->RequestScene(kTitleScene);
            return false;
        }
        if (progress.RunState.FloorIndex == 0)
            map_->PrepareRunStart();
        map_->SetUpSpecialRooms(false);
        map_->PlaceNpcsAndEnemies();
        for (std::int32_t kind = 0; kind <= 3; ++kind)
            map_->PlaceDrops(kind, kItemDropFlags);
        map_->PlaceDrops(kTrapDrops, 0);
        map_->PlaceLandforms();
        // A floor whose set-up fails lacks what it lays, its stairs above all: it is refused as
        // a floor chunk that fails is.
        if (std::string failure; !CallFloorFunction("init", failure) || FloorStartPastTime(floorStart, &failure)) {
            FailFloorStart(failure);
            return false;
        }
        ChooseFloorBgm();
        if (TestFlag(progress, "back_to_title")) {
            services_->GetScreenFade().FadeOut(0, 0, 0, 0);
            SaveGame();
            PartyCarryOver::Instance().TitleMenuFlag = 1;
            if (auto* scenes = services_->GetSceneController())
                scenes->RequestScene(kTitleScene);
            return false;
        }
    }
    map_->UpdateDarknessForLeader();
    // Queued with the floor's other picture loads, which the next step waits for.
    if (cutIns_)
        cutIns_->KeepForFloor(FloorCutIns(*map_, description_->Floor));
    camera_->SetViewSize(1280, 720);
    camera_->SetFollow(1);
    camera_->SetFollowTarget(0);
    camera_->SetVerticalOffset(75);
    camera_->SnapTo(0, 0);
    CActor* leader = GetLeader();
    if (hud_)
        hud_->SetFloor(map_.get(), leader);
    if (menus_) {
        menus_->SetActor(leader);
        menus_->SetFloorLock((progress.CurrentFloor.FloorFlags & kFloorFlagStoryLock) ? kCrossMenuFloorLock : 0);
    }
    services_->ResetFrameTimer();
    services_->GetScreenFade().FadeIn(kFadeSeconds, 0, 0, 0);
    WorkerThreadPool::Post(NewRunnableMethod(this, &CDungeon::SaveGame));
    waitTimers_[0] = waitTimers_[1] = 0;
    return true;
}

std::int32_t CDungeon::StateFloorStart(float dt)
{
    if (step_ > 0) {
        waitTimers_[0] = std::fmod(waitTimers_[0] + dt, 1.0f);
        waitTimers_[1] = std::fmod(waitTimers_[1] + dt, 4.0f);
    }
    if (floorStartFailed_ || !FadeSettled())
        return -1;
    switch (step_) {
    case 0:
        if (!BuildFloor())
            return -1;
        // A run that ended where the program was closed on its result comes back only to be
        // settled: its floor stays covered.
        if (Progress().RunState.EndedRunFlags() != 0)
            services_->GetScreenFade().FadeOut(0, 0, 0, 0);
        step_ = 1;
        return -1;
    case 1:
        if (!WorkerThreadPool::IsIdle())
            return -1;
        if (const std::uint8_t ended = Progress().RunState.EndedRunFlags(); ended != 0) {
            flags_ = ended;
            return kLeave;
        }
        services_->GetScreenFade().FadeOut(kFadeSeconds, 0, 0, 0);
        step_ = 2;
        return -1;
    case 2: {
        prologuePlaying_ = true;
        const bool resumed = (Progress().Flags & GameProgressData::kFlagResumeFloor) != 0;
        if (!floorThread_ || !story_ || !story_->StartScript(nullptr, floorThread_, "prologue")) {
            prologuePlaying_ = false;
            BeginFloor(resumed);
            services_->GetScreenFade().FadeIn(kFadeSeconds, 0, 0, 0);
        }
        ready_ = true;
        step_ = 3;
        return -1;
    }
    default:
        return 1;
    }
}

void CDungeon::BeginFloor(bool resumed)
{
    GameProgressData& progress = Progress();
    FloorState& floor = progress.CurrentFloor;
    turns_->Initialize(resumed, floor.FloorTurn);
    CActor* leader = GetLeader();
    const CRoom* room = nullptr;
    if (leader && map_)
        if (const CCell* cell = map_->GetCell(leader->cell.x, leader->cell.y))
            room = map_->GetRoom(cell->Room);
    if (resumed) {
        if (floor.FloorFlags & (kFloorFlagAwakened | kFloorFlagPackCalled))
            overlay_->RestorePulse();
        if (floor.Counters[0] > 0 && floor.Counters[1] > 0 && effect_->SetBank(floor.Counters[0] - 1))
            effect_->Play(floor.Counters[1] - 1);
    } else if (room && room->Kind == eRoomType::MonsterHouse) {
        if (const MonsterHouseRecord* house = description_->GetMonsterHouse(floor.BgmOverride)) {
            if (SoundManager* sound = services_->GetSoundManager())
                sound->StopBGM(0);
            if (screen_)
                screen_->AddMessage(house->EnterMessage);
            overlay_->Play(CPandaemonium::MonsterHouse);
            floor.FloorFlags |= kFloorFlagAwakened;
        }
    }
    if (SoundManager* sound = services_->GetSoundManager()) {
        if (room && room->Kind == eRoomType::Shop && description_->Floor.FloorType != kFloorBoss)
            sound->PlayBGM(kShopBgm, 0);
        else if (floor.BgmId < 0)
            sound->StopBGM(1.0f);
        else
            sound->PlayBGM(floor.BgmId, 0);
    }
    if (announce_)
        announce_->Show(progress.RunState.FloorIndex, description_->Floor.FloorId);
    if (description_->Floor.FloorType == kFloorNormal && leader)
        for (std::int32_t i = 0; i < 2; ++i)
            if (turns_->GetTurnNumber() < kCautionTurns[i])
                objects_->SendMessage(leader->GetId(), -1, kCautionKind, kCautionTurns[i], i);
}

std::int32_t CDungeon::ChooseFloorBgm()
{
    FloorState& floor = Progress().CurrentFloor;
    floor.BgmId = description_->Floor.BgmId;
    CActor* leader = GetLeader();
    if (leader && map_) {
        const CCell* cell = map_->GetCell(leader->cell.x, leader->cell.y);
        const CRoom* room = cell ? map_->GetRoom(cell->Room) : nullptr;
        if (room && room->Kind == eRoomType::MonsterHouse)
            if (const MonsterHouseRecord* house = description_->GetMonsterHouse(floor.BgmOverride))
                floor.BgmId = house->BgmId;
    }
    return floor.BgmId;
}

std::int32_t CDungeon::StateFloorPlay(float dt)
{
    if (StoryShowing()) {
        story_->Update(dt);
        if (actions_->QueuedCount() > 0 && actions_->Update(dt))
            actions_->Clear();
        return -1;
    }
    GameProgressData& progress = Progress();
    Kavra::ScreenFade& fade = services_->GetScreenFade();
    switch (step_) {
    case 0: {
        flags_ = 0;
        // A floor that ended mid-dash must not carry the dash into this one: every walk
        // would finish in its first frame.
        PlayerDashing = false;
        if (prologuePlaying_) {
            prologuePlaying_ = false;
            BeginFloor((progress.Flags & GameProgressData::kFlagResumeFloor) != 0);
        }
        if (guide_)
            guide_->Select(services_->GetSetting().IDashMode ? kGuideDashLine : kGuideWalkLine);
        progress.Flags &= ~GameProgressData::kFlagResumeFloor;
        step_ = 1;
        return -1;
    }
    case 1: {
        if (turns_->Update(dt) == -1)
            return -1;
        camera_->SetFollow(0);
        if ((flags_ & kNextFloor) && description_->Dungeon.FloorCount > 0 &&
            progress.RunState.FloorIndex + 1 >= description_->Dungeon.FloorCount)
            flags_ |= kGameClear;
        if (flags_ & 0x1e)
            fade.FadeOut(kFadeSeconds, 0, 0, 0);
        if (flags_ & 0x69)
            if (SoundManager* sound = services_->GetSoundManager())
                sound->StopBGM(kFadeSeconds);
        step_ = 2;
        return -1;
    }
    case 2:
        if (!FadeSettled())
            return -1;
        if (guide_)
            guide_->Hide();
        if (flags_ & (kGameClear | kNextFloor)) {
            NewFloorThread();
            if (!floorThread_ || !story_ || !story_->StartScript(nullptr, floorThread_, "epilogue"))
                fade.FadeOut(0, 0, 0, 0);
        }
        step_ = 3;
        return -1;
    default:
        break;
    }
    if (flags_ & 0x1e)
        fade.FadeOut(0, 0, 0, 0);
    objects_->ClearMessageQueue();
    overlay_->Stop();
    if (announce_)
        announce_->Hide();
    auto* scenes = services_->GetSceneController();
    if (flags_ & kNextDungeon) {
        // The party walks on with what it carries: the next dungeon's first floor gives it
        // back (or puts it into storage where items are barred). Left on this floor's actors,
        // the belongings would be orphaned in the registry when the floor is torn down.
        if (map_)
            PartyCarryOver::CaptureParty(*map_);
        PartyCarryOver::DropKeptItems();
        if (scenes)
            scenes->RequestScene(kDungeonScene);
        return -1;
    }
    if (!(flags_ & kSuspend) && (flags_ & 0x63)) {
        PartyCarryOver::Instance().TitleMenuFlag = 1;
        if (CDungeonItemManager* registry = ItemRegistry())
            registry->IdentifyAll();
        return kLeave;
    }
    if (!(flags_ & kSuspend)) {
        effect_->Stop();
        const std::int32_t oldFloor = progress.RunState.FloorIndex;
        progress.RunState.FloorIndex += 1;
        ResetFloor(true);
        for (IGameObj* actor = objects_->First(kGameObjActor); actor; actor = CGameObjManager::Next(actor))
            actor->ResetForFloor(oldFloor, progress.RunState.FloorIndex, turns_->GetTurnNumber());
        return kFloorStart;
    }
    SaveGame();
    PartyCarryOver::Instance().TitleMenuFlag = 1;
    if (scenes)
        scenes->RequestScene(kTitleScene);
    return -1;
}

std::int32_t CDungeon::StateLeaveDungeon(float dt)
{
    Kavra::ScreenFade& fade = services_->GetScreenFade();
    switch (step_) {
    case 0: {
        DungeonRunState& run = Progress().RunState;
        if (run.EndedRunFlags() != 0) {
            // Continued after the program was closed on the result: the run was filed and saved
            // then, and is settled now without its result again.
            Progress().Flags &= ~GameProgressData::kFlagResumeFloor;
            step_ = 3;
            break;
        }
        if (SoundManager* sound = services_->GetSoundManager())
            sound->StopBGM(kFadeSeconds);
        result_->Record(flags_, *map_);
        // What the run's end decides (the cleared mark the epilogue set, the record just filed,
        // what the leader carries home or leaves behind) is saved before the result shows: the
        // program may be closed there, and the last save was the floor's start. Its key is
        // not drawn: the runs after this one play as they did before this save was made.
        run.EndedRunFlags() = static_cast<std::uint8_t>(flags_);
        if (FloorMap() && !::SaveGame(SaveKey::Peeked))
            services_->ShowMessage(kSaveFailed);
        if (flags_ & (kGameClear | kNextFloor))
            fade.FadeIn(kFadeSeconds, 0, 0, 0);
        step_ = 1;
        return -1;
    }
    case 1:
        if (!FadeSettled())
            return -1;
        result_->Open();
        step_ = 2;
        return -1;
    case 2:
        if (!result_->Update(dt))
            return -1;
        fade.FadeOut(kFadeSeconds, 0, 0, 0);
        step_ = 3;
        return -1;
    default:
        break;
    }
    if (!FadeSettled())
        return -1;
    SettleLeave();
    return -1;
}

bool CDungeon::IsThiefMode() const { return (DungeonStateFlags() & CShop::kThiefFlag) != 0; }

std::int32_t CDungeon::ShopUnpaidTotal() const
{
    std::int64_t total = Progress().CurrentFloor.ShopDebt;
    if (objects_)
        for (IGameObj* object = objects_->First(kGameObjActor); object; object = CGameObjManager::Next(object))
            if (auto* actor = dynamic_cast<CActor*>(object); actor && actor->inventory)
                for (const IItemImpl* item : actor->inventory->Items())
                    if (item->IsUnpaid())
                        total += item->GetBuyPrice();
    return static_cast<std::int32_t>(std::min<std::int64_t>(total, kDebtCap));
}

void CDungeon::SettleLeave()
{
    GameProgressData& progress = Progress();
    CActor* leader = GetLeader();
    if (flags_ & kGameClear) {
        for (std::int32_t i = 0; leader && i < map_->PartnerCount; ++i)
            if (auto* partner = dynamic_cast<CActor*>(map_->Partners[static_cast<std::size_t>(i)]))
                leader->AddFriendship(6, *partner, 1.0f);
        if (TestFlag(progress, "chapter_10_A"))
            DungeonStatesSetFlag(progress, "tenshi_event_trigger_flag", true);
        if (TestFlag(progress, "route_08_clear")) {
            DungeonStatesSetFlag(progress, "cirno_event_available", true);
            DungeonStatesSetFlag(progress, "tei_event_available", true);
        }
    }
    for (std::int32_t i = 0; populationHost_ && i < map_->PartnerCount; ++i)
        populationHost_->KeepPartnerAmulet(map_->Partners[static_cast<std::size_t>(i)]);
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->DestroyKeptItems();
    if (flags_ & (kGameOver | kGiveUp)) {
        // The unpaid total is taken while the carried goods still exist: destroying the
        // inventory first would let them go uncharged.
        const std::int32_t unpaid = progress.RunState.DungeonId == kHomeDungeon ? ShopUnpaidTotal() : 0;
        if (leader) {
            // Taken off before they are set aside: an item out of the inventory can no longer
            // be unequipped, and would reach the shop still marked as worn.
            IItemImpl* const worn[] = {leader->GetWeapon(), leader->GetShield(), leader->GetAmulet()};
            leader->UnequipWeapon();
            leader->UnequipShield();
            leader->UnequipAmulet();
            for (IItemImpl* item : worn)
                PartyCarryOver::KeepItem(item);
            InventoryOf(*leader).DestroyAll();
        }
        // Nothing comes home from a lost run: what was captured on the way in (equipment
        // among it) may be gone by now, and the home floor must not put it back on.
        PartyCarryOver::Instance().Count = 0;
        progress.Purse = 0;
        const std::int64_t debt = static_cast<std::int64_t>(progress.CarriedDebt) + unpaid;
        progress.CarriedDebt = static_cast<std::int32_t>(std::min<std::int64_t>(debt, kDebtCap));
    } else {
        if (leader) {
            leader->UnequipWeapon();
            leader->UnequipShield();
            leader->UnequipAmulet();
            InventoryOf(*leader).ThawAll();
            // What the leader brings back waits aside for the home floor, past the tear-down.
            PartyCarryOver::CaptureLeaderItems(*leader);
        }
        DungeonStatesSetFlag(progress, "bankruptcy", false);
        DungeonStatesSetFlag(progress, "kanako_event_available", true);
    }
    ResetFloor(false);
    progress.RunState.Reset();
    progress.RunState.DungeonId = kHomeDungeon;
    if (auto* scenes = services_->GetSceneController())
        scenes->RequestScene(kDungeonScene);
}

void CDungeon::ResetFloor(bool keepParty)
{
    GameProgressData& progress = Progress();
    // The next floor may have no shop: a debt there must not raise this one's alarm.
    if (shop_)
        shop_->BindRoom(-1);
    actions_->ClearAll(); // before the objects they act on, as the release does
    objects_->ClearAll(keepParty);
    map_->Clear();
    const std::uint32_t ids = progress.CurrentFloor.NextObjectId;
    progress.CurrentFloor.Reset();
    progress.CurrentFloor.NextObjectId = ids;
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->PurgeOnLeave();
    if (!keepParty) {
        for (auto& slot : progress.PartySlots)
            slot = -1;
        progress.RunState.RunShorts[0] = progress.RunState.RunShorts[1] = DungeonRunState::kRunShortStart;
        map_->Leader = nullptr;
        map_->Partners.fill(nullptr);
        map_->PartnerCount = 0;
    }
    ReleaseFloorThread();
    ready_ = false;
}

void CDungeon::SaveGame()
{
    if (!::SaveGame() && services_)
        services_->ShowMessage(kSaveFailed);
}
