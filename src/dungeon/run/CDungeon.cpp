/*
 * Runs one visit to a dungeon: it creates the map, objects, actions, scripts and screens, advances
 * them frame by frame and draws them. Initialize builds the parts and passes them to each other as
 * borrowed pointers through WireActors and WireShop; Release takes them apart, with the shop and
 * the actions going before the objects they use. Update runs the handler of the current state and,
 * once ready_ is set, the parts; Draw queues the layers for that state. The remaining methods
 * answer the game rules from the map, shop, description and progress data.
 */
#include "dungeon/run/CDungeon.h"

#include "adventure/AdvTextureStreamer.h"
#include "adventure/AdventurePlayer.h"
#include "app/GameProgressData.h"
#include "app/GameSetting.h"
#include "app/IGameServices.h"
#include "app/LuaCommand.h"
#include "app/LuaHelpers.h"
#include "app/SaveGame.h"
#include "app/ScriptArgument.h"
#include "app/ScriptManager.h"
#include "app/SoundManager.h"
#include "dungeon/CFloorAnnounce.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/WaitingPictureParts.h"
#include "dungeon/DungeonGuide.h"
#include "dungeon/MonsterHouseRecord.h"
#include "dungeon/ResultScreen.h"
#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/ILandformImpl.h"
#include "dungeon/landforms/LandformKindHandler.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/Minimap.h"
#include "dungeon/run/CDungeonCamera.h"
#include "dungeon/run/CDungeonEffect.h"
#include "dungeon/run/DungeonCommand.h"
#include "dungeon/run/DungeonEvents.h"
#include "dungeon/run/DungeonMapHost.h"
#include "dungeon/run/DungeonPopulationHost.h"
#include "dungeon/run/DungeonScreen.h"
#include "dungeon/run/RunShopDialog.h"
#include "dungeon/script/GameObjCommand.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"
#include "engine/media/KaRenderQueue.h"
#include "engine/media/ScreenFade.h"
#include "engine/media/eDrawPriority.h"
#include "engine/thread/WorkerThreadPool.h"
#include "game/ScriptEnumTable.h"
#include "game/actions/ActionMakers.h"
#include "game/actions/CActionManager.h"
#include "game/actions/items/ItemActionSlots.h"
#include "game/actors/ActorKindHandler.h"
#include "game/actors/CActor.h"
#include "game/attacks/AttackActionSlots.h"
#include "game/commands/RunCutIns.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/GameObjDrawView.h"
#include "game/presentation/CPandaemonium.h"
#include "game/presentation/CutInManager.h"
#include "game/shop/CShop.h"
#include "game/shop/ShopActionSlots.h"
#include "game/turnactions/AdventureConversation.h"
#include "game/turnactions/TurnActionSlots.h"
#include "game/turns/CCautionAction.h"
#include "game/turns/InstallTurnActionMakers.h"
#include "game/turns/TurnManager.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/CItem.h"
#include "items/ItemActorHost.h"
#include "items/ItemKindHandler.h"
#include "ui/DungeonMenuController.h"
#include "ui/DungeonMessageWindow.h"
#include "ui/HeadupDisplay.h"
#include "ui/UiServices.h"
#include "ui/menus/NpcMenu.h"

#include <cmath>
#include <lua.hpp>
#include <numbers>

namespace {

constexpr std::int16_t kMessageLetterSpacing = 3; // the message log's pixels between letters

/// The one item kind handler of the run's floor items.
ItemKindHandler& FloorItemHandler()
{
    // A static outlives each run, so the pointer that WireActors gives to the object manager stays
    // valid however often a run is rebuilt.
    static ItemKindHandler handler;
    return handler;
}

/// The one kind handler of the run's landforms.
LandformKindHandler& FloorLandformHandler()
{
    static LandformKindHandler handler;
    return handler;
}

/// The landform lying on the cell when its kind can be opened.
IGameObj* OpenableOn(const CCell* cell)
{
    IGameObj* object = cell ? cell->Occupant(kGameObjLandform) : nullptr;
    const CLandform* landform = CLandform::From(object);
    return landform && landform->GetImpl() && landform->GetImpl()->CanOpen() ? object : nullptr;
}

} // namespace

