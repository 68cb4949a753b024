/*
 * Runs a viewer scene with four tabs: stored run records, play statistics, replayable story events
 * and movies. Update sends each frame to the handler of the tab in tab_, and subMode_ says how
 * deep the player is inside that tab, with 0 as its top level. The drawing methods read the same
 * fields, so a change of mode shows without further calls. Draw only queues a callback; DrawAll
 * does the drawing when the queue runs it. Init must succeed before the frames start, and Exit
 * undoes it in an order that lets borrowed textures go back before their container is destroyed.
 */
#include "game/CPocketbookScene.h"

#include "adventure/AdvTextureStreamer.h"
#include "adventure/AdventurePlayer.h"
#include "app/DrawDigitSprites.h"
#include "app/GameProgressData.h"
#include "app/GameSetting.h"
#include "app/IGameServices.h"
#include "app/KaSceneController.h"
#include "app/PartyCarryOver.h"
#include "app/ScriptManager.h"
#include "app/ScriptPackRunner.h"
#include "app/SoundManager.h"
#include "app/LuaHelpers.h"
#include "dungeon/DungeonGuide.h"
#include "dungeon/ResultScreen.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/media/CBmpFont.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"
#include "engine/media/KaRenderQueue.h"
#include "engine/media/ScreenFade.h"
#include "engine/media/TheoraPlayer.h"
#include "engine/media/eDrawPriority.h"
#include "engine/thread/WorkerThreadPool.h"
#include "game/PocketbookSprites.h"
#include "game/ScriptEnumTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <iterator>

namespace {

using Kavra::Graphics::KaRectF;
using pocketbook::SheetRect;

constexpr const char* kScriptPack = "pocketbook.spk";
constexpr const char* kSpriteBank = "pocketbook.cat";
constexpr const char* kCommonBank = "dungeon_common.cat";
// Indexed by the movie quality setting: quality 1 picks the second pack, anything else the first.
constexpr const char* kMoviePacks[2] = {"movies_s.mov", "movies.mov"};
constexpr std::int32_t kBgm = 0;
constexpr float kFadeInSeconds = 0.5f, kFadeOutSeconds = 0.8f;
// In seconds. Update wraps blinkTime_ at this value and DrawSelection maps it to one full sine
// turn, so the pulse has no jump where it wraps.
constexpr float kBlinkPeriod = 0.8f;
constexpr float kPi = 3.14159265f;
// Multiplies the texture's colours by one half and leaves alpha alone, so items that are not
// selected look darker but stay opaque.
constexpr float kDim[4] = {0.5f, 0.5f, 0.5f, 1.0f};
constexpr float kWhite[4] = {1, 1, 1, 1};

// Virtual buttons.
enum : std::int32_t { kUp = 0, kRight = 1, kDown = 2, kLeft = 3, kConfirm = 5, kCancel = 6, kPrevious = 8, kNext = 9, kSkip = 11 };

// The row of the record columns' headings, above the first record.
constexpr float kRecordHeadingY = 98;
// The flag that lists each dungeon on the records tab; -1: never listed.
constexpr std::int32_t kDungeonFlags[13] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1, 203};

// Group g opens with flag g + 1.
constexpr std::int32_t kGroupCount = 11;
// The cursor rows of the group grid: groups 0-5 fill the left half, 6-10 the right.
const std::vector<std::vector<std::int32_t>> kGroupRows = {{0, 1, 6, 7}, {2, 3, 8, 9}, {4, 5, 10}};

// One replayable event: the group that lists it, the script pack entry that holds its code, the
// Lua function to start, and the progress flag that unlocks it. The chunk often equals the group
// but need not: the first event of group 0 lives in chunk 11.
struct EventEntry {
    std::int32_t group, chunk;
    const char* function;
    std::int32_t flag;
};
// The order is part of the data. A row's place in the whole table picks its title sprite through
// EventNumber, and its place among the rows of its group is its cursor index in the event list.
// Inserting or moving a row therefore shifts the titles of the rows after it.
constexpr EventEntry kEvents[] = {
    {0, 11, "opening_start", 34}, {0, 0, "chapterA_start", 35}, {0, 0, "chapterB_start", 36}, {0, 0, "chapterC_start", 37},
    {1, 1, "chapterA_start", 38}, {1, 1, "chapterB_start", 39},
    {2, 2, "chapterA_start", 40}, {2, 2, "chapterB_start", 41},
    {3, 3, "chapterA_start", 42}, {3, 3, "chapterB_start", 43},
    {4, 4, "chapterA_start", 44}, {4, 4, "chapterB_start", 45},
    {5, 11, "chapter06A_opening_start", 46}, {5, 5, "chapterB_start", 47}, {5, 5, "chapterC_start", 48},
    {5, 5, "ending_start", 49},
    {6, 6, "chapterA_start", 50}, {6, 6, "chapterB_start", 51},
    {7, 7, "chapterA_start", 52}, {7, 7, "chapterB_start", 53}, {7, 7, "chapterC_start", 54},
    {8, 8, "chapterA_start", 55}, {8, 8, "chapterB_start", 56}, {8, 8, "chapterC_start", 57},
    {9, 12, "chapterA_start", 58}, {9, 12, "chapterB_start", 59}, {9, 12, "chapterC_start", 60},
    {9, 9, "chapterD_start", 61}, {9, 9, "chapterE_start", 62}, {9, 9, "chapterF_start", 63},
    {9, 9, "chapterGa_start", 64}, {9, 9, "chapterGb_start", 65}, {9, 9, "chapterH_start", 66},
    {10, 10, "chapterA_start", 72}, {10, 10, "chapterBa_start", 73}, {10, 10, "chapterBb_start", 74},
    {10, 10, "chapterCa_start", 75}, {10, 10, "chapterCb_start", 76}, {10, 10, "chapterD_start", 77},
    {10, 10, "chapterE_start", 78}, {10, 10, "chapterF_start", 79}, {10, 11, "chapter11G_opening_start", 80},
    {10, 10, "chapterH_start", 81}, {10, 10, "chapterIa_start", 82}, {10, 10, "chapterIb_start", 83},
    {10, 10, "chapterJ_start", 84}, {10, 10, "chapterKa_start", 85}, {10, 10, "chapterKb_start", 86},
};
// Ties the table to the title sprites: adding an event here without raising the sprite side's
// count stops the build.
static_assert(std::size(kEvents) == pocketbook::kEventCount);

