#include "UiScreens.h"

#include "app/CGameManager.h"
#include "app/GameProgressData.h"
#include "app/GameSetting.h"
#include "app/HeadlessRun.h"
#include "app/KaSceneController.h"
#include "adventure/AdventurePlayer.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/CDungeonScene.h"
#include "dungeon/run/GameSceneKinds.h"
#include "engine/graphics/IKavraGraphics.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraTextureManager.h"
#include "engine/thread/WorkerThreadPool.h"
#include "game/objects/IGameObj.h"
#include "game/actions/CActionManager.h"
#include "game/actors/CActor.h"
#include "game/turns/CCautionAction.h"
#include "dungeon/DungeonDescription.h"
#include "items/CDungeonItemManager.h"
#include "items/CItem.h"
#include "items/CTrapImpl.h"
#include "items/IItemImpl.h"
#include "items/ItemLibrary.h"
#include "platform/gl/RenderDevice.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <unistd.h>

namespace {

constexpr std::uint32_t kPressFrames = 2;
constexpr std::uint32_t kStepGap = 22;
constexpr std::uint32_t kWalkHold = 6; // a direction walks once held for its fifth frame
constexpr std::uint32_t kWalkGap = 20;
constexpr std::uint32_t kWalkLimit = 300;
/// Frames of play before the script's first step: the floor's banner and guide settle.
constexpr std::uint64_t kSettleFrames = 90;
/// The whole run's limit: a script that never reaches its picture ends with an error.
constexpr std::uint64_t kFrameLimit = 20000;
constexpr std::int32_t kStairCategory = 13;
constexpr std::int32_t kAmuletCategory = 2;

// Keyboard keys of the default binds, by the button's name in the dungeon.
const std::map<std::string, int> kKeys = {
    {"up", 120},   {"right", 123},  {"down", 125},     {"left", 122}, {"menu", 30},  {"confirm", 43},
    {"cancel", 29}, {"turn", 44},   {"barrage", 15},   {"roomdash", 16}, {"map", 56}, {"suspend", 17},
};
constexpr int kConfirm = 43;
constexpr int kArrowOf[4] = {120, 123, 125, 122}; // up, right, down, left
constexpr GridPoint kStepOf[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

const std::vector<UiScreen> kScreens = {
    // From the home floor a new game starts on: the gate in the south wall opens the route
    // menu; the counters in the north wall the storage, the cash box and the dispenser.
    {"route", "goto:14,12 goto:14,13 confirm wait:30", 10},
    {"storage", "goto:6,3 goto:6,2 confirm wait:30", 10},
    {"cashbox", "goto:10,3 goto:10,2 confirm wait:30", 10},
    {"dispenser", "goto:14,3 goto:14,2 confirm wait:30", 10},
    {"storage-list", "goto:6,3 goto:6,2 confirm wait:30 down confirm wait:30", 10},
    // A choice box answering: the cash box's second answer at the top of its pulse (1.2 s after
    // the cursor came to it), and the storage's "ひきだす" in its decided flash (0.4 s after
    // confirm, before the list opens at 0.9 s).
    {"choice-pulse", "goto:10,3 goto:10,2 confirm wait:30 down", 48},
    {"choice-decided", "goto:6,3 goto:6,2 confirm wait:30 down confirm", 0},
    // A character's choice: the leader walks up to Kanako, faces her and presses the examining
    // key; she offers talk and her forging.
    {"npc", "goto:23,4 talk confirm wait:30", 10},
    // The partner menus want a partner: Reimu joins through her menu's third answer. Joining
    // is offered once the first route is cleared (global flag 12), which the set-up step
    // stands in for. Then the cross menu's left opens the partner cross while the menu
    // button stays held, and its right the partner menu.
    {"partner-cross", "flag:12 goto:5,5 talk confirm wait:30 down down confirm wait:90 hold:menu wait:20 left wait:30", 10},
    {"partner", "flag:12 goto:5,5 talk confirm wait:30 down down confirm wait:90 hold:menu wait:20 left wait:20 right wait:10 release:menu wait:40", 10},
    // The partner menu's skill window: Reimu wears a paper fortune (five basic slots) with four
    // basic abilities of long names (set-up steps); the menu button and down turn to the
    // skill window.
    {"partner-skills", "flag:12 goto:5,5 talk confirm wait:30 down down confirm wait:90 wear:36 skill:102 skill:103 skill:104 skill:105 hold:menu wait:20 left wait:20 right wait:10 release:menu wait:40 hold:menu down release:menu wait:30", 10},
    // The head-up display and the message window: in the dungeon the leader walks onto the
    // nearest item (it is picked up, or as a trap it springs), so the window shows what happened.
    {"hud", "goto:14,12 goto:14,13 confirm wait:30 confirm wait:30 floor item", 40},
    // The cross menu, open while its button is held.
    {"cross", "hold:menu wait:30", 10},
    // The inventory: a new game carries nothing, so the leader is given a waffle and a drug (a
    // set-up step); the cross menu's up panel lists them, confirm opens the first one's commands.
    {"inventory", "give:3,2 give:4,0 hold:menu wait:20 up release:menu wait:40 confirm wait:30", 10},
    // A field card declared on the first floor: the leader is given the card that breaks every
    // wall (a set-up step: the sample drops it from the third floor on), opens the item screen,
    // where it is the only line, and declares it with the first command; the picture is taken
    // once the blasts are over, the floor one room and the log saying so.
    {"card-wall", "goto:14,12 goto:14,13 confirm wait:30 confirm wait:30 floor give:5,1 hold:menu wait:20 up release:menu wait:40 confirm wait:20 confirm", 170},
    // The suspend dialog: its own button, the choice of suspending or giving up.
    {"suspend", "suspend wait:30", 10},
    // The stair menu: in the dungeon the leader walks onto the nearest stairs, which open it.
    {"stairs", "goto:14,12 goto:14,13 confirm wait:30 confirm wait:30 floor stairs wait:30", 10},
    // Past the stairs: the menu's first choice goes on; the floor fades out and its epilogue's
    // line waits for the player over the dark; confirmed, the next floor opens with its prologue.
    {"epilogue", "goto:14,12 goto:14,13 confirm wait:30 confirm wait:30 floor stairs wait:30 confirm wait:90", 10},
    {"next-floor", "goto:14,12 goto:14,13 confirm wait:30 confirm wait:30 floor stairs wait:30 confirm wait:90 confirm wait:20 confirm wait:60 story", 40},
    // Things lying on the first floor as a player meets them: the floor's own drops and
    // stairs, with a waffle, a tea, a yin-yang ball and a trap (shown as if found) laid about
    // the leader.
    {"floor-items", "goto:14,12 goto:14,13 confirm wait:30 confirm wait:30 floor lay:3,2 lay:4,0 lay:0,0 lay:10,0 wait:20", 10},
    // The second route, open once the first is cleared (global flag 2, which the set-up step
    // stands in for): its one short floor in play.
    {"route-two", "flag:2 goto:14,12 goto:14,13 confirm wait:30 down confirm wait:30 floor wait:30", 10},
    // The turn limit's warning: queued for the leader (as turn 800 would), it plays once the
    // leader has taken a step, its picture in the middle of the screen and its line below.
    {"caution", "goto:14,12 goto:14,13 confirm wait:30 confirm wait:30 floor caution playing left:6", 0},
    // A fight: the leader walks up to the nearest character, an enemy, and strikes it; the
    // picture is taken while the damage pops up.
    {"fight", "goto:14,12 goto:14,13 confirm wait:30 confirm wait:30 floor talk confirm", 12},
    // The configuration menu's four tabs, from the cross menu's right panel on the first floor
    // of the sample dungeon just after it starts (the backlog then holds the floor's first
    // messages). Leaving the cross menu blanks the buttons until none is down, so the menu
    // button is let go a while before the tab buttons (roomdash 9, barrage 8) are pressed.
    {"config-backlog", "goto:14,12 goto:14,13 confirm wait:30 confirm wait:30 floor hold:menu wait:10 right release:menu wait:30", 10},
    {"config-settings", "goto:14,12 goto:14,13 confirm wait:30 confirm wait:30 floor hold:menu wait:10 right release:menu wait:10 roomdash wait:30", 10},
    {"config-keys", "goto:14,12 goto:14,13 confirm wait:30 confirm wait:30 floor hold:menu wait:10 right release:menu wait:10 roomdash roomdash wait:30 confirm wait:30", 10},
    {"config-manual", "goto:14,12 goto:14,13 confirm wait:30 confirm wait:30 floor hold:menu wait:10 right release:menu wait:10 barrage confirm down wait:30", 10},
    // The name-entry keyboard: the leader is given a container (a new game carries nothing that
    // takes a name); in the inventory (its last line, up from the first) the rename button b11
    // opens the keyboard, where "かばん" is typed.
    {"name-entry", "give:7,5 hold:menu wait:20 up release:menu wait:40 up b11 wait:30 down confirm down down left left left left left confirm down left confirm wait:30", 10},
    // The result screen: in the dungeon the suspend dialog's b4 gives the run up, and yes.
    {"result", "goto:14,12 goto:14,13 confirm wait:30 confirm wait:30 floor item suspend wait:30 b4 wait:30 confirm wait:30", 240},
};

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

bool ReadCount(const std::string& text, std::uint32_t& out)
{
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = static_cast<std::uint32_t>(std::stoul(text));
    return true;
}

/// Reads "A,B" (two counts) into `a` and `b`.
bool ReadPair(const std::string& text, std::int32_t& a, std::int32_t& b)
{
    const std::vector<std::string> parts = Split(text, ',');
    std::uint32_t first = 0, second = 0;
    if (parts.size() != 2 || !ReadCount(parts[0], first) || !ReadCount(parts[1], second))
        return false;
    a = static_cast<std::int32_t>(first);
    b = static_cast<std::int32_t>(second);
    return true;
}

bool HoldsStairs(const CCell& cell)
{
    const auto* item = dynamic_cast<const CItem*>(cell.Occupant(kGameObjItem));
    return item && item->GetItem() && item->GetItem()->GetCategory() == kStairCategory;
}

bool HoldsOtherItem(const CCell& cell) { return cell.Occupant(kGameObjItem) && !HoldsStairs(cell); }

// Whether a walk goes round the characters standing about: a character in the way is talked
// to, swapped with or fought rather than walked past.
bool gAvoidCharacters = false;

// Where a "goto" step walks: the cell its coordinates name.
GridPoint gTarget{};
bool IsTarget(const CCell& cell) { return cell.X == gTarget.x && cell.Y == gTarget.y; }

// Where a "talk" step walks: a free cell next to a character other than the leader.
const CDungeonMap* gMap = nullptr;
const IGameObj* gLeader = nullptr;
bool NextToCharacter(const CCell& cell)
{
    if (cell.Occupant(kGameObjActor) && cell.Occupant(kGameObjActor) != gLeader)
        return false;
    for (const GridPoint step : {GridPoint{0, -1}, GridPoint{1, 0}, GridPoint{0, 1}, GridPoint{-1, 0}}) {
        const CCell* next = gMap->GetCell(cell.X + step.x, cell.Y + step.y);
        if (next && next->Occupant(kGameObjActor) && next->Occupant(kGameObjActor) != gLeader)
            return true;
    }
    return false;
}

constexpr int kArrived = -2, kNoWay = -1;

// The first of the four directions on a shortest walk over floor cells from `from` to the
// nearest cell the goal holds for; kArrived when standing on one, kNoWay without a walk. The
// walk steps on no stairs but its goal's: stairs open their menu.
int FirstStepTo(const CDungeonMap& map, GridPoint from, bool (*goal)(const CCell&))
{
    const CCell* start = map.GetCell(from.x, from.y);
    if (!start)
        return kNoWay;
    if (goal(*start))
        return kArrived;
    const auto key = [&](GridPoint p) { return p.y * map.GetWidth() + p.x; };
    std::map<std::int32_t, int> firstStep; // cell -> the first step of the walk that reached it
    std::deque<GridPoint> open{from};
    firstStep[key(from)] = kNoWay;
    while (!open.empty()) {
        const GridPoint at = open.front();
        open.pop_front();
        for (int d = 0; d < 4; ++d) {
            const GridPoint next{at.x + kStepOf[d].x, at.y + kStepOf[d].y};
            const CCell* cell = map.GetCell(next.x, next.y);
            if (!cell || !cell->IsFloor() || firstStep.count(key(next)))
                continue;
            if (gAvoidCharacters && cell->Occupant(kGameObjActor) && !goal(*cell))
                continue;
            const int first = at.x == from.x && at.y == from.y ? d : firstStep[key(at)];
            if (goal(*cell))
                return first;
            if (HoldsStairs(*cell))
                continue;
            firstStep[key(next)] = first;
            open.push_back(next);
        }
    }
    return kNoWay;
}

// Plays the key script on the game thread: first through the title and the floor's prologue,
// then, once the floor is in play, step by step.
class ScriptDriver {
public:
    explicit ScriptDriver(std::vector<UiScriptStep> steps, std::uint32_t waitFrames)
        : steps_(std::move(steps)), waitFrames_(waitFrames)
    {
    }

    /// Follows the run after each frame; true once the picture is due.
    bool AfterFrame(CGameManager& game, std::uint64_t frame)
    {
        auto scene = std::dynamic_pointer_cast<CDungeonScene>(game.GetSceneController()->GetTopScene());
        run_ = scene ? scene->GetDungeon() : nullptr;
        storyShowing_ = run_ && run_->GetStory() && run_->GetStory()->GetState() >= AdvState::AfterYield;
        if (playFrame_ == 0 && run_ && run_->GetState() == CDungeon::kFloorPlay && !storyShowing_ &&
            run_->GetMap() && run_->GetMap()->Leader)
            playFrame_ = frame;
        if (pictureOnAction_ && actionFrame_ == 0 && run_ && run_->GetActions() && run_->GetActions()->BatchCount() > 0)
            actionFrame_ = frame;
        if (actionFrame_ != 0)
            return frame >= actionFrame_ + waitFrames_;
        return doneFrame_ != 0 && !pictureOnAction_ && frame >= doneFrame_ + waitFrames_;
    }

    /// The keys held during `frame`.
    std::vector<int> Keys(std::uint64_t frame)
    {
        if (playFrame_ == 0)
            return LeadIn(frame);
        if (frame < playFrame_ + kSettleFrames || doneFrame_ != 0)
            return Held();
        if (awaitingFloor_)
            return AwaitFloor(frame);
        if (awaitingStory_) {
            if (storyShowing_)
                awaitingStory_ = false;
            return Held();
        }
        if (!stepStarted_) {
            stepStarted_ = true;
            stepFrame_ = frame;
            if (!StartStep(frame))
                return Held();
        }
        const std::uint64_t since = frame - stepFrame_;
        if (since < pressFrames_) {
            std::vector<int> keys = Held();
            keys.insert(keys.end(), pressed_.begin(), pressed_.end());
            return keys;
        }
        if (since + 1 >= pressFrames_ + gapFrames_)
            stepStarted_ = false; // the next frame starts the next step (or the next walk)
        return Held();
    }

    const std::string& Error() const { return error_; }

private:
    // Before the floor's play: the title's "new game", then the prologue's messages.
    std::vector<int> LeadIn(std::uint64_t frame) const
    {
        if (frame < 120)
            return frame == 20 || frame == 40 || frame == 100 ? std::vector<int>{kConfirm} : std::vector<int>{};
        // The prologue is confirmed a frame at a time, and only while it shows: a confirm
        // held into the floor's first turn would swing the leader's attack.
        if ((run_ == nullptr || storyShowing_) && frame % 12 == 0)
            return {kConfirm};
        return {};
    }

    std::vector<int> Held() const { return {held_.begin(), held_.end()}; }

    // While a "floor" step waits: the floor in play is left, the next one's prologue is
    // confirmed as it shows, and once that floor is in play the script goes on after it
    // settles (as the first floor's does).
    std::vector<int> AwaitFloor(std::uint64_t frame)
    {
        const bool playing = run_ && run_->GetState() == CDungeon::kFloorPlay && !storyShowing_ && run_->GetMap() &&
                             run_->GetMap()->Leader;
        if (!playing || !run_->IsReady())
            leftFloor_ = true;
        if (leftFloor_ && playing && run_->IsReady()) {
            awaitingFloor_ = false;
            playFrame_ = frame;
            stepStarted_ = false;
            return Held();
        }
        if (storyShowing_ && frame % 12 == 0)
            return {kConfirm};
        return Held();
    }

    // Sets up the step at the index; false when the script is over (the picture's wait starts).
    bool StartStep(std::uint64_t frame)
    {
        pressed_.clear();
        pressFrames_ = 0;
        gapFrames_ = 0;
        while (index_ < steps_.size()) {
            const UiScriptStep& step = steps_[index_];
            switch (step.kind) {
            case UiScriptStep::Kind::Hold:
                held_.insert(step.keys.begin(), step.keys.end());
                ++index_;
                continue;
            case UiScriptStep::Kind::Release:
                for (int key : step.keys)
                    held_.erase(key);
                ++index_;
                continue;
            case UiScriptStep::Kind::Wait:
                gapFrames_ = step.frames;
                ++index_;
                return true;
            case UiScriptStep::Kind::Press:
                pressed_ = step.keys;
                pressFrames_ = step.frames;
                gapFrames_ = kStepGap;
                ++index_;
                return true;
            case UiScriptStep::Kind::SetFlag:
                SetFlag(step.x);
                ++index_;
                continue;
            case UiScriptStep::Kind::Wear:
            case UiScriptStep::Kind::Skill:
                if (!(step.kind == UiScriptStep::Kind::Wear ? Wear(step.x) : AddSkill(step.x)))
                    error_ = "the partner's amulet could not be set up";
                ++index_;
                continue;
            case UiScriptStep::Kind::NextFloor:
                awaitingFloor_ = true;
                leftFloor_ = false;
                ++index_;
                return true;
            case UiScriptStep::Kind::Story:
                awaitingStory_ = true;
                ++index_;
                return true;
            case UiScriptStep::Kind::Talk:
                if (TalkStep()) {
                    if (talked_) {
                        talked_ = false;
                        ++index_;
                    }
                    return true;
                }
                walks_ = 0;
                ++index_;
                continue;
            case UiScriptStep::Kind::WalkToCell:
                gTarget = {step.x, step.y};
                if (WalkStep(IsTarget))
                    return true;
                walks_ = 0;
                ++index_;
                continue;
            case UiScriptStep::Kind::Give:
                if (!Give(step.x, step.y))
                    error_ = "the leader could not be given the item";
                ++index_;
                continue;
            case UiScriptStep::Kind::Lay:
                if (!Lay(step.x, step.y))
                    error_ = "the item could not be laid near the leader";
                ++index_;
                continue;
            case UiScriptStep::Kind::Playing:
                pictureOnAction_ = true;
                ++index_;
                continue;
            case UiScriptStep::Kind::Caution:
                if (!QueueCaution())
                    error_ = "the caution could not be queued";
                ++index_;
                continue;
            case UiScriptStep::Kind::WalkToStairs:
            case UiScriptStep::Kind::WalkToItem:
                if (WalkStep(step.kind == UiScriptStep::Kind::WalkToStairs ? HoldsStairs : HoldsOtherItem)) {
                    if (talked_) { // the last step of the walk
                        talked_ = false;
                        walks_ = 0;
                        ++index_;
                    }
                    return true;
                }
                walks_ = 0;
                ++index_;
                continue;
            }
        }
        doneFrame_ = frame;
        return false;
    }

    void SetFlag(std::int32_t flag)
    {
        GameProgressData* progress = run_ && run_->GetServices() ? run_->GetServices()->GetProgressData() : nullptr;
        if (!progress) {
            error_ = "no progress record to set a flag in";
            return;
        }
        const auto bit = static_cast<std::uint8_t>(1u << (flag % 8));
        progress->GameFlags[static_cast<std::size_t>(flag / 8)] |= bit;
    }

    // Next to a character: a step towards it (and the step is over); elsewhere one cell
    // towards the nearest cell next to one. False when there is no way.
    bool TalkStep()
    {
        CDungeonMap* map = run_ ? run_->GetMap() : nullptr;
        if (!map || !map->Leader)
            return false;
        const GridPoint at = map->Leader->cell;
        for (int d = 0; d < 4; ++d) {
            const CCell* cell = map->GetCell(at.x + kStepOf[d].x, at.y + kStepOf[d].y);
            if (cell && cell->Occupant(kGameObjActor) && cell->Occupant(kGameObjActor) != map->Leader) {
                pressed_ = {kArrowOf[d]};
                pressFrames_ = kWalkHold;
                gapFrames_ = kWalkGap;
                talked_ = true;
                return true;
            }
        }
        gLeader = map->Leader;
        gMap = map;
        return WalkStep(NextToCharacter);
    }

    // A new item of the category and kind put into the leader's inventory; false when there is
    // no leader, no such item or no room.
    bool Give(std::int32_t category, std::int32_t kind)
    {
        CDungeonMap* map = run_ ? run_->GetMap() : nullptr;
        auto* leader = map ? dynamic_cast<CActor*>(map->Leader) : nullptr;
        CDungeonItemManager* registry = ItemRegistry();
        IItemImpl* item = leader && registry ? registry->CreateItem(category, kind) : nullptr;
        if (!item)
            return false;
        if (leader->PutInInventory(item) == item)
            return true;
        registry->DestroyItem(item, false);
        return false;
    }

    CActor* FirstPartner() const
    {
        CDungeonMap* map = run_ ? run_->GetMap() : nullptr;
        return map && map->PartnerCount > 0 ? dynamic_cast<CActor*>(map->Partners[0]) : nullptr;
    }

    // A new amulet of the kind worn by the first partner; false without a partner or amulet.
    bool Wear(std::int32_t kind)
    {
        CActor* partner = FirstPartner();
        CDungeonItemManager* registry = ItemRegistry();
        IItemImpl* amulet = partner && registry ? registry->CreateItem(kAmuletCategory, kind) : nullptr;
        if (!amulet)
            return false;
        if (partner->PutInInventory(amulet) == amulet && partner->EquipAmulet(amulet) == 0)
            return true;
        registry->DestroyItem(amulet, false);
        return false;
    }

    // The ability added to the first partner's amulet; false when it has none or refuses it.
    bool AddSkill(std::int32_t ability)
    {
        CActor* partner = FirstPartner();
        IItemImpl* amulet = partner ? partner->GetAmulet() : nullptr;
        return amulet && amulet->AddAbility(static_cast<std::int16_t>(ability));
    }

    // A new item of the category and kind laid on the first free cell two or three steps from
    // the leader, in view; a trap is laid revealed. False when none could be laid.
    bool Lay(std::int32_t category, std::int32_t kind)
    {
        static constexpr GridPoint kAround[] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}, {2, 2}, {-2, -2}, {2, -2},
                                                {-2, 2}, {3, 0}, {-3, 0}, {3, 1}, {-3, 1}, {1, 2}, {-1, -2}};
        CDungeonMap* map = run_ ? run_->GetMap() : nullptr;
        CDungeonItemManager* registry = ItemRegistry();
        if (!map || !map->Leader || !registry)
            return false;
        const GridPoint at = map->Leader->cell;
        for (const GridPoint& step : kAround) {
            IItemImpl* item = registry->CreateItem(category, kind);
            if (!item)
                return false;
            if (auto* trap = dynamic_cast<CTrapImpl*>(item))
                trap->revealed = true;
            if (map->PlaceItem(item, {at.x + step.x, at.y + step.y}, 0))
                return true;
        }
        return false;
    }