CDungeon::CDungeon() = default;

CDungeon::~CDungeon()
{
    Release();
}

// Dereferences both pointers unchecked, so it needs the services that Initialize has accepted;
// MonsterHouseIndex and CurrentBgm test services_ first for this reason.
GameProgressData& CDungeon::Progress() const
{
    return *services_->GetProgressData();
}

CActor* CDungeon::GetLeader() const
{
    return map_ ? dynamic_cast<CActor*>(map_->Leader) : nullptr;
}

// A failure returns false without undoing the parts made so far; they stay until Release, which
// the destructor also calls.
bool CDungeon::Initialize(IGameServices* services)
{
    services_ = services;
    if (!services_ || !services_->GetProgressData())
        return false;
    GameProgressData& progress = Progress();
    // The pool is shared through Instance, so ownsPool_ records whether this run made it and
    // Release may destroy it.
    if (!WorkerThreadPool::Instance()) {
        WorkerThreadPool::Create();
        ownsPool_ = true;
    }
    if (!objects_) {
        objects_ = std::make_unique<CGameObjManager>(progress.CurrentFloor.NextObjectId);
        CGameObjManager::SetInstance(objects_.get());
    }
    objects_->CreateMessageQueue();
    scripts_ = std::make_unique<ScriptManager>();
    description_ = std::make_unique<DungeonDescription>();
    camera_ = std::make_unique<CDungeonCamera>(objects_.get());
    camera_->SetViewSize(1280, 720);
    // The map takes its host by reference and the action manager takes the map, so they are
    // created in this order. Release destroys the map before the hosts.
    mapHost_ = std::make_unique<DungeonMapHost>(*this, *services_);
    mapHost_->SetObjects(objects_.get());
    map_ = std::make_unique<CDungeonMap>(*mapHost_, services_->GetRandom());
    map_->SetDescription(description_.get());
    map_->SetCameraView(camera_.get());
    populationHost_ = std::make_unique<DungeonPopulationHost>(*this);
    map_->SetPopulationHost(populationHost_.get());
    actions_ = std::make_unique<CActionManager>(map_.get());
    turns_ = std::make_unique<TurnManager>(*actions_, *objects_, *this, services_->GetVirtualKey());
    makers_ = std::make_unique<ActionMakers>();
    mapHost_->SetMakers(makers_.get());
    cutIns_ = std::make_unique<CutInManager>();
    story_ = std::make_unique<AdventurePlayer>(*services_);
    // Without a sprite drawer there is no guide and no floor banner; guide_ and announce_ stay
    // empty and are tested before use.
    Kavra::Graphics::IKavraSpriteDraw* drawer = services_->GetSpriteDraw();
    if (drawer)
        guide_ = std::make_unique<DungeonGuide>(*drawer, services_->GetFonts(), services_->GetSetting());
    result_ = std::make_unique<ResultScreen>(*services_);
    if (drawer)
        announce_ = std::make_unique<CFloorAnnounce>(*drawer, progress.RunState.DungeonId);
    effect_ = std::make_unique<CDungeonEffect>(&progress.CurrentFloor);

    // The story player needs the game's fonts and the story pictures; without them the floors
    // are played without their scenes.
    if (!story_->Open(*scripts_, Kavra::FileArchiver::GetDataArchive(), services_->GetFonts()))
        story_.reset();
    AddDungeonCommand(*scripts_, this, &flags_);
    // If AddCommand refuses, the unique_ptr keeps the command and deletes it at the end of this
    // statement.
    if (auto command = std::make_unique<GameObjCommand>(*objects_, &progress); scripts_->AddCommand(command.get()))
        command.release(); // the script manager owns it from here
    // Commands are registered before Init and the enums after it, since those go into the script
    // state. The description follows the common scripts and loads through the same manager.
    if (!scripts_->Init())
        return false;
    ExportDungeonEnums(scripts_->GetState());
    if (story_)
        AdventurePlayer::RegisterVoiceEnum(scripts_->GetState());
    if (!scripts_->LoadCommonScripts())
        return false;
    if (!description_->Load(*scripts_, progress.RunState.DungeonId)) {
        services_->ShowMessage(description_->LastError().c_str());
        return false;
    }
    // The interface textures come from the description, so the overlay, windows, HUD and menus
    // have to wait until it has loaded.
    Kavra::CTexCache* interface = description_->InterfaceTextures();
    overlay_ = std::make_unique<CPandaemonium>(services_->GetRenderer(), interface, services_->GetSoundManager());
    // Acquire is paired with the call in CDungeon::Release that gives the entry back while the
    // description still holds the bank.
    if (Kavra::CTexCacheContainer* common = description_->CommonBank())
        uiSheets_ = common->Acquire(kUiSheetBankEntry, false);
    UiServices ui = UiServices::From(*services_, guide_.get(), uiSheets_);
    ui.windows = interface;
    messages_ = std::make_unique<DungeonMessageWindow>(ui);
    hud_ = std::make_unique<HeadupDisplay>(ui);
    menus_ = std::make_unique<DungeonMenuController>(ui);
    screen_ = std::make_unique<DungeonScreen>(menus_.get(), hud_.get(), guide_.get(), overlay_.get(), messages_.get());
    map_->BuildGeneratorTable(description_.get());
    if (story_)
        story_->SetWindowTextures(interface);
    if (messages_->Init())
        messages_->SetLetterSpacing(kMessageLetterSpacing);
    // The menus get the addresses of minimapShown_ and flags_, so they can change the minimap
    // choice that UpdateMenus applies when they close.
    menus_->Bind(&minimapShown_, &flags_, hud_.get());
    menus_->BindRunViews(messages_->Buffer(), [this] { if (Minimap* minimap = map_ ? map_->GetMinimap() : nullptr) minimap->UpdateLayout(); });
    menus_->CreateMenus(*actions_);
    if (announce_)
        announce_->SetTextures(interface);
    if (guide_)
        guide_->SetTextures(interface); // the strip and the key icons
    // The status scripts get a "Dungeon" table of their own, bound to this run.
    // The actors' sprites come from the bank of the texture setting the player chose.
    if (!objects_->LoadResources(services_->GetSetting().ActorTexType, map_.get(),
                                 [this](ScriptManager& scripts) { AddDungeonCommand(scripts, this, &flags_); }))
        return false;
    WireActors();

    waitTimers_[0] = waitTimers_[1] = 0;
    // A resumed floor keeps its saved record and object numbering; otherwise the record is reset
    // and object ids restart at 0.
    if (!(progress.Flags & GameProgressData::kFlagResumeFloor)) {
        progress.CurrentFloor.Reset();
        progress.CurrentFloor.NextObjectId = 0;
    }
    services_->GetScreenFade().Restart();
    return true;
}