// In cursor order of the movies tab. Flags 34, 49 and 86 also unlock events in kEvents, so those
// movies open together with the events opening_start, ending_start and the last one of group 10.
constexpr std::int32_t kMovieFlags[4] = {34, 49, 21, 86};
constexpr std::int32_t kReimuShownFlag = 18; // "route_07_clear"

/// The place of an event in the whole list (its title's sprite).
std::int32_t EventNumber(std::int32_t group, std::int32_t index)
{
    // Counts the rows passed, whatever their group, while index counts down only on rows of the
    // wanted group, because the && skips the decrement elsewhere. For group 5, index 1: groups 0
    // to 4 take numbers 0 to 11, row 12 brings index down to 0, and row 13 matches, so the result
    // is 13.
    std::int32_t number = 0;
    for (const EventEntry& event : kEvents) {
        if (event.group == group && index-- == 0)
            return number;
        ++number;
    }
    // Reached when the group has no event at that index. DrawEvents asks only for indices that
    // EventUnlocked has already accepted.
    return -1;
}

} // namespace

// Collects a group's events in table order, so a position in the result is the same index that
// cursor_, EventUnlocked and EventNumber use. The vector is built anew on each call and is empty
// for an unknown group; the function names point to string literals and stay valid after it is
// gone.
std::vector<CPocketbookScene::EventRow> CPocketbookScene::GroupEvents(std::int32_t group)
{
    std::vector<EventRow> rows;
    for (const EventEntry& event : kEvents)
        if (event.group == group)
            rows.push_back({event.chunk, event.function, event.flag});
    return rows;
}

// Loads nothing. Resources wait for Init, which can report failure by its return value.
CPocketbookScene::CPocketbookScene(IGameServices& services) : services_(services) {}

CPocketbookScene::~CPocketbookScene()
{
    // Exit tests each resource before releasing it and clears it afterwards, so this second run
    // does nothing after an explicit Exit, and it also tidies up after an Init that stopped early.
    Exit();
}

// ---------------------------------------------------------------------------------------------
// Start and end

bool CPocketbookScene::Init()
{
    // The pool is shared through its Instance, so the scene makes one only when none exists and
    // remembers that in createdPool_. Exit then leaves a pool made by someone else running.
    if (!WorkerThreadPool::Instance()) {
        WorkerThreadPool::Create();
        createdPool_ = true;
    }
    // On failure the pool may already exist, but archiveOpen_ is still false, so Exit destroys the
    // pool and does not close the archive.
    if (!OpenScriptPack(archive_, kScriptPack))
        return false;
    archiveOpen_ = true;

    sprites_ = std::make_unique<Kavra::CTexCacheContainer>(kSpriteBank, false);
    // Slot i of sheets_ holds entry i of the bank. SheetRect::sheet is used as an index into this
    // array, so the two numberings must stay the same.
    for (std::int32_t i = 0; i < pocketbook::kSheetCount; ++i)
        sheets_[static_cast<std::size_t>(i)] = sprites_->Acquire(i, true);
    services_.GetScreenFade().FadeIn(kFadeInSeconds, 0, 0, 0);

    // Without a sprite drawer there is no guide. That is why guide_ is tested wherever it is used.
    if (auto* drawer = services_.GetSpriteDraw()) {
        Kavra::FontLib::CBmpFont* fonts = services_.GetFonts();
        // The guide writes with the second font of the array, the one DrawRecordHeadings uses too.
        // The null test comes first because adding 1 to a null pointer would give a bad address
        // that no longer looks null.
        guide_ = std::make_unique<DungeonGuide>(*drawer, fonts ? fonts + 1 : nullptr, services_.GetSetting());
    }
    common_ = std::make_unique<Kavra::CTexCacheContainer>(kCommonBank, true);
    if (guide_)
        guide_->SetTextures(common_->Acquire(0, true));
    recordViewer_ = std::make_unique<ResultScreen>(services_);

    services_.LoadGame(); // a missing or damaged save shows what the record holds
    // Both lists are built from the progress flags and records, so they must follow LoadGame;
    // built earlier, they would show the state before loading.
    BuildRecordPages();
    BuildEventPages();
    ShowGuide(kGuideRecordList);
    if (SoundManager* sound = services_.GetSoundManager())
        sound->PlayBGM(kBgm, 0);
    return true;
}

bool CPocketbookScene::Exit()
{
    if (sprites_) {
        for (std::int32_t i = 0; i < pocketbook::kSheetCount; ++i)
            if (sheets_[static_cast<std::size_t>(i)])
                sprites_->Release(i);
        // The entries belong to the container destroyed on the next line. SheetDrawer takes a null
        // slot to mean nothing to draw, whereas an old pointer would be followed.
        sheets_.fill(nullptr);
        sprites_.reset();
    }
    guide_.reset();
    recordViewer_.reset();
    // Must run while common_ still exists, because a replay holds the window textures of that
    // container and gives them back here.
    EndEventReplay();
    if (common_) {
        common_->Release(0);
        common_.reset();
    }
    if (moviePlayer_) {
        moviePlayer_->Close();
        moviePlayer_.reset();
    }
    // Destroys only a pool that Init created, and clears the mark so that a second Exit leaves any
    // later pool alone.
    if (createdPool_) {
        WorkerThreadPool::Destroy();
        createdPool_ = false;
    }
    if (archiveOpen_) {
        archive_.Close();
        archiveOpen_ = false;
    }
    return true;
}

// Drops the device objects but keeps the containers, players and mode, so OnResetDevice can fill
// the same objects again and the player stays where they were. Each member is tested because a
// replay or movie exists only while it runs.
void CPocketbookScene::OnLostDevice()
{
    if (sprites_)
        sprites_->ReleaseTextures();
    if (recordViewer_)
        recordViewer_->ReleaseTextures();
    if (common_)
        common_->ReleaseTextures();
    if (replayPlayer_)
        replayPlayer_->OnLostDevice();
    if (moviePlayer_)
        moviePlayer_->ReleaseDeviceObjects();
}

void CPocketbookScene::OnResetDevice()
{
    // The story pictures were given back when the device was lost; they load again now.
    AdvTextureStreamer::Instance().Resume();
    if (sprites_)
        sprites_->RestoreTextures();
    if (recordViewer_)
        recordViewer_->RestoreTextures();
    if (common_)
        common_->RestoreTextures();
    // A player that is present but no longer open has no movie to make device objects for.
    if (moviePlayer_ && moviePlayer_->IsOpen())
        moviePlayer_->CreateDeviceObjects();
}