    // The turn limit's warning queued for the leader; false without a leader.
    bool QueueCaution()
    {
        CDungeonMap* map = run_ ? run_->GetMap() : nullptr;
        auto* leader = map ? dynamic_cast<CActor*>(map->Leader) : nullptr;
        return leader && run_->GetActions()->PushAction(
                             new CCautionAction(leader, CCautionAction::kWarning, run_->GetDescription()->InterfaceTextures()));
    }

    // One cell towards the nearest goal; false once the leader stands on it (or cannot get
    // there).
    bool WalkStep(bool (*goal)(const CCell&))
    {
        CDungeonMap* map = run_ ? run_->GetMap() : nullptr;
        // Round the characters where there is a way, else through them (an enemy is fought).
        gAvoidCharacters = true;
        int direction = map && map->Leader ? FirstStepTo(*map, map->Leader->cell, goal) : kNoWay;
        gAvoidCharacters = false;
        if (direction == kNoWay && map && map->Leader)
            direction = FirstStepTo(*map, map->Leader->cell, goal);
        if (direction == kArrived)
            return false;
        if (direction == kNoWay || ++walks_ > kWalkLimit) {
            error_ = "the leader found no way to its goal";
            return false;
        }
        // A character that stays in the way (asleep) is struck once the leader faces it.
        const GridPoint at = map->Leader->cell;
        const CCell* next = map->GetCell(at.x + kStepOf[direction].x, at.y + kStepOf[direction].y);
        const bool blocked = next && next->Occupant(kGameObjActor) && next->Occupant(kGameObjActor) != map->Leader;
        pressed_ = {blocked && lastDirection_ == direction ? kConfirm : kArrowOf[direction]};
        // An item is picked up as the leader steps on it: that step ends the walk.
        if (!blocked && next && goal == HoldsOtherItem && goal(*next))
            talked_ = true;
        lastDirection_ = direction;
        pressFrames_ = kWalkHold;
        gapFrames_ = kWalkGap;
        return true;
    }