// Fills the context shared by the actors with addresses inside the services, the progress data and
// this run. The context is lent these objects, so they must last as long as the actors use them.
// itemHost_ and conversations_ are made first because their addresses are passed on below.
void CDungeon::WireActors()
{
    GameProgressData& progress = Progress();
    objects_->SetKindHandler(kGameObjItem, &FloorItemHandler());
    objects_->SetKindHandler(kGameObjLandform, &FloorLandformHandler());
    // These are class-wide pointers, which means one run at a time; Release clears them before the
    // manager is gone.
    CLandform::SetActionManager(actions_.get());
    CItem::SetActionManager(actions_.get());
    itemHost_ = std::make_unique<ItemActorHost>();
    if (story_)
        conversations_ = std::make_unique<AdventureConversation>(*scripts_, *story_);
    ActorRunContext& run = objects_->ActorKind().run;
    run.random = &services_->GetRandom();
    run.items = itemHost_.get();
    run.turns = turns_.get();
    run.dungeon = this;
    run.actions = makers_.get();
    run.actionQueue = actions_.get();
    run.friendship = progress.Friendship;
    run.conditionIcons = description_->InterfaceTextures();
    run.glintSheet = description_->InterfaceTextures();
    run.messages = screen_.get();
    run.sound = services_->GetSoundManager();
    run.numberFont = services_->GetFonts();
    run.purse = &progress.Purse;
    run.FloorEffectFlags = &progress.CurrentFloor.FloorFlags;
    run.camera = camera_.get();
    SetRunCutIns(cutIns_.get());
    run.screen = screen_.get();
    run.screenEffect = effect_.get();
    run.floorRun = this;
    run.settings = &services_->GetSetting();
    InstallTurnActionMakers(*makers_, *actions_);
    InstallAttackActionSlots(*makers_, *actions_);
    InstallTurnActionSlots(*makers_, *actions_, conversations_.get(),
                           [this](const EventRecord& record, IGameObj* actor) { return CreateEventImpl(*this, record, actor); });
    InstallItemActionSlots(*makers_, *actions_, run, cutIns_.get());
    // The leader's caution (a warning, or the floor's time being up), drawn from the interface sheet.
    makers_->caution.Set([this](std::int32_t kind) {
        CActor* leader = GetLeader();
        // With no leader the test stops before the action is allocated, and the slot answers
        // false.
        return leader && actions_->PushAction(new CCautionAction(leader, kind, description_->InterfaceTextures()));
    });
    WireShop();
}