// ---------------------------------------------------------------------------------------------
// Lists

bool CPocketbookScene::Flag(std::int32_t flag) const
{
    const GameProgressData* progress = services_.GetProgressData();
    // Without progress data each flag reads as clear, so content appears locked and callers need
    // no test of their own.
    return progress && progress->TestFlag(flag);
}

void CPocketbookScene::BuildRecordPages()
{
    // Rebuilds the list from nothing but leaves recordPage_ and recordRow_ alone. They index the
    // result, so a caller that rebuilds while the scene runs must bring them back into range.
    recordPages_.clear();
    const GameProgressData* progress = services_.GetProgressData();
    if (!progress)
        return;
    for (std::int32_t d = 0; d < static_cast<std::int32_t>(std::size(kDungeonFlags)); ++d) {
        const auto& records = progress->RunRecords[static_cast<std::size_t>(d)];
        // A negative DungeonId marks an empty record slot. A dungeon is listed only if its flag is
        // set and its first slot is filled, so an unlocked dungeon without a run does not appear.
        if (kDungeonFlags[d] < 0 || !Flag(kDungeonFlags[d]) || records[0].DungeonId < 0)
            continue;
        // This count becomes the range of recordIndex_ in UpdateRecords, which steps from 0 to
        // count - 1 and so relies on the filled slots standing at the front.
        const auto count = static_cast<std::int32_t>(
            std::count_if(std::begin(records), std::end(records), [](const RunRecord& r) { return r.DungeonId >= 0; }));
        // A page is started only when an entry is about to go into it, so no page is ever empty.
        // UpdateRecords depends on that when it takes a remainder by the number of rows.
        if (recordPages_.empty() || static_cast<std::int32_t>(recordPages_.back().size()) >= kEntriesPerPage)
            recordPages_.emplace_back();
        recordPages_.back().push_back({d, count});
    }
}

void CPocketbookScene::BuildEventPages()
{
    // A snapshot taken at Init: a group's lock does not change until this runs again, while
    // EventUnlocked reads the flag of a single event afresh each time.
    for (std::int32_t g = 0; g < kGroupCount; ++g)
        groupUnlocked_[static_cast<std::size_t>(g)] = Flag(g + 1);
    eventRows_ = kGroupRows;
}

bool CPocketbookScene::EventUnlocked(std::int32_t group, std::int32_t index) const
{
    const std::vector<EventRow> events = GroupEvents(group);
    // The range test must stay in front of the flag test, since && then keeps a bad index from
    // reaching the vector.
    return index >= 0 && index < static_cast<std::int32_t>(events.size()) &&
           Flag(events[static_cast<std::size_t>(index)].flag);
}

// ---------------------------------------------------------------------------------------------
// Frame

bool CPocketbookScene::Pressed(std::int32_t button) const
{
    const auto* keys = services_.GetVirtualKey();
    return keys && keys->IsPressed(button);
}

bool CPocketbookScene::Repeated(std::int32_t button) const
{
    const auto* keys = services_.GetVirtualKey();
    return keys && keys->IsRepeat(button);
}

void CPocketbookScene::PlaySE(std::int32_t id) const
{
    if (SoundManager* sound = services_.GetSoundManager())
        sound->PlaySE(id);
}

void CPocketbookScene::ShowGuide(std::int32_t line)
{
    // With help switched off the selection stays as it is, so callers may ask for a line without
    // looking at the setting.
    if (guide_ && services_.GetSetting().HelpShowing)
        guide_->Select(line);
}

bool CPocketbookScene::Update(float seconds)
{
    // Updated whatever the tab handler does, because the viewer turns its own pages; UpdateRecords
    // only opens and closes it.
    if (recordViewer_ && recordViewer_->IsActive())
        recordViewer_->Update(seconds);
    if (guide_)
        guide_->Update(seconds);
    // Keeps the time within 0 to 0.8 seconds: 0.79 plus a frame of 0.02 becomes 0.01. Without the
    // wrap the value would grow and the sine would lose precision over a long stay.
    blinkTime_ = std::fmod(blinkTime_ + seconds, kBlinkPeriod);

    // Once leaving has begun the tabs get no more input. The scene waits until the fade reports
    // Covered or Idle, and since leaving_ is not cleared, the request is repeated each frame until
    // the scene changes.
    if (leaving_) {
        const auto state = services_.GetScreenFade().state;
        if (state == Kavra::ScreenFade::Idle || state == Kavra::ScreenFade::Covered)
            if (auto* scenes = services_.GetSceneController())
                scenes->RequestScene(kTitleScene);
        return true;
    }
    switch (tab_) {
    case kRecordsTab:
        UpdateRecords();
        break;
    case kStatisticsTab:
        UpdateStatistics();
        break;
    case kEventsTab:
        UpdateEvents();
        break;
    default:
        UpdateMovies();
        break;
    }
    return true;
}

// Returns true when the tab changed, and the caller must then return at once: tab_, subMode_ and
// cursor_ already belong to the new tab, so the rest of the old handler would act on the wrong
// state.
bool CPocketbookScene::SwitchTab()
{
    std::int32_t step = 0;
    // Going back is written as adding kTabCount - 1 so that the remainder never sees a negative
    // number: with four tabs, back from tab 0 is (0 + 3) % 4 = 3.
    if (Repeated(kPrevious))
        step = kTabCount - 1;
    else if (Repeated(kNext))
        step = 1;
    if (step == 0)
        return false;
    tabIndex_ = (tabIndex_ + step) % kTabCount;
    tab_ = tabIndex_;
    // subMode_ and cursor_ are shared by the tabs and mean something different in each, so both
    // start again at 0. The records tab keeps its place, as recordPage_ and recordRow_ are
    // separate fields.
    subMode_ = 0;
    cursor_ = 0;
    // In tab order; the movies tab shows the same guide line as the events tab.
    constexpr std::int32_t kTabGuides[kTabCount] = {kGuideRecordList, kGuideStatistics, kGuideEvents, kGuideEvents};
    ShowGuide(kTabGuides[tab_]);
    PlaySE(kSECursor);
    return true;
}

void CPocketbookScene::Leave()
{
    leaving_ = true;
    // Update looks at the fade's state from the next frame on, so the fade has to start in the
    // same call that sets leaving_.
    services_.GetScreenFade().FadeOut(kFadeOutSeconds, 0, 0, 0);
    PartyCarryOver::Instance().TitleMenuFlag = 1;
}

