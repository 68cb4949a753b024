/*
 * Turns an event record into the object that plays it out. CreateEventImpl picks the class by the
 * record's type; Begin says whether the event can run, Start opens a menu, dialog or story scene,
 * and Update returns true once that is over. Menu events wait for the menu controller to leave
 * menu mode, dialog events poll the dialog's result, and script events watch the story player's
 * state. The objects hold the run by reference and the actor as a plain pointer, so both must
 * outlive them.
 */
#include "dungeon/run/DungeonEvents.h"

#include "adventure/AdventurePlayer.h"
#include "app/GameProgressData.h"
#include "app/IGameServices.h"
#include "app/LuaHelpers.h"
#include "app/ScriptArgument.h"
#include "app/ScriptManager.h"
#include "app/SoundManager.h"
#include "dungeon/run/CDungeon.h"
#include "engine/input_system/KaVirtualKey.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "ui/DungeonMenuController.h"

#include <lua.hpp>

#include <vector>

namespace {

// These go straight to DungeonMenuController::OpenMenu, so each value has to match that menu's
// index in the controller.
enum eMenuIndex : std::int32_t { kStairMenuIndex = 4, kRouteSelectMenuIndex = 5, kCashBoxMenuIndex = 6, kDispenserMenuIndex = 9, kNpcMenuIndex = 10, kStorageMenuIndex = 11 };
constexpr std::int32_t kStopDashMessage = 0;
constexpr std::int32_t kRefuseSound = 3;
constexpr std::int32_t kConfirmSound = 0;
// Question and notice are kinds of dialog handed to ShowDialog, while confirmed and declined are
// answers read from GetDialogResult. Notice and confirmed are both 1 but are not interchangeable.
constexpr std::int32_t kDialogQuestion = 0;
constexpr std::int32_t kDialogNotice = 1;
constexpr std::int32_t kDialogConfirmed = 1;
constexpr std::int32_t kDialogDeclined = 2;
constexpr std::int32_t kOldWellDungeon = 12;

/// What every event kind does first: the actor stops dashing and shows its facing.
void StopAndFace(CDungeon& run, IGameObj* actor)
{
    if (!actor)
        return;
    if (CGameObjManager* objects = run.GetObjects())
        objects->SendMessage(actor->GetId(), -1, kStopDashMessage, 0, 0);
    // An actor object that is not a CActor still gets the stop message above; it just has no
    // facing motion to play.
    if (auto* real = dynamic_cast<CActor*>(actor))
        real->PlayMotion(real->GetFacing());
}

void PlaySound(CDungeon& run, std::int32_t id)
{
    if (SoundManager* sound = run.GetServices() ? run.GetServices()->GetSoundManager() : nullptr)
        sound->PlaySE(id);
}

// The press that set the event off (the examining key, which is also the menus' confirm, or the
// arrow that stepped onto the cell) must not be the menu's first answer: the keys rest until
// every one is let go.
void OpenEventMenu(CDungeon& run, DungeonMenuController& menus, std::int32_t menu, std::int32_t argument)
{
    menus.OpenMenu(menu, argument);
    if (Kavra::InputSystem::KaVirtualKey* keys = run.GetServices() ? run.GetServices()->GetVirtualKey() : nullptr)
        keys->Disable();
}

// Runs one dungeon menu from opening to closing. The menu index and argument are fixed at
// construction, so one class serves stairs, cash box, storage, dispenser and characters.
class MenuEvent : public IEventImpl {
public:
    MenuEvent(CDungeon& run, IGameObj* actor, std::int32_t menu, std::int32_t argument)
        : run_(run), actor_(actor), menu_(menu), argument_(argument)
    {
    }
    bool Begin() override { return true; }
    void Start() override
    {
        StopAndFace(run_, actor_);
        if (DungeonMenuController* menus = run_.GetMenus())
            OpenEventMenu(run_, *menus, menu_, argument_);
    }
    bool Update(float) override
    {
        DungeonMenuController* menus = run_.GetMenus();
        // The event lasts as long as the controller is in menu mode. With no controller there is
        // nothing to wait for, and the event ends on its first update.
        if (menus && menus->IsMenuMode())
            return false;
        // Cleared only after the menus have closed, so that actions issued in this visit are not
        // left pending when the event ends.
        if (menus)
            menus->ClearIssuedActions();
        return true;
    }

protected:
    CDungeon& run_;
    IGameObj* actor_;
    std::int32_t menu_;
    std::int32_t argument_;
};

// Opens the route menu only when nothing is owed to the shop. With a bill of 1 or more it shows
// the unpaid notice instead and waits for that to be confirmed.
class RouteSelectEvent : public MenuEvent {
public:
    RouteSelectEvent(CDungeon& run, IGameObj* actor) : MenuEvent(run, actor, kRouteSelectMenuIndex, 0) {}
    void Start() override
    {
        StopAndFace(run_, actor_);
        bill_ = run_.ShopUnpaidTotal();
        DungeonMenuController* menus = run_.GetMenus();
        if (!menus)
            return;
        if (bill_ <= 0) {
            OpenEventMenu(run_, *menus, menu_, argument_);
        } else {
            PlaySound(run_, kRefuseSound);
            menus->ShowDialog(kDialogNotice, kUnpaidBillText);
        }
    }
    bool Update(float dt) override
    {
        // The amount read in Start decides the branch here too. Reading the total again could
        // switch from waiting on the notice to waiting on a menu that was not opened.
        if (bill_ <= 0)
            return MenuEvent::Update(dt);
        DungeonMenuController* menus = run_.GetMenus();
        if (menus && menus->GetDialogResult() != kDialogConfirmed)
            return false;
        PlaySound(run_, kConfirmSound);
        if (menus)
            menus->CloseDialog();
        return true;
    }

private:
    std::int32_t bill_ = 0;
};

// Asks whether to take on the old well and, on a yes, sets up the next run. An unsettled shop bill
// turns the question into a notice.
class OldWellEntry : public IEventImpl {
public:
    OldWellEntry(CDungeon& run, IGameObj* actor) : run_(run), actor_(actor) {}
    bool Begin() override
    {
        menus_ = run_.GetMenus();
        return true;
    }
    void Start() override
    {
        // This event shows a dialog and does not pass through OpenEventMenu, so it has to rest the
        // keys itself.
        if (auto* keys = run_.GetServices() ? run_.GetServices()->GetVirtualKey() : nullptr)
            keys->Disable();
        StopAndFace(run_, actor_);
        refused_ = run_.ShopUnpaidTotal() != 0;
        if (!menus_)
            return;
        if (refused_) {
            PlaySound(run_, kRefuseSound);
            menus_->ShowDialog(kDialogNotice, kUnpaidBillText);
        } else {
            menus_->ShowDialog(kDialogQuestion, "古井戸に挑戦しますか？");
        }
    }
    bool Update(float) override
    {
        // A missing controller counts as declined, which ends the event without starting the
        // challenge.
        const std::int32_t result = menus_ ? menus_->GetDialogResult() : kDialogDeclined;
        // Confirming the unpaid notice gives the same result as saying yes to the question;
        // refused_ keeps that press from starting the challenge.
        if (result == kDialogConfirmed && !refused_) {
            GameProgressData& progress = *run_.GetServices()->GetProgressData();
            progress.CountOldWell();
            // Reset comes before the dungeon id is written, so that clearing the run state cannot
            // wipe the new destination.
            progress.RunState.Reset();
            progress.RunState.DungeonId = kOldWellDungeon;
            run_.SetGameFlags(kNextDungeon);
        }
        // Results other than 1 or 2 mean no answer yet, and the dialog stays up.
        if (result != kDialogConfirmed && result != kDialogDeclined)
            return false;
        if (menus_)
            menus_->CloseDialog();
        return true;
    }

private:
    CDungeon& run_;
    IGameObj* actor_;
    DungeonMenuController* menus_ = nullptr;
    bool refused_ = false;
};

// Plays a named Lua function as a story scene on its own coroutine. The coroutine is given back in
// End, and again by the destructor if End did not run; ReleaseThread nulls the pointer, so the
// second call does nothing.
class ScriptEvent : public IEventImpl {
public:
    ScriptEvent(CDungeon& run, IGameObj* actor, const EventRecord& record) : run_(run), actor_(actor), record_(record) {}
    ~ScriptEvent() override { ReleaseThread(); }
    bool Begin() override
    {
        scripts_ = run_.GetScripts();
        story_ = run_.GetStory();
        // Start, and Update after it, use both pointers without a check, so the event must not go
        // on when this returns false.
        return scripts_ != nullptr && story_ != nullptr;
    }
    void Start() override
    {
        thread_ = scripts_->CreateCoroutine();
        if (!thread_ || !thread_->thread)
            return;
        // The global is looked up only to test its type and is popped again at once, leaving the
        // coroutine's stack as it was. A name that is not a function starts no scene.
        LuaRawGlobal(thread_->thread, record_.function);
        const bool isFunction = lua_isfunction(thread_->thread, -1);
        lua_pop(thread_->thread, 1);
        if (!isFunction)
            return;
        std::vector<ScriptArgument> arguments;
        // The mode picks the arguments: 1, 4 and 5 pass value1 and value2, 3 passes value3 and
        // value4, and 2 passes none. Other modes pass none and also leave the actor's dash alone.
        switch (record_.mode) {
        case 1:
        case 4:
        case 5:
            StopDash();
            arguments = {ScriptArgument::Integer(record_.value1), ScriptArgument::Integer(record_.value2)};
            break;
        case 2: StopDash(); break;
        case 3:
            StopDash();
            arguments = {ScriptArgument::Integer(record_.value3), ScriptArgument::Integer(record_.value4)};
            break;
        default: break;
        }
        if (auto* real = dynamic_cast<CActor*>(actor_))
            real->PlayMotion(real->GetFacing());
        story_->StartScript(&arguments, thread_, record_.function);
    }
    bool Update(float) override { return story_->GetState() < AdvState::AfterYield; }
    void End() override { ReleaseThread(); }

private:
    void StopDash()
    {
        if (CGameObjManager* objects = run_.GetObjects(); objects && actor_)
            objects->SendMessage(actor_->GetId(), -1, kStopDashMessage, 0, 0);
    }
    void ReleaseThread()
    {
        if (scripts_ && thread_)
            scripts_->ReleaseCoroutine(thread_);
        thread_ = nullptr;
    }