// Needs the map, hosts and menus from Initialize. The account and the alarm carry addresses and
// callbacks rather than amounts, so the shop works on the live purse, debt and flags.
void CDungeon::WireShop()
{
    GameProgressData& progress = Progress();
    ShopAccount account;
    account.purse = &progress.Purse;
    account.shopDebt = &progress.CurrentFloor.ShopDebt;
    // The callback returns a reference, so the empty case needs a static vector: a local one would
    // be gone before the caller read it.
    account.registeredItems = []() -> const std::vector<IItemImpl*>& {
        static const std::vector<IItemImpl*> none;
        CDungeonItemManager* registry = ItemRegistry();
        return registry ? registry->Items() : none;
    };
    account.itemOf = [](IGameObj* object) -> IItemImpl* {
        auto* floorItem = dynamic_cast<CItem*>(object);
        return floorItem ? floorItem->GetItem() : nullptr;
    };
    account.isCarried = [](const IItemImpl* item) { return item && item->GetHolderKind() == eItemHolder::Inventory; };
    ShopAlarm alarm;
    alarm.dungeonFlags = &Progress().RunState.StateFlags();
    alarm.musicOverride = &alarmMusic_;
    alarm.sound = services_->GetSoundManager();
    alarm.actions = actions_.get();
    alarm.cutIns = cutIns_.get();
    alarm.random = &services_->GetRandom();
    alarm.barredEnemyType = &Progress().RunState.RunWord;
    shop_ = std::make_unique<CShop>(*map_, std::move(account), alarm);
    populationHost_->SetShop(shop_.get());
    mapHost_->SetShop(shop_.get());
    shopDialog_ = std::make_unique<RunShopDialog>(*services_, menus_.get());
    InstallShopActionSlots(*makers_, *actions_, *shop_, *shopDialog_);
    if (auto* npc = dynamic_cast<NpcMenu*>(menus_->GetMenu(MenuNpc)))
        npc->BindShop(shop_.get(), shopDialog_.get());
}

// The tests allow for an Initialize that stopped halfway, when later parts were never made.
void CDungeon::Release()
{
    if (menus_)
        menus_->EndMenus();
    // The shop lets go of its keepers and the items' debt sink before the objects go.
    if (populationHost_)
        populationHost_->SetShop(nullptr);
    if (mapHost_)
        mapHost_->SetShop(nullptr);
    shop_.reset();
    shopDialog_.reset();
    menus_.reset();
    // Actions go before the objects they act on: some still hold their actors when deleted.
    if (actions_)
        actions_->ClearAll();
    if (objects_)
        objects_->ClearAll(false);
    // The comparison must come before actions_ is reset, and it leaves a manager set by someone
    // else alone.
    if (CLandform::GetActionManager() == actions_.get())
        CLandform::SetActionManager(nullptr);
    if (actions_)
        CItem::SetActionManager(nullptr);
    actions_.reset();
    if (CGameObjManager::GetInstance() == objects_.get())
        CGameObjManager::SetInstance(nullptr);
    if (objects_)
        objects_->DestroyMessageQueue();
    objects_.reset();
    hud_.reset();
    effect_.reset();
    overlay_.reset();
    announce_.reset();
    result_.reset();
    screen_.reset();
    messages_.reset();
    guide_.reset();
    conversations_.reset();
    if (story_)
        story_->Close();
    story_.reset();
    SetRunCutIns(nullptr);
    cutIns_.reset();
    turns_.reset();
    makers_.reset();
    itemHost_.reset();
    map_.reset();
    populationHost_.reset();
    mapHost_.reset();
    camera_.reset();
    // The sheets go back to the bank before the description that provides it is destroyed.
    if (uiSheets_ && description_ && description_->CommonBank())
        description_->CommonBank()->Release(kUiSheetBankEntry);
    uiSheets_ = nullptr;
    description_.reset();
    // The coroutine is released through scripts_, so this has to happen before the script manager
    // closes.
    ReleaseFloorThread();
    if (scripts_)
        scripts_->Close();
    scripts_.reset();
    // A pool that existed before Initialize is left running for its other users.
    if (ownsPool_)
        WorkerThreadPool::Destroy();
    ownsPool_ = false;
    ready_ = false;
}