void CPocketbookScene::UpdateRecords()
{
    // Mode 0 picks a dungeon, mode 1 picks one of its records, mode 2 has the viewer open.
    // Switching tabs and leaving are possible only in mode 0; the deeper modes step back one level
    // at a time.
    if (subMode_ == 0) {
        if (SwitchTab())
            return;
        if (Pressed(kCancel)) {
            PlaySE(kSECancel);
            Leave();
            return;
        }
        if (recordPages_.empty())
            return; // nothing listed: nothing to move to or open
        const auto pages = static_cast<std::int32_t>(recordPages_.size());
        const auto rows = static_cast<std::int32_t>(recordPages_[static_cast<std::size_t>(recordPage_)].size());
        // Pages stop at both ends while rows wrap. A page change returns to row 0, because the new
        // page may be shorter than the old row number. With three rows, up from row 0 gives (0 + 3
        // - 1) % 3 = 2.
        if (Repeated(kLeft) && recordPage_ > 0) {
            --recordPage_, recordRow_ = 0;
            PlaySE(kSECursor);
        } else if (Repeated(kRight) && recordPage_ + 1 < pages) {
            ++recordPage_, recordRow_ = 0;
            PlaySE(kSECursor);
        } else if (Repeated(kUp)) {
            recordRow_ = (recordRow_ + rows - 1) % rows;
            PlaySE(kSECursor);
        } else if (Repeated(kDown)) {
            recordRow_ = (recordRow_ + 1) % rows;
            PlaySE(kSECursor);
        } else if (Pressed(kConfirm)) {
            const RecordEntry& entry = recordPages_[static_cast<std::size_t>(recordPage_)][static_cast<std::size_t>(recordRow_)];
            const GameProgressData* progress = services_.GetProgressData();
            if (progress && progress->RunRecords[static_cast<std::size_t>(entry.dungeon)][0].DungeonId >= 0) {
                subMode_ = 1;
                recordIndex_ = 0;
                ShowGuide(kGuideRecordRows);
                PlaySE(kSEConfirm);
            } else {
                PlaySE(kSERefused);
            }
        }
        return;
    }

    // Modes 1 and 2 are entered only after a row was chosen from a list that is not empty, so both
    // indices are valid here without another test.
    const RecordEntry& entry = recordPages_[static_cast<std::size_t>(recordPage_)][static_cast<std::size_t>(recordRow_)];
    if (subMode_ == 1) {
        // At least 1, so the remainders below cannot divide by zero.
        const std::int32_t count = std::max(entry.records, 1);
        if (Repeated(kUp)) {
            recordIndex_ = (recordIndex_ + count - 1) % count;
            PlaySE(kSECursor);
        } else if (Repeated(kDown)) {
            recordIndex_ = (recordIndex_ + 1) % count;
            PlaySE(kSECursor);
        } else if (Pressed(kConfirm)) {
            const GameProgressData* progress = services_.GetProgressData();
            if (progress && recordViewer_) {
                // The viewer is given its record before it is opened, so its first active frame
                // already has the data.
                recordViewer_->ShowStored(
                    progress->RunRecords[static_cast<std::size_t>(entry.dungeon)][static_cast<std::size_t>(recordIndex_)]);
                recordViewer_->Open();
            }
            // Set even if there was nothing to show; the next confirm then brings the player back
            // to mode 1.
            subMode_ = 2;
            PlaySE(kSEConfirm);
            if (guide_)
                guide_->Hide();
        } else if (Pressed(kCancel)) {
            subMode_ = 0;
            PlaySE(kSECursor);
            ShowGuide(kGuideRecordList);
        }
        return;
    }

    // The viewer turns its own pages; confirm closes it.
    if (Pressed(kConfirm)) {
        // This alone hides the viewer, since Update and DrawAll both skip it when it is not
        // active.
        if (recordViewer_)
            recordViewer_->SetActive(false);
        subMode_ = 1;
        PlaySE(kSEConfirm);
        ShowGuide(kGuideRecordRows);
    }
}

void CPocketbookScene::UpdateStatistics()
{
    if (SwitchTab())
        return;
    if (Pressed(kCancel)) {
        PlaySE(kSECancel);
        Leave();
    }
}

void CPocketbookScene::MoveEventCursor(std::int32_t positionDelta, std::int32_t rowDelta)
{
    const auto rows = static_cast<std::int32_t>(eventRows_.size());
    // The cursor is row * 4 + position, although the last row has only three groups. Down from
    // cursor 7 (row 1, position 3) reaches row 2, where the position is cut to 2, giving cursor
    // 10. Right from there wraps to (2 + 1) % 3 = 0, cursor 8. The old position is not remembered:
    // up from cursor 10 gives 6, not 7.
    std::int32_t row = cursor_ / 4, position = cursor_ % 4;
    // The added row count keeps the left side from going negative when moving up from row 0.
    row = (row + rowDelta + rows) % rows;
    const auto length = static_cast<std::int32_t>(eventRows_[static_cast<std::size_t>(row)].size());
    position = std::min(position, length - 1);
    position = (position + positionDelta + length) % length;
    cursor_ = row * 4 + position;
    PlaySE(kSECursor);
}