    int lastDirection_ = kNoWay;
    std::vector<UiScriptStep> steps_;
    std::uint32_t waitFrames_;
    CDungeon* run_ = nullptr;
    bool storyShowing_ = false;
    std::uint64_t playFrame_ = 0;
    std::uint64_t doneFrame_ = 0;
    std::size_t index_ = 0;
    bool stepStarted_ = false;
    std::uint64_t stepFrame_ = 0;
    std::vector<int> pressed_;
    std::uint64_t pressFrames_ = 0;
    std::uint64_t gapFrames_ = 0;
    std::set<int> held_;
    std::uint32_t walks_ = 0;
    bool talked_ = false; ///< the step just pressed is the walk's last
    bool awaitingFloor_ = false;
    bool awaitingStory_ = false;
    bool leftFloor_ = false;
    bool pictureOnAction_ = false; ///< the picture waits for an action to play
    std::uint64_t actionFrame_ = 0; ///< the frame it began on
    std::string error_;
};

} // namespace

const std::vector<UiScreen>& UiScreens() { return kScreens; }

std::vector<UiScriptStep> ParseUiScript(const std::string& script, std::string& error)
{
    std::vector<UiScriptStep> steps;
    const auto keysOf = [&](const std::string& names, std::vector<int>& keys) {
        for (const std::string& name : Split(names, '+')) {
            const auto found = kKeys.find(name);
            std::uint32_t button = 0;
            if (found != kKeys.end())
                keys.push_back(found->second);
            else if (name.size() > 1 && name[0] == 'b' && ReadCount(name.substr(1), button) &&
                     button < GameSetting::kDefaultKeyboardKeys.size())
                keys.push_back(GameSetting::kDefaultKeyboardKeys[button]);
            else
                return false;
        }
        return !keys.empty();
    };
    for (const std::string& word : Split(script, ' ')) {
        UiScriptStep step;
        const std::size_t colon = word.find(':');
        const std::string head = word.substr(0, colon);
        const std::string tail = colon == std::string::npos ? "" : word.substr(colon + 1);
        bool ok = true;
        if (head == "goto") {
            step.kind = UiScriptStep::Kind::WalkToCell;
            ok = ReadPair(tail, step.x, step.y);
        } else if (head == "flag") {
            step.kind = UiScriptStep::Kind::SetFlag;
            std::uint32_t flag = 0;
            ok = ReadCount(tail, flag) && flag < GameProgressData::kFlagBytes * 8;
            step.x = static_cast<std::int32_t>(flag);
        } else if (word == "talk") {
            step.kind = UiScriptStep::Kind::Talk;
        } else if (word == "floor") {
            step.kind = UiScriptStep::Kind::NextFloor;
        } else if (word == "story") {
            step.kind = UiScriptStep::Kind::Story;
        } else if (word == "playing") {
            step.kind = UiScriptStep::Kind::Playing;
        } else if (word == "caution") {
            step.kind = UiScriptStep::Kind::Caution;
        } else if (head == "wear" || head == "skill") {
            step.kind = head == "wear" ? UiScriptStep::Kind::Wear : UiScriptStep::Kind::Skill;
            std::uint32_t value = 0;
            ok = ReadCount(tail, value) && value < 1000;
            step.x = static_cast<std::int32_t>(value);
        } else if (head == "give") {
            step.kind = UiScriptStep::Kind::Give;
            ok = ReadPair(tail, step.x, step.y); // category, kind
        } else if (head == "lay") {
            step.kind = UiScriptStep::Kind::Lay;
            ok = ReadPair(tail, step.x, step.y); // category, kind
        } else if (word == "stairs" || word == "item") {
            step.kind = word == "stairs" ? UiScriptStep::Kind::WalkToStairs : UiScriptStep::Kind::WalkToItem;
        } else if (head == "wait") {
            step.kind = UiScriptStep::Kind::Wait;
            ok = ReadCount(tail, step.frames);
        } else if (head == "hold" || head == "release") {
            step.kind = head == "hold" ? UiScriptStep::Kind::Hold : UiScriptStep::Kind::Release;
            ok = keysOf(tail, step.keys);
        } else {
            step.kind = UiScriptStep::Kind::Press;
            step.frames = kPressFrames;
            ok = keysOf(head, step.keys) && (colon == std::string::npos || ReadCount(tail, step.frames));
        }
        const bool keyed = step.kind == UiScriptStep::Kind::Press || step.kind == UiScriptStep::Kind::Hold ||
                           step.kind == UiScriptStep::Kind::Release;
        if (!ok || (keyed && step.keys.empty())) {
            error = "cannot read the step \"" + word + "\"";
            return {};
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

void SkipPixels(CGameManager& game) { game.GetGraphics()->GetDevice()->SetRasterizing(false); }

int TakeUiScreen(const UiScreen& screen, const std::filesystem::path& dataFile, const std::filesystem::path& png,
                 std::vector<Kavra::FontLib::DrawnTextBox>* texts)
{
    std::string error;
    std::vector<UiScriptStep> steps = ParseUiScript(screen.script, error);
    if (!error.empty()) {
        std::fprintf(stderr, "screens: %s: %s\n", screen.name, error.c_str());
        return 2;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "kavra-screens-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "screens: cannot make a temporary folder\n");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(folder);

    HeadlessRunRequest request;
    request.options.settingsPath = (folder / "config.ini").string();
    request.options.dataFile = dataFile.string();
    request.options.instanceName = "kavra-screens-" + std::to_string(::getpid());
    request.options.fixedFrameSeconds = 1.0f / 60;
    {
        GameSetting setting(request.options.settingsPath);
        setting.Load();
        setting.MovieQuality = 1;
        setting.FrameSkip = 0; // every frame drawn: the picture is the frame its script ends on
        setting.Save();
    }
    request.options.sceneKinds = RegisterGameSceneKinds;
    request.options.startFloor = screen.start;
    InstallItemLibrary(); // as the program's entry does: the run's items, their tables and texts
    request.frames = kFrameLimit;
    ScriptDriver driver(std::move(steps), screen.waitFrames);
    bool written = false;
    request.keysOfFrame = [&](std::uint64_t frame) { return driver.Keys(frame); };
    Kavra::FontLib::TextBoxLog textLog;
    if (texts)
        Kavra::FontLib::TextBoxLog::Install(&textLog);
    const bool textsAlone = texts && png.empty();
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool drawn) {
        // Whatever a frame set loading in the background is there by the next frame, so the
        // run does not hang on how fast the machine loads.
        if (WorkerThreadPool::Instance())
            WorkerThreadPool::WaitIdle();
        std::vector<Kavra::FontLib::DrawnTextBox> drawnTexts = textLog.Take(); // this frame's
        if (textsAlone)
            SkipPixels(game);
        if (written || !driver.AfterFrame(game, frame) || !drawn)
            return;
        auto* renderer = game.GetRenderer();
        written = textsAlone || renderer->GetTextureManager()->SaveToFile(renderer->GetRenderTarget(),
                                                                          png.string().c_str(),
                                                                          Kavra::Graphics::kKaImagePng) >= 0;
        if (texts)
            *texts = std::move(drawnTexts);
        game.RequestClose();
    };
    const HeadlessRunResult result = RunHeadless(request);
    Kavra::FontLib::TextBoxLog::Install(nullptr);
    std::filesystem::current_path(home);
    std::filesystem::remove_all(folder);
    if (!driver.Error().empty())
        std::fprintf(stderr, "screens: %s: %s\n", screen.name, driver.Error().c_str());
    if (result.exitCode != 0 || !written || !driver.Error().empty()) {
        std::fprintf(stderr, "screens: %s: the run ended with %d after %llu frames and %s\n", screen.name,
                     result.exitCode, static_cast<unsigned long long>(result.framesRun),
                     written ? "a picture" : "no picture");
        return 1;
    }
    return 0;
}