    CDungeon& run_;
    IGameObj* actor_;
    EventRecord record_;
    ScriptManager* scripts_ = nullptr;
    AdventurePlayer* story_ = nullptr;
    CoroutineHandle* thread_ = nullptr;
};

} // namespace

std::unique_ptr<IEventImpl> CreateEventImpl(CDungeon& run, const EventRecord& record, IGameObj* actor)
{
    switch (record.type) {
    case kEventCallScript: return std::make_unique<ScriptEvent>(run, actor, record);
    case kEventStair: return std::make_unique<MenuEvent>(run, actor, kStairMenuIndex, 0);
    case kEventStairEx: return std::make_unique<MenuEvent>(run, actor, kStairMenuIndex, 1);
    case kEventRouteSelect: return std::make_unique<RouteSelectEvent>(run, actor);
    case kEventCashbox: return std::make_unique<MenuEvent>(run, actor, kCashBoxMenuIndex, 0);
    case kEventStorage: return std::make_unique<MenuEvent>(run, actor, kStorageMenuIndex, 0);
    case kEventDispenser: return std::make_unique<MenuEvent>(run, actor, kDispenserMenuIndex, 0);
    case kEventOldWell: return std::make_unique<OldWellEntry>(run, actor);
    default: break;
    }
    // Character types 7 to 20 share one menu and differ by argument: type 7 gives 0, type 9 gives
    // 2 and type 20 gives 13.
    if (record.type >= kEventFirstCharacter && record.type <= kEventLastCharacter)
        return std::make_unique<MenuEvent>(run, actor, kNpcMenuIndex, record.type - kEventFirstCharacter);
    return nullptr;
}