void CPocketbookScene::UpdateEvents()
{
    // Mode 0 moves over the group grid, mode 1 over the events of one group, and kReplayMode runs
    // the chosen event.
    if (subMode_ == 0) {
        if (SwitchTab())
            return;
        if (Pressed(kCancel)) {
            PlaySE(kSECancel);
            Leave();
        } else if (Pressed(kUp)) {
            MoveEventCursor(0, -1);
        } else if (Pressed(kDown)) {
            MoveEventCursor(0, 1);
        } else if (Pressed(kLeft)) {
            MoveEventCursor(-1, 0);
        } else if (Pressed(kRight)) {
            MoveEventCursor(1, 0);
        } else if (Pressed(kConfirm)) {
            const std::int32_t group = eventRows_[static_cast<std::size_t>(cursor_ / 4)][static_cast<std::size_t>(cursor_ % 4)];
            if (!groupUnlocked_[static_cast<std::size_t>(group)]) {
                PlaySE(kSERefused);
                return;
            }
            // In mode 1 the same cursor_ counts events, so the grid position is kept aside and put
            // back on cancel.
            savedCursor_ = cursor_;
            eventGroup_ = group;
            subMode_ = 1;
            cursor_ = 0;
            PlaySE(kSEConfirm);
        }
        return;
    }

    if (subMode_ == 1) {
        const std::vector<EventRow> events = GroupEvents(eventGroup_);
        const auto count = static_cast<std::int32_t>(events.size());
        // Refuses a target outside the list or equal to the present one without a sound, so the
        // key handling below can pass plain sums without checking them.
        auto moveTo = [&](std::int32_t index) {
            if (index < 0 || index >= count || index == cursor_)
                return;
            cursor_ = index;
            PlaySE(kSECursor);
        };
        if (Pressed(kUp) || Pressed(kDown)) {
            // Events are laid out in columns of two, 0 and 1, then 2 and 3, so flipping the lowest
            // bit swaps top and bottom. In a list of 15, event 14 stands alone: 14 ^ 1 is 15,
            // which moveTo refuses.
            moveTo(cursor_ ^ 1); // the other event of the column
        } else if (Pressed(kLeft)) {
            moveTo(cursor_ - 2);
        } else if (Pressed(kRight)) {
            // Normally one column to the right. The second case serves the lower row beside a last
            // column with a single event: with 15 events, 13 + 2 is past the end, so the cursor
            // goes to 14. Lists of up to four events do not take this step.
            if (cursor_ + 2 < count)
                moveTo(cursor_ + 2);
            else if (count > 4)
                moveTo(cursor_ + 1);
        } else if (Pressed(kConfirm)) {
            if (!EventUnlocked(eventGroup_, cursor_)) {
                PlaySE(kSERefused);
                return;
            }
            const EventRow& event = events[static_cast<std::size_t>(cursor_)];
            // Music, guide and mode change only after the replay has started; a failed start
            // leaves the list as it was, with the music still playing.
            if (StartEventReplay(event.chunk, event.function)) {
                PlaySE(kSEConfirm);
                if (SoundManager* sound = services_.GetSoundManager())
                    sound->StopBGM(0);
                if (guide_)
                    guide_->Hide();
                subMode_ = kReplayMode;
            }
        } else if (Pressed(kCancel)) {
            subMode_ = 0;
            cursor_ = savedCursor_;
            PlaySE(kSECancel);
        }
        return;
    }

    // Replaying.
    if (replayPlayer_ && replayPlayer_->GetState() >= AdvState::AfterYield) {
        replayPlayer_->Update(services_.GetFrameTime());
        if (replayPlayer_->GetState() >= AdvState::AfterYield)
            return;
    }
    EndEventReplay();
    if (SoundManager* sound = services_.GetSoundManager())
        sound->PlayBGM(kBgm, 0);
    ShowGuide(kGuideEvents);
    // Back to the event list; cursor_ was not touched during the replay, so the same event is
    // still selected.
    subMode_ = 1;
    // The key that closed the scene does not act again here.
    if (auto* keys = services_.GetVirtualKey())
        keys->Disable();
}

// Builds a player with a script environment of its own, runs the shared chunk and the event's
// chunk to define their functions, then starts the named function in a coroutine. The steps are
// chained through ready: after the first failure the later ones are skipped and everything is torn
// down again. It refuses to start while another replay exists.
bool CPocketbookScene::StartEventReplay(std::int32_t chunk, const char* function)
{
    if (replayPlayer_)
        return false;
    replayPlayer_ = std::make_unique<AdventurePlayer>(services_);
    replayScripts_ = std::make_unique<ScriptManager>();
    bool ready = replayPlayer_->Open(*replayScripts_, Kavra::FileArchiver::GetDataArchive(), services_.GetFonts()) &&
                 replayScripts_->Init();
    lua_State* state = ready ? replayScripts_->GetState() : nullptr;
    if (state) {
        // The enumerations go into the Lua state before any script runs, so code at the top level
        // of a script can already use them.
        ExportDungeonEnums(state);
        AdventurePlayer::RegisterVoiceEnum(state);
        ready = replayScripts_->LoadCommonScripts();
    }
    // The replay's common script, then the event's own chunk.
    for (const std::int32_t part : {kReplayCommonChunk, chunk}) {
        if (!ready)
            break;
        std::uint32_t size = 0;
        const std::uint8_t* data = archive_.GetEntryData(static_cast<std::uint32_t>(part), &size);
        // GetEntryData gives a view that the archive keeps; when there is none, ReadEntry's buffer
        // is used and must be freed with std::free. The holder lives until the end of the loop
        // pass, so the bytes last through LuaRunChunk.
        std::unique_ptr<std::uint8_t, decltype(&std::free)> read(nullptr, &std::free);
        if (!data) {
            read.reset(archive_.ReadEntry(static_cast<std::uint32_t>(part), &size));
            data = read.get();
        }
        std::string why;
        // A missing or empty entry fails without running anything; no reason text is set then, so
        // nothing is reported.
        ready = data && size > 0 && LuaRunChunk(state, data, size, &why);
        if (!why.empty()) {
            std::string message = kScriptPack;
            message.append(" chunk ").append(std::to_string(part)).append(": ").append(why);
            LuaReportError(kScriptPack, message.c_str());
        }
    }
    if (ready) {
        replayThread_ = replayScripts_->CreateCoroutine();
        replayPlayer_->SetWindowTextures(common_ ? common_->Acquire(0, true) : nullptr);
        // Recorded before the script starts, so that if StartScript fails EndEventReplay still
        // gives the textures back, and does so exactly once.
        replayWindowHeld_ = common_ != nullptr;
        replayPlayer_->Log().SetDefaultPitch(AdventurePlayer::kLogPitch);
        ready = replayPlayer_->StartScript(nullptr, replayThread_, function);
    }
    if (!ready) {
        // Nothing half-built stays: a later event may still replay.
        EndEventReplay();
        return false;
    }
    // Loading took real time, and the replay advances by GetFrameTime; without the reset its first
    // step could include the whole load.
    services_.ResetFrameTimer();
    return true;
}

// Ends a replay in any state: finished, half built, or absent. The coroutine is released while its
// script manager is still open, and the player is closed before the scripts it was opened with.
// Each step is guarded, so Exit and the failure path of StartEventReplay can both call it.
void CPocketbookScene::EndEventReplay()
{
    if (replayScripts_ && replayThread_)
        replayScripts_->ReleaseCoroutine(replayThread_);
    replayThread_ = nullptr;
    if (replayPlayer_)
        replayPlayer_->Close();
    if (replayScripts_)
        replayScripts_->Close();
    replayScripts_.reset();
    replayPlayer_.reset();
    if (replayWindowHeld_ && common_)
        common_->Release(0);
    replayWindowHeld_ = false;
}