// Releases the previous coroutine first, so the run holds one floor thread at a time. Without
// scripts floorThread_ stays null, which CallFloorFunction takes as nothing to do.
void CDungeon::NewFloorThread()
{
    ReleaseFloorThread();
    if (scripts_)
        floorThread_ = scripts_->CreateCoroutine();
    if (story_ && description_)
        story_->SetScriptPlace(description_->FloorPlace());
}

void CDungeon::ReportFloorScriptError(const char* function, const std::string& why) const
{
    const std::string where = (description_ ? description_->FloorPlace() + ", " : std::string()) + "function " + function;
    LuaReportError(where.c_str(), why.c_str());
}

void CDungeon::ReleaseFloorThread()
{
    if (scripts_ && floorThread_)
        scripts_->ReleaseCoroutine(floorThread_);
    floorThread_ = nullptr;
}

std::int32_t CDungeon::Update(float dt)
{
    std::int32_t next = -1;
    switch (state_) {
    case kFloorStart: next = StateFloorStart(dt); break;
    case kFloorPlay: next = StateFloorPlay(dt); break;
    case kLeave: next = StateLeaveDungeon(dt); break;
    default: break;
    }
    // A handler answers -1 to stay; a value of 0 or more becomes the next state, with step_ back
    // at 0, and its handler first runs on the next call. The switch happens before the time is
    // counted, so the frame that enters kLeave adds nothing to the run time.
    if (next >= 0) {
        previousState_ = state_;
        state_ = next;
        step_ = 0;
    }
    if (ready_ && services_) {
        // The run's own time; the game's play time is the frame loop's to count, in every scene.
        if (state_ != kLeave)
            Progress().RunState.Time += dt;
        UpdateParts(dt);
    }
    return next;
}

// The objects, map, camera, cut-ins, actions, overlay and effect are used without a test, so this
// may run only after Initialize has made them; ready_ guards the call in Update. The other parts
// are optional.
void CDungeon::UpdateParts(float dt)
{
    objects_->UpdateAll(dt);
    if (hud_)
        hud_->Update(dt);
    if (messages_)
        messages_->Update(dt);
    map_->UpdateDarkness(dt);
    camera_->Update(dt);
    cutIns_->Update(dt);
    actions_->UpdateConcurrent(dt);
    UpdateMenus(dt);
    if (guide_)
        guide_->Update(dt);
    overlay_->Update(dt);
    if (announce_)
        announce_->Update(dt);
    effect_->Update(dt);
}

void CDungeon::UpdateMenus(float dt)
{
    if (!menus_)
        return;
    // EndMenus can leave menu mode in this very frame, so the mode is asked again below rather
    // than remembered.
    if (menus_->IsMenuMode() && menus_->Update(dt))
        menus_->EndMenus();
    const bool open = menus_->IsMenuMode();
    // While menus are open the minimap is hidden; on the first frame after they close, its
    // visibility comes from minimapShown_. Without that middle case the hidden map would be read
    // back as the player's choice: Visible is still 0 then, and a map shown before the menus would
    // stay off.
    if (Minimap* minimap = map_ ? map_->GetMinimap() : nullptr) {
        if (open)
            minimap->Visible = 0;
        else if (menusWereOpen_)
            minimap->Visible = minimapShown_ ? 1 : 0; // the menus gave the flag back
        else
            minimapShown_ = minimap->Visible != 0;
    }
    menusWereOpen_ = open;
}

