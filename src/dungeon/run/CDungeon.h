#pragma once
// One run through a dungeon, from its first floor to its end: a state machine of floor start
// (build or restore the floor, "init", autosave, "prologue"), floor play (the turn loop until
// an exit flag ends the floor, "epilogue") and leave (result screen, settlement, home). It
// owns every part of the run and answers the turn loop and the leader's controller about
// the run around them.

#include "app/IDungeonRun.h"
#include "game/actors/IFloorRunState.h"
#include "game/actors/ITurnRunHost.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kavra {
class CTexCache;
}

class AdventurePlayer;
class CActionManager;
class CActor;
class CDungeonCamera;
class CDungeonEffect;
class CDungeonMap;
class CFloorAnnounce;
class CGameObjManager;
class CPandaemonium;
class CutInManager;
class DungeonGuide;
class DungeonMapHost;
class DungeonPopulationHost;
class CShop;
class RunShopDialog;
class DungeonMenuController;
class DungeonMessageWindow;
class HeadupDisplay;
class ItemActorHost;
class AdventureConversation;
class DungeonScreen;
class GameProgressData;
class IGameServices;
class ResultScreen;
class ScriptLoad;
class ScriptManager;
class SerializeObject;
class TurnManager;
struct ActionMakers;
struct CoroutineHandle;
struct DungeonDescription;

class CDungeon : public IDungeonRun, public ITurnRunHost, public IFloorRunState {
public:
    enum State : std::int32_t { kFloorStart = 0, kFloorPlay = 1, kLeave = 2 };
    /// The home dungeon, where the stronghold and its shop are.
    static constexpr std::int32_t kHomeDungeon = 11;
    static constexpr std::int32_t kDebtCap = 999'999'999;
    /// The common sprite bank: its entry 0 is the interface texture set.
    static constexpr const char* kCommonBank = "dungeon_common.cat";

    CDungeon();
    ~CDungeon() override;
    CDungeon(const CDungeon&) = delete;
    CDungeon& operator=(const CDungeon&) = delete;

    // IDungeonRun
    /// Builds every part in order; false (the parts made so far stay for Release) when the
    /// dungeon's script pack, the common scripts or a part cannot be made. A missing sprite
    /// bank is no failure: its pictures stay empty.
    bool Initialize(IGameServices* services) override;
    /// The state's handler; a result >= 0 enters that state at step 0. While ready, the play
    /// time grows (not when leaving) and the per-frame updates run.
    std::int32_t Update(float dt) override;
    void Draw() override;
    /// Destroys every part in the reverse grouping; harmless when nothing was built.
    void Release() override;
    void OnLostDevice() override;
    void OnResetDevice() override;
    /// The floor map while a floor is built; null otherwise.
    const SerializeObject* FloorMap() const override;
    std::vector<SavedPartner> FloorPartners() const override;

    /// Starts the turn loop of a floor, the music, the indicator and the turn-limit cautions.
    void BeginFloor(bool resumed);
    /// The floor's music id (the monster house's when the leader stands in one); kept in the
    /// progress record.
    std::int32_t ChooseFloorBgm();
    /// Clears the floor's objects, actions and map (the party kept when asked).
    void ResetFloor(bool keepParty);
    /// The end of the leave state: friendship and story flags on a clear, the leader's
    /// belongings settled by the exit flags (a fall or a give-up at home charges the unpaid
    /// shop total), the floor reset and the home dungeon asked for.
    void SettleLeave();
    /// Saves the game; a failure shows "セーブに失敗しました。" and the run goes on.
    void SaveGame();

    // ITurnRunHost
    std::uint32_t GetGameFlags() const override { return flags_; }
    void SetGameFlags(std::uint32_t bits) override { flags_ |= bits; }
    bool IsBossFloor() const override;
    void CallIsAchievedGoal(const std::vector<std::int32_t>& values) override;
    void StepOnTrap(IGameObj* trapItem, CActor& actor) override;
    bool AffectsFloatingActors(const IGameObj* landform) override;
    void QueueLandformTurnActions() override;
    void UpdateEnemyPop(std::int32_t turnNumber) override;
    void KeepLeaderDeath(std::int32_t causeKind, std::int32_t causeId, const std::string& killerName) override;

    // IFloorRunState
    std::int32_t MonsterHouseIndex() const override;
    std::string MonsterHouseMessage() const override;
    std::int32_t MonsterHouseBgm() const override;
    std::int32_t CurrentBgm() const override;
    void SetCurrentBgm(std::int32_t bgm) override;
    void StopAllVoices() override;
    std::int32_t ShopUnpaidTotal() const override;
    bool CheckThief() override;
    bool IsThiefMode() const override;
    IGameObj* OpenableLandform(const CCell* under, const CCell* front) const override;
    bool InteractLandform(IGameObj& landform, CActor& actor) override;
    std::int32_t LandformKind(const IGameObj* landform) const override;