void CPocketbookScene::UpdateMovies()
{
    if (subMode_ == 0) {
        if (SwitchTab())
            return;
        if (Pressed(kCancel)) {
            PlaySE(kSECancel);
            Leave();
            return;
        }
        // The four movies form two columns of two: 0 and 1 on the left, 2 and 3 on the right.
        // Flipping the lowest bit changes the row, adding or taking 2 changes the column, and the
        // sides do not wrap.
        std::int32_t target = cursor_;
        if (Pressed(kUp) || Pressed(kDown))
            target = cursor_ ^ 1;
        else if (Pressed(kLeft) && cursor_ >= 2)
            target = cursor_ - 2;
        else if (Pressed(kRight) && cursor_ < 2)
            target = cursor_ + 2;
        // A move ends the frame, so confirm pressed in the same frame does not start a movie.
        if (target != cursor_) {
            cursor_ = target;
            PlaySE(kSECursor);
            return;
        }
        if (!Pressed(kConfirm))
            return;
        if (!Flag(kMovieFlags[cursor_])) {
            PlaySE(kSERefused);
            return;
        }
        const GameSetting& setting = services_.GetSetting();
        // The player stays local until it has opened and started; only then does moviePlayer_ take
        // it. After a failure the member is still null, and the music has not been stopped.
        auto player = std::make_unique<Kavra::Media::TheoraPlayer>();
        // The setting is a percentage: 80 becomes 0.8.
        player->SetVolume(static_cast<float>(setting.BGMVolume) / 100.0f);
        const char* pack = kMoviePacks[setting.MovieQuality == 1 ? 1 : 0];
        platform::gl::RenderDevice* device = services_.GetRenderDevice();
        // The tests run from left to right, so Open is not reached without a device and Start is
        // not reached unless Open succeeded.
        if (!device || !player->Open(device, services_.GetAudioMixer(), pack, static_cast<std::uint32_t>(MovieEntry(cursor_))) ||
            !player->Start(false)) {
            player->Close();
            PlaySE(kSERefused);
            return;
        }
        moviePlayer_ = std::move(player);
        if (SoundManager* sound = services_.GetSoundManager())
            sound->StopBGM(0);
        if (guide_)
            guide_->Hide();
        subMode_ = 1;
        return;
    }

    // Mode 1: the movie goes on until it stops by itself or the skip button is down. Both endings
    // share the code below, which closes the player before the music starts again.
    const auto* keys = services_.GetVirtualKey();
    if (moviePlayer_ && moviePlayer_->IsPlaying() && !(keys && keys->IsDown(kSkip)))
        return;
    if (moviePlayer_) {
        moviePlayer_->RequestStop();
        moviePlayer_->Close();
        moviePlayer_.reset();
    }
    if (SoundManager* sound = services_.GetSoundManager())
        sound->PlayBGM(kBgm, 0);
    ShowGuide(kGuideEvents);
    subMode_ = 0;
}

// ---------------------------------------------------------------------------------------------
// Drawing

bool CPocketbookScene::Draw()
{
    // The callback captures this, so the scene must stay alive for as long as the queue may still
    // run it. Without a queue nothing is drawn.
    if (Kavra::KaRenderQueue* queue = services_.GetRenderQueue())
        queue->Add([this] { DrawAll(); }, Kavra::GameMenu);
    return true;
}

namespace {

// Draws parts of the sheets by SheetRect. It holds only references, so the drawing methods make
// one on the stack and drop it when they return. A sheet without a texture is skipped quietly,
// which lets a page appear piece by piece.
struct SheetDrawer {
    Kavra::Graphics::IKavraSpriteDraw& drawer;
    const std::array<Kavra::CTexCache*, 7>& sheets;

    Kavra::Graphics::IKavraTexture* Texture(std::int32_t sheet) const
    {
        Kavra::CTexCache* entry = sheets[static_cast<std::size_t>(sheet)];
        return entry ? entry->TryGetTexture(0) : nullptr;
    }
    void Draw(const SheetRect& rect, float x, float y, const float* colour = kWhite) const
    {
        Kavra::Graphics::IKavraTexture* texture = Texture(rect.sheet);
        if (!texture)
            return;
        drawer.SetColor(colour);
        const KaRectF source{rect.left, rect.top, rect.right, rect.bottom};
        // The target has the same width and height as the source, so parts are drawn without
        // scaling.
        const KaRectF destination{x, y, x + rect.Width(), y + rect.Height()};
        drawer.Draw(texture, &destination, &source);
    }
    void Number(std::uint32_t value, float rightX, float y) const
    {
        Kavra::Graphics::IKavraTexture* texture = Texture(pocketbook::kPartsSheet);
        if (!texture)
            return;
        KaRectF digits[10];
        for (std::int32_t d = 0; d < 10; ++d) {
            const SheetRect r = pocketbook::Digit(d);
            digits[d] = {r.left, r.top, r.right, r.bottom};
        }
        // The drawer keeps the last colour it was given, so white is set here; otherwise a number
        // after a dimmed part would come out dim.
        drawer.SetColor(kWhite);
        DrawDigitSprites(&drawer, texture, digits, rightX - 16, y, value);
    }
};

} // namespace

void CPocketbookScene::DrawAll()
{
    // The single null test for the drawer. The Draw methods below dereference GetSpriteDraw
    // without testing it, so they must be reached through here.
    Kavra::Graphics::IKavraSpriteDraw* drawer = services_.GetSpriteDraw();
    if (!drawer)
        return;
    drawer->SetBlendMode(Kavra::Graphics::kKaBlendAlpha);
    // Modulate is what makes the colours work: kDim darkens a part only because its texture is
    // multiplied by the colour.
    drawer->SetTextureMode(Kavra::Graphics::kKaTextureModulate);
    // A running replay or movie takes the whole screen, so neither the frame, the tabs nor the
    // guide is drawn with it.
    if (tab_ == kEventsTab && subMode_ == kReplayMode && replayPlayer_) {
        replayPlayer_->Draw();
        return;
    }
    if (tab_ == kMoviesTab && subMode_ == 1 && moviePlayer_) {
        moviePlayer_->DrawFrame();
        return;
    }
    // Drawn from back to front: the page and tabs, the tab's content, then the guide, and the
    // record viewer on top.
    DrawPocketbookFrame();
    switch (tab_) {
    case kRecordsTab:
        DrawRecords();
        break;
    case kStatisticsTab:
        DrawStatistics();
        break;
    case kEventsTab:
        DrawEvents();
        break;
    default:
        DrawMovies();
        break;
    }
    if (guide_)
        guide_->Draw();
    if (recordViewer_ && recordViewer_->IsActive())
        recordViewer_->Draw();
}