// The comparison depends on the order of AdvState: AfterYield and the states after it count as
// showing.
bool CDungeon::StoryShowing() const
{
    return story_ && story_->GetState() >= AdvState::AfterYield;
}

namespace {

// Whether the floor banner is on show over the floor in play. The banner lies across the foot of
// the screen and is drawn in front of the interface: an open menu or a story hides it, and the
// button guide under it waits until it has gone.
bool BannerOverPlay(const CFloorAnnounce* banner, bool storyShowing, const DungeonMenuController* menus)
{
    return banner && banner->GetState() != CFloorAnnounce::Hidden && !storyShowing && !(menus && menus->IsMenuMode());
}

} // namespace

void CDungeon::Draw()
{
    if (!services_)
        return;
    Kavra::KaRenderQueue* queue = services_->GetRenderQueue();
    Kavra::Graphics::IKavraSpriteDraw* drawer = services_->GetSpriteDraw();
    if (!queue || !drawer)
        return;
    // During floor start, or before ready_, the waiting picture alone is queued and the map and
    // objects stay untouched.
    if (!ready_ || state_ == kFloorStart) {
        queue->Add([this] { DrawWaitingPicture(); }, Kavra::HeadupDisplay);
        return;
    }
    map_->Draw(*queue, *drawer, *camera_);
    // The view is copied into the queued draws, as they may run after this function has returned.
    // Its rectangle is widened by 100 on each side to leave room for objects that reach over the
    // edge: 1280 by 720 becomes 1480 by 920.
    GameObjDrawView view = objects_->ActorKind().DrawView(map_.get());
    view.camera = camera_->GetOrigin();
    const IMapCameraView::ViewRect rect = camera_->GetViewRect();
    view.view = {rect.Left - 100, rect.Top - 100, rect.Right + 100, rect.Bottom + 100};
    if (BannerOverPlay(announce_.get(), StoryShowing(), menus_.get()))
        queue->Add([this] { announce_->Draw(); }, Kavra::FloorAnnounce);
    queue->Add([this, drawer] { cutIns_->Draw(*drawer); }, Kavra::CutInEffect);
    queue->Add([this] { DrawInterface(); }, Kavra::HeadupDisplay);
    queue->Add([this, drawer, view] { objects_->DrawTopEffects(*drawer, view); }, Kavra::ScreenEffect);
    queue->Add([this, drawer] { overlay_->Draw(*drawer); }, Kavra::ScreenEffect);
    queue->Add([this, drawer, view] { objects_->DrawPopups(*drawer, view); }, Kavra::DamagePopup);
    queue->Add([this, drawer] { effect_->Draw(*drawer); }, Kavra::DungeonEffect);
    queue->Add([this, drawer, view] { objects_->DrawObjects(*drawer, view); }, Kavra::GameObj);
    actions_->QueueDraws(*queue, *drawer, view.camera);
}

// Picks the view from the state: the result screen alone when leaving, else the HUD during play,
// followed by a story, the menus or the messages in that order of precedence.
void CDungeon::DrawInterface()
{
    if (state_ == kLeave) {
        result_->Draw();
        return;
    }
    if (state_ == kFloorPlay && hud_)
        hud_->Draw();
    if (StoryShowing()) {
        story_->Draw();
        return;
    }
    if (menus_ && menus_->IsMenuMode())
        menus_->Draw();
    else if (messages_)
        messages_->Draw();
    // A showing story has already returned above, so false is passed for it.
    if (guide_ && !BannerOverPlay(announce_.get(), false, menus_.get()))
        guide_->Draw();
}