    std::int32_t GetState() const { return state_; }
    std::int32_t GetStep() const { return step_; }
    bool IsReady() const { return ready_; }
    IGameServices* GetServices() const { return services_; }
    CDungeonMap* GetMap() const { return map_.get(); }
    CGameObjManager* GetObjects() const { return objects_.get(); }
    CActionManager* GetActions() const { return actions_.get(); }
    TurnManager* GetTurns() const { return turns_.get(); }
    CDungeonCamera* GetCamera() const { return camera_.get(); }
    CDungeonEffect* GetEffect() const { return effect_.get(); }
    DungeonDescription* GetDescription() const { return description_.get(); }
    ScriptManager* GetScripts() const { return scripts_.get(); }
    AdventurePlayer* GetStory() const { return story_.get(); }
    CPandaemonium* GetOverlay() const { return overlay_.get(); }
    DungeonGuide* GetGuide() const { return guide_.get(); }
    CFloorAnnounce* GetAnnounce() const { return announce_.get(); }
    ResultScreen* GetResult() const { return result_.get(); }
    DungeonScreen* GetScreen() const { return screen_.get(); }
    DungeonMenuController* GetMenus() const { return menus_.get(); }
    HeadupDisplay* GetHud() const { return hud_.get(); }
    DungeonMessageWindow* GetMessages() const { return messages_.get(); }
    CShop* GetShop() const { return shop_.get(); }
    /// The dungeon-state flag byte of the run in progress (bit 1: the party is a thief): it
    /// lives for the dungeon visit and is saved with the run.
    std::uint8_t DungeonStateFlags() const;
    /// The floor's leader (the map's), or null.
    CActor* GetLeader() const;

private:
    std::int32_t StateFloorStart(float dt);
    std::int32_t StateFloorPlay(float dt);
    std::int32_t StateLeaveDungeon(float dt);
    /// Step 0 of a floor start; -1 to stay, or the run ended (the title asked for). A floor the
    /// memory cannot hold is refused as a failing one is.
    bool BuildFloor();
    /// Reads the floor, builds its map and places what it holds; false once the floor start
    /// failed.
    bool LayFloor();
    /// Whether the floor's start ran past its load's time; said with the floor's place, which
    /// `failure` (when given) keeps as "<place>: <why>".
    bool FloorStartPastTime(const ScriptLoad& floorStart, std::string* failure) const;
    /// The floor cannot be built: shows `message` and leaves for the title.
    void FailFloorStart(const std::string& message);
    /// A continued floor that cannot be brought back: handled as an unreadable save.
    void FailResume();
    void WireActors();
    /// The floor shop over the progress record's purse and debt, and its action slots.
    void WireShop();
    void UpdateParts(float dt);
    /// Keeps the floor's minimap and the menus' shown flag in step around the menu update.
    void UpdateMenus(float dt);
    void DrawInterface();
    void DrawWaitingPicture();
    bool FadeSettled() const;
    bool StoryShowing() const;
    GameProgressData& Progress() const;
    void NewFloorThread();
    /// Calls the floor script's global function on the floor thread, protected, no results.
    /// A missing function is reported and passed over (true); one that fails or meets its
    /// bound answers false, reported and its "<place>, function <name>: <why>" kept in `failure`.
    bool CallFloorFunction(const char* name, std::string& failure);
    /// Reports a floor script's failure on the debug output with its pack, chunk, floor and function.
    void ReportFloorScriptError(const char* function, const std::string& why) const;
    void ReleaseFloorThread();

    IGameServices* services_ = nullptr;
    std::unique_ptr<ScriptManager> scripts_;
    CoroutineHandle* floorThread_ = nullptr;
    std::unique_ptr<DungeonDescription> description_;
    std::unique_ptr<CDungeonCamera> camera_;
    std::unique_ptr<DungeonMapHost> mapHost_;
    std::unique_ptr<DungeonPopulationHost> populationHost_;
    std::unique_ptr<CShop> shop_;
    std::unique_ptr<RunShopDialog> shopDialog_;
    std::unique_ptr<CDungeonMap> map_;
    std::unique_ptr<CActionManager> actions_;
    std::unique_ptr<TurnManager> turns_;
    std::unique_ptr<ActionMakers> makers_;
    std::unique_ptr<ItemActorHost> itemHost_;
    std::unique_ptr<AdventureConversation> conversations_;
    std::unique_ptr<CutInManager> cutIns_;
    std::unique_ptr<AdventurePlayer> story_;
    std::unique_ptr<DungeonGuide> guide_;
    std::unique_ptr<ResultScreen> result_;
    std::unique_ptr<CFloorAnnounce> announce_;
    std::unique_ptr<CPandaemonium> overlay_;
    std::unique_ptr<CDungeonEffect> effect_;
    std::unique_ptr<DungeonMessageWindow> messages_;
    std::unique_ptr<HeadupDisplay> hud_;
    std::unique_ptr<DungeonMenuController> menus_;
    std::unique_ptr<DungeonScreen> screen_;
    std::unique_ptr<CGameObjManager> objects_;
    bool ownsPool_ = false;

    std::int32_t state_ = kFloorStart;
    std::int32_t previousState_ = -1;
    std::int32_t step_ = 0;
    float waitTimers_[2] = {0, 0};
    std::uint32_t flags_ = 0;
    /// The minimap's shown flag as the menus see it (they hide the minimap while open).
    bool minimapShown_ = true;
    bool menusWereOpen_ = false;
    /// The interface sheet of the menus, windows and head-up display (the common bank's entry).
    Kavra::CTexCache* uiSheets_ = nullptr;
    std::int16_t alarmMusic_ = -1;
    bool ready_ = false;
    bool prologuePlaying_ = false;
    bool floorStartFailed_ = false;
};