void CPocketbookScene::DrawPocketbookFrame()
{
    const SheetDrawer sheets{*services_.GetSpriteDraw(), sheets_};
    sheets.Draw({pocketbook::kBackgroundSheet, 0, 0, 1280, 720}, 0, 0);
    // Tabs stand 250 apart, at x 60, 310, 560 and 810.
    for (std::int32_t t = 0; t < kTabCount; ++t)
        sheets.Draw(pocketbook::Tab(t, t == tab_), 60.0f + static_cast<float>(t) * 250.0f, 24);
}

void CPocketbookScene::DrawPageNumber(std::int32_t number, std::int32_t total, bool leftSide)
{
    const SheetDrawer sheets{*services_.GetSpriteDraw(), sheets_};
    // The slash stands at x and the total is placed 32 further right: on the left side that is 120
    // and 152.
    const float x = leftSide ? 120.0f : 1100.0f, y = 650;
    sheets.Number(static_cast<std::uint32_t>(number), x, y);
    sheets.Draw(pocketbook::Slash(), x, y);
    sheets.Number(static_cast<std::uint32_t>(total), x + 32, y);
}

namespace {

/// The pulsing outline of the selection.
void DrawSelection(Kavra::Graphics::IKavraSpriteDraw& drawer, float blinkTime, float x, float y, float width, float height)
{
    // The quarter turn added to the sine starts the pulse at full strength: alpha is 0.35 at time
    // 0, 0.175 at 0.2 seconds and 0 at 0.4, then rises again.
    const float alpha = 0.35f * (0.5f + 0.5f * std::sin(2 * kPi * blinkTime / kBlinkPeriod + kPi / 2));
    const float colour[4] = {1, 1, 0.6f, alpha};
    // The top and bottom bars include the corners and the side bars stop short of them. The bars
    // are translucent, so an overlap would show as brighter corners.
    const KaRectF edges[4] = {{x - 4, y - 4, x + width + 4, y}, {x - 4, y + height, x + width + 4, y + height + 4},
                              {x - 4, y, x, y + height}, {x + width, y, x + width + 4, y + height}};
    for (const KaRectF& edge : edges)
        drawer.FillRect(colour, &edge);
}

} // namespace

void CPocketbookScene::DrawRecords()
{
    Kavra::Graphics::IKavraSpriteDraw& drawer = *services_.GetSpriteDraw();
    const SheetDrawer sheets{drawer, sheets_};
    if (recordPages_.empty())
        return;
    const auto& page = recordPages_[static_cast<std::size_t>(recordPage_)];
    for (std::size_t row = 0; row < page.size(); ++row) {
        const bool chosen = static_cast<std::int32_t>(row) == recordRow_;
        const float y = 120 + 62.0f * static_cast<float>(row);
        sheets.Draw(pocketbook::DungeonTitle(page[row].dungeon), 60, y, chosen ? kWhite : kDim);
        if (chosen && subMode_ == 0)
            DrawSelection(drawer, blinkTime_, 60, y, 400, 48);
    }
    if (recordPages_.size() == 2)
        DrawPageNumber(recordPage_ + 1, 2, true);

    DrawRecordHeadings();
    const GameProgressData* progress = services_.GetProgressData();
    if (!progress)
        return;
    // The right side follows the selected row even in mode 0, so moving through the list previews
    // each dungeon's records before one is opened.
    const RecordEntry& entry = page[static_cast<std::size_t>(recordRow_)];
    for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(GameProgressData::kRecordsPerDungeon); ++slot) {
        const RunRecord& record = progress->RunRecords[static_cast<std::size_t>(entry.dungeon)][static_cast<std::size_t>(slot)];
        const float y = 130 + 100.0f * static_cast<float>(slot);
        const bool chosen = subMode_ >= 1 && slot == recordIndex_;
        // The condition reads as (chosen or mode 0): all ranks are bright while the list is
        // browsed, and only the selected one once the player has gone into the records.
        sheets.Draw(pocketbook::Rank(slot + 1), 520, y, chosen || subMode_ == 0 ? kWhite : kDim);
        if (chosen)
            DrawSelection(drawer, blinkTime_, 520, y, 700, 80);
        // An empty slot still shows its rank, but no numbers or partners.
        if (record.DungeonId < 0)
            continue;
        // 359999 seconds is 99:59:59, the most that fits in two digits of hours. A time of 3725 is
        // shown as 1, 2 and 5: 3725 / 3600 is 1, 62 % 60 is 2, and 3725 % 60 is 5.
        const auto seconds = static_cast<std::uint32_t>(std::clamp(record.Time, 0.0, 359999.0));
        sheets.Number(seconds / 3600, 660, y + 8);
        sheets.Number(seconds / 60 % 60, 720, y + 8);
        sheets.Number(seconds % 60, 780, y + 8);
        sheets.Number(record.Score, 1000, y + 8);
        float iconX = 1040;
        // The position moves on only after an icon is drawn, so partner slots with a type of 4 or
        // more leave no gap.
        for (const RunPartnerSnapshot& partner : record.Partners)
            if (partner.FriendType < 4) {
                sheets.Draw(pocketbook::PartnerIcon(partner.FriendType), iconX, y);
                iconX += 56;
            }
    }
}

void CPocketbookScene::DrawRecordHeadings()
{
    Kavra::FontLib::CBmpFont* fonts = services_.GetFonts();
    if (!fonts)
        return;
    // Over the record columns: the run's hours, minutes and seconds, its score, its partners.
    struct Heading {
        const char* text;
        float x;
    };
    static constexpr Heading kHeadings[] = {{"時", 640}, {"分", 700}, {"秒", 760}, {"スコア", 928}, {"なかま", 1040}};
    const float ink[4] = {0.36f, 0.24f, 0.14f, 1};
    for (const Heading& heading : kHeadings) {
        const float position[2] = {heading.x, kRecordHeadingY};
        fonts[1].DrawText(heading.text, position, ink, std::numeric_limits<std::uint32_t>::max(), 0);
    }
}