void CDungeon::DrawWaitingPicture()
{
    Kavra::CTexCache* interface = description_ ? description_->InterfaceTextures() : nullptr;
    Kavra::Graphics::IKavraTexture* texture = interface ? interface->TryGetTexture(0) : nullptr;
    Kavra::Graphics::IKavraSpriteDraw* drawer = services_->GetSpriteDraw();
    if (!texture || !drawer)
        return;
    // For one unit of its timer the first angle makes a full turn and the second a quarter: 0.5
    // gives pi in the first, 1 gives half of pi in the second. A part's timer is the index here,
    // and a part with a negative one is drawn unrotated.
    const float angles[2] = {waitTimers_[0] * 2.0f * std::numbers::pi_v<float>,
                             waitTimers_[1] * std::numbers::pi_v<float> / 2.0f};
    for (const WaitingPart& part : kWaitingParts) {
        if (part.timer < 0)
            drawer->Draw(texture, &part.destination, &part.source);
        else
            drawer->DrawRotated(texture, &part.destination, &part.source, angles[part.timer]);
    }
}

// The tests let this run while parts or single texture banks do not exist, for instance before
// Initialize.
void CDungeon::OnLostDevice()
{
    if (objects_)
        for (std::int32_t bank = 0; bank < CGameObjManager::kBankCount; ++bank)
            if (auto* container = objects_->GetBank(static_cast<CGameObjManager::Bank>(bank)))
                container->ReleaseTextures();
    if (story_)
        story_->OnLostDevice();
    if (result_)
        result_->ReleaseTextures();
    if (effect_)
        effect_->OnLostDevice();
    if (cutIns_)
        cutIns_->OnLostDevice();
}

// Restores what OnLostDevice gave up. The story differs from the rest: its pictures come back
// through the shared streamer, not through story_.
void CDungeon::OnResetDevice()
{
    // The story pictures were given back when the device was lost; they load again now.
    AdvTextureStreamer::Instance().Resume();
    if (effect_)
        effect_->OnResetDevice();
    if (cutIns_)
        cutIns_->OnResetDevice();
    if (result_)
        result_->RestoreTextures();
    if (objects_)
        for (std::int32_t bank = 0; bank < CGameObjManager::kBankCount; ++bank)
            if (auto* container = objects_->GetBank(static_cast<CGameObjManager::Bank>(bank)))
                container->RestoreTextures();
}

std::uint8_t CDungeon::DungeonStateFlags() const { return Progress().RunState.StateFlags(); }

// A map without a leader counts as no floor, so the caller gets null until one is placed.
const SerializeObject* CDungeon::FloorMap() const
{
    return map_ && map_->Leader ? map_.get() : nullptr;
}

// Stops at two partners; an entry that is no CActor is passed over without using up a place. The
// satiety is narrowed to 16 bits for the record.
std::vector<SavedPartner> CDungeon::FloorPartners() const
{
    std::vector<SavedPartner> partners;
    for (std::int32_t i = 0; map_ && i < map_->PartnerCount && partners.size() < 2; ++i)
        if (auto* partner = dynamic_cast<const CActor*>(map_->Partners[static_cast<std::size_t>(i)]))
            partners.push_back({partner->status.type, static_cast<std::int16_t>(partner->status.satiety)});
    return partners;
}

// False means the function ran and failed, with the text in failure. A missing thread or an
// undefined function counts as success and leaves failure untouched, though the latter is
// reported.
bool CDungeon::CallFloorFunction(const char* name, std::string& failure)
{
    if (!floorThread_ || !floorThread_->thread)
        return true;
    lua_State* thread = floorThread_->thread;
    LuaRawGlobal(thread, name);
    if (!lua_isfunction(thread, -1)) {
        // The value that is no function has to come off again, or each such call would leave one
        // more on the thread's stack.
        lua_pop(thread, 1);
        ReportFloorScriptError(name, "the floor script does not define it");
        return true;
    }
    std::string why;
    if (LuaProtectedCall(thread, 0, 0, ScriptCall::SetUp, &why))
        return true;
    ReportFloorScriptError(name, why);
    failure = (description_ ? description_->FloorPlace() + ", " : std::string()) + "function " + name + ": " + why;
    return false;
}

void CDungeon::CallIsAchievedGoal(const std::vector<std::int32_t>& values)
{
    if (!floorThread_)
        return;
    std::vector<ScriptArgument> arguments;
    for (std::int32_t value : values)
        arguments.push_back(ScriptArgument::Integer(value));
    // A goal script that fails or never returns answers nothing: the fight goes on.
    std::string why;
    // The leading :: reaches the free function; the plain name would find this member instead.
    if (!::CallIsAchievedGoal(floorThread_, arguments, &why))
        ReportFloorScriptError("isAchievedGoal", why);
}

bool CDungeon::IsBossFloor() const
{
    return description_ && description_->Floor.FloorType == 1;
}

void CDungeon::UpdateEnemyPop(std::int32_t turnNumber)
{
    if (map_)
        map_->UpdateEnemyPop(turnNumber);
}

void CDungeon::StepOnTrap(IGameObj* trapItem, CActor& actor)
{
    if (auto* floorItem = dynamic_cast<CItem*>(trapItem))
        floorItem->OnSteppedOn(&actor, false);
}

bool CDungeon::AffectsFloatingActors(const IGameObj* landform)
{
    const CLandform* real = CLandform::From(landform);
    return real && real->GetImpl() && real->GetImpl()->AffectsFloatingActors();
}

void CDungeon::QueueLandformTurnActions()
{
    if (!objects_)
        return;
    // A turn hook may add or retire landforms; the ones listed at the turn's end take their turn.
    std::vector<IGameObj*> landforms;
    for (IGameObj* object = objects_->First(kGameObjLandform); object; object = CGameObjManager::Next(object))
        landforms.push_back(object);
    for (IGameObj* object : landforms)
        if (CLandform* landform = CLandform::From(object))
            landform->QueueTurnAction();
}

// The cause is stored on the result screen, which is drawn in the leave state; a later call
// replaces an earlier cause.
void CDungeon::KeepLeaderDeath(std::int32_t causeKind, std::int32_t causeId, const std::string& killerName)
{
    if (!result_)
        return;
    result_->CauseKind = causeKind;
    result_->CauseId = causeId;
    result_->KillerName = killerName;
}

// The floor's BgmOverride serves as the index of its monster house record; the message and the
// music below both go through it.
std::int32_t CDungeon::MonsterHouseIndex() const
{
    return services_ ? Progress().CurrentFloor.BgmOverride : -1;
}

std::string CDungeon::MonsterHouseMessage() const
{
    const MonsterHouseRecord* house = description_ ? description_->GetMonsterHouse(MonsterHouseIndex()) : nullptr;
    return house ? house->EnterMessage : std::string();
}

// The answer is -1 for a missing record as well as a missing description.
std::int32_t CDungeon::MonsterHouseBgm() const
{
    const MonsterHouseRecord* house = description_ ? description_->GetMonsterHouse(MonsterHouseIndex()) : nullptr;
    return house ? house->BgmId : -1;
}

std::int32_t CDungeon::CurrentBgm() const
{
    return services_ ? Progress().CurrentFloor.BgmId : -1;
}

// This records the number in the floor's progress data and plays nothing itself.
void CDungeon::SetCurrentBgm(std::int32_t bgm)
{
    if (services_)
        Progress().CurrentFloor.BgmId = bgm;
}

void CDungeon::StopAllVoices()
{
    if (SoundManager* sound = services_ ? services_->GetSoundManager() : nullptr)
        sound->StopSound(-1, SoundCategoryVoice);
}

bool CDungeon::CheckThief()
{
    return shop_ && shop_->CheckThief(GetLeader());
}

// The cell underfoot wins: the one in front is looked at only when nothing openable lies on the
// first.
IGameObj* CDungeon::OpenableLandform(const CCell* under, const CCell* front) const
{
    if (IGameObj* landform = OpenableOn(under))
        return landform;
    return OpenableOn(front);
}

// An object that is no landform is refused before Examine is called.
bool CDungeon::InteractLandform(IGameObj& landform, CActor& actor)
{
    return CLandform::From(&landform) && landform.Examine(&actor);
}

std::int32_t CDungeon::LandformKind(const IGameObj* landform) const
{
    const CLandform* real = CLandform::From(landform);
    return real ? real->GetKind() : -1;
}