void CPocketbookScene::DrawStatistics()
{
    const SheetDrawer sheets{*services_.GetSpriteDraw(), sheets_};
    const GameProgressData* progress = services_.GetProgressData();
    if (!progress)
        return;
    // Negative play time counts as 0. A total of 90061 seconds is shown as 1 day, 1 hour, 1 minute
    // and 1 second.
    const auto total = static_cast<std::uint64_t>(std::max(progress->PlayTime, 0.0));
    // A negative counter would turn into a huge number when made unsigned, so it is raised to 0
    // first.
    const auto counter = [](std::int32_t value) { return static_cast<std::uint32_t>(std::max(value, 0)); };
    float y = 130;
    sheets.Draw(pocketbook::StatisticsLabel(0), 100, y);
    sheets.Number(static_cast<std::uint32_t>(total / 86400), 500, y);
    sheets.Number(static_cast<std::uint32_t>(total / 3600 % 24), 580, y);
    sheets.Number(static_cast<std::uint32_t>(total / 60 % 60), 660, y);
    sheets.Number(static_cast<std::uint32_t>(total % 60), 740, y);
    // In the order of the label sprites: entry i belongs to label i + 1, as label 0 is the play
    // time.
    const std::int32_t counters[5] = {progress->RunsStarted, progress->TotalTurns, progress->EnemiesDefeated,
                                      progress->LeaderFalls, progress->Bank};
    for (std::int32_t i = 0; i < 5; ++i) {
        y += 50;
        sheets.Draw(pocketbook::StatisticsLabel(i + 1), 100, y);
        sheets.Number(counter(counters[i]), 740, y);
    }
    // Friendship over 200; Reimu's only once her route is cleared.
    for (std::int32_t type = 0; type < 4; ++type) {
        // Skipped before y moves on, so a hidden row leaves no empty line. The labels still match,
        // because they are chosen by type and not by row.
        if (type == 2 && !Flag(kReimuShownFlag))
            continue;
        y += 50;
        sheets.Draw(pocketbook::StatisticsLabel(6 + type), 100, y);
        sheets.Number(counter(progress->Friendship[type]), 660, y);
        sheets.Draw(pocketbook::Slash(), 660, y);
        sheets.Number(200, 740, y);
    }
}

void CPocketbookScene::DrawEvents()
{
    Kavra::Graphics::IKavraSpriteDraw& drawer = *services_.GetSpriteDraw();
    const SheetDrawer sheets{drawer, sheets_};
    if (subMode_ == 0) {
        for (std::size_t row = 0; row < eventRows_.size(); ++row)
            for (std::size_t position = 0; position < eventRows_[row].size(); ++position) {
                const std::int32_t group = eventRows_[row][position];
                // The extra 40 separates the two halves of the grid: the positions are x 60, 260,
                // 500 and 700.
                const float x = 60 + 200.0f * static_cast<float>(position) + (position >= 2 ? 40.0f : 0.0f);
                const float y = 130 + 160.0f * static_cast<float>(row);
                // The same row * 4 + position form that MoveEventCursor keeps; the two must change
                // together.
                const bool chosen = cursor_ == static_cast<std::int32_t>(row * 4 + position);
                if (groupUnlocked_[static_cast<std::size_t>(group)])
                    sheets.Draw(pocketbook::GroupThumbnail(group), x, y, chosen ? kWhite : kDim);
                else
                    sheets.Draw(pocketbook::Lock(), x + 40, y + 24, chosen ? kWhite : kDim);
                if (chosen)
                    DrawSelection(drawer, blinkTime_, x, y, 176, 120);
            }
        return;
    }
    const std::vector<EventRow> events = GroupEvents(eventGroup_);
    // The list shows four events, that is two columns, at a time. For cursor 9 the first column is
    // 9 / 4 * 2 = 4, so events 8 to 11 are shown.
    const std::int32_t firstColumn = cursor_ / 4 * 2;
    for (std::int32_t i = firstColumn * 2; i < std::min<std::int32_t>(firstColumn * 2 + 4, static_cast<std::int32_t>(events.size())); ++i) {
        const float x = 100 + 560.0f * static_cast<float>((i / 2) % 2), y = 200 + 200.0f * static_cast<float>(i % 2);
        const bool chosen = i == cursor_;
        if (EventUnlocked(eventGroup_, i))
            sheets.Draw(pocketbook::EventTitle(EventNumber(eventGroup_, i)), x, y, chosen ? kWhite : kDim);
        else
            sheets.Draw(pocketbook::Lock(), x, y, chosen ? kWhite : kDim);
        if (chosen)
            DrawSelection(drawer, blinkTime_, x, y, 248, 32);
    }
    // Rounded up, so a single event at the end still counts as a column: 15 events make 8.
    const auto columns = static_cast<std::int32_t>((events.size() + 1) / 2);
    if (columns > 2) {
        // Columns serve as page numbers, one on each side: with 15 events and cursor 9 the left
        // side shows 5 of 8 and the right 6 of 8. The right number is capped at the last column.
        DrawPageNumber(firstColumn + 1, columns, true);
        DrawPageNumber(std::min(firstColumn + 2, columns), columns, false);
    }
}

void CPocketbookScene::DrawMovies()
{
    Kavra::Graphics::IKavraSpriteDraw& drawer = *services_.GetSpriteDraw();
    const SheetDrawer sheets{drawer, sheets_};
    for (std::int32_t m = 0; m < pocketbook::kMovieCount; ++m) {
        // Movie m stands in column m / 2 and row m % 2, the layout that the cursor steps in
        // UpdateMovies assume.
        const float x = 160 + 520.0f * static_cast<float>(m / 2), y = 140 + 250.0f * static_cast<float>(m % 2);
        const bool chosen = m == cursor_;
        // The cursor can rest on a locked movie, so the lock too is drawn bright when chosen;
        // UpdateMovies refuses to play it by testing the same flag.
        if (Flag(kMovieFlags[m])) {
            sheets.Draw(pocketbook::MovieThumbnail(m), x, y, chosen ? kWhite : kDim);
            sheets.Draw(pocketbook::MovieTitle(m), x, y + 150, chosen ? kWhite : kDim);
        } else {
            sheets.Draw(pocketbook::Lock(), x + 72, y + 32, chosen ? kWhite : kDim);
        }
        if (chosen)
            DrawSelection(drawer, blinkTime_, x, y, 240, 135);
    }
}
