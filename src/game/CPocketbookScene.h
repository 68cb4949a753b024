#pragma once
// Scene 6, the pocketbook: looking back on the game from the title. Four tabs: the five best
// runs of each dungeon (shown again on the result screen), the play statistics and friendships,
// the story events seen so far (replayed on a script state and story player of their own) and
// the movies unlocked so far. It reads the save, never writes it, and goes back to the title.

#include "app/KaSceneBase.h"
#include "engine/file_archiver/KaArchiveManager.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class AdventurePlayer;
class DungeonGuide;
class IGameServices;
class ResultScreen;
class ScriptManager;
struct CoroutineHandle;

namespace Kavra {
class CTexCache;
class CTexCacheContainer;
}
namespace Kavra::Media {
class TheoraPlayer;
}

class CPocketbookScene : public Kavra::SceneController::KaSceneBase {
public:
    enum Tab : std::int32_t { kRecordsTab = 0, kStatisticsTab = 1, kEventsTab = 2, kMoviesTab = 3, kTabCount = 4 };
    static constexpr std::int32_t kReplayMode = 100;
    static constexpr std::int32_t kEntriesPerPage = 7;
    static constexpr std::int32_t kScriptChunks = 14, kReplayCommonChunk = 13;
    static constexpr std::int32_t kTitleScene = 1;
    // Sound effects.
    static constexpr std::int32_t kSEConfirm = 0, kSECancel = 1, kSECursor = 2, kSERefused = 3;
    // Guide lines.
    static constexpr std::int32_t kGuideRecordList = 17, kGuideRecordRows = 18, kGuideStatistics = 19, kGuideEvents = 20;

    /// One listed dungeon of the records tab.
    struct RecordEntry {
        std::int32_t dungeon;
        std::int32_t records;
    };
    /// One event of the events tab.
    struct EventRow {
        std::int32_t chunk;
        const char* function;
        std::int32_t flag;
    };

    explicit CPocketbookScene(IGameServices& services);
    ~CPocketbookScene() override;

    /// Opens the script pack and the sprites, loads the save (a missing or damaged one shows
    /// what the progress record holds), builds the lists and plays BGM 0. False when the pack
    /// cannot be opened or preloaded.
    bool Init() override;
    bool Update(float seconds) override;
    /// Queues the current tab, the guide and the record viewer.
    bool Draw() override;
    bool Exit() override;
    void OnLostDevice() override;
    void OnResetDevice() override;

    /// The events of a group (0..10), in list order.
    static std::vector<EventRow> GroupEvents(std::int32_t group);

    std::int32_t GetTab() const { return tab_; }
    std::int32_t GetSubMode() const { return subMode_; }
    std::int32_t GetCursor() const { return cursor_; }
    std::int32_t GetEventGroup() const { return eventGroup_; }
    bool IsLeaving() const { return leaving_; }
    bool IsReplaying() const { return replayPlayer_ != nullptr; }
    bool IsMoviePlaying() const { return moviePlayer_ != nullptr; }
    const std::vector<std::vector<RecordEntry>>& RecordPages() const { return recordPages_; }
    std::int32_t RecordPage() const { return recordPage_; }
    std::int32_t RecordRow() const { return recordRow_; }
    std::int32_t RecordIndex() const { return recordIndex_; }
    const ResultScreen* RecordViewer() const { return recordViewer_.get(); }
    const DungeonGuide* Guide() const { return guide_.get(); }
    /// The entry of the movie pack a movie plays from.
    static std::int32_t MovieEntry(std::int32_t movie) { return movie + 5; }

private:
    void BuildRecordPages();
    void BuildEventPages();
    void MoveEventCursor(std::int32_t positionDelta, std::int32_t rowDelta);
    bool StartEventReplay(std::int32_t chunk, const char* function);
    void EndEventReplay();
    bool SwitchTab();
    void Leave();

    void UpdateRecords();
    void UpdateStatistics();
    void UpdateEvents();
    void UpdateMovies();

    void DrawAll();
    void DrawPocketbookFrame();
    void DrawPageNumber(std::int32_t number, std::int32_t total, bool leftSide);
    void DrawRecords();
    /// The headings of the record columns (time, score, partners).
    void DrawRecordHeadings();
    void DrawStatistics();
    void DrawEvents();
    void DrawMovies();

    bool Pressed(std::int32_t button) const;
    bool Repeated(std::int32_t button) const;
    void PlaySE(std::int32_t id) const;
    void ShowGuide(std::int32_t line);
    bool Flag(std::int32_t flag) const;
    bool EventUnlocked(std::int32_t group, std::int32_t index) const;

    IGameServices& services_;
    Kavra::FileArchiver::KaArchiveManager archive_;
    bool archiveOpen_ = false;
    bool createdPool_ = false;
    std::int32_t tab_ = kRecordsTab;
    std::int32_t subMode_ = 0;
    std::int32_t tabIndex_ = kRecordsTab;
    std::int32_t cursor_ = 0;
    std::unique_ptr<Kavra::CTexCacheContainer> sprites_;
    std::array<Kavra::CTexCache*, 7> sheets_{};
    // The common interface bank: entry 0 holds the guide's icons and strip and the story window.
    std::unique_ptr<Kavra::CTexCacheContainer> common_;
    std::unique_ptr<DungeonGuide> guide_;
    std::unique_ptr<ResultScreen> recordViewer_;
    float blinkTime_ = 0;
    bool leaving_ = false;
    std::vector<std::vector<RecordEntry>> recordPages_;
    std::int32_t recordPage_ = 0, recordRow_ = 0, recordIndex_ = 0;
    std::array<bool, 11> groupUnlocked_{};
    std::vector<std::vector<std::int32_t>> eventRows_;
    std::int32_t eventGroup_ = -1;
    std::int32_t savedCursor_ = 0;
    std::unique_ptr<AdventurePlayer> replayPlayer_;
    std::unique_ptr<ScriptManager> replayScripts_;
    CoroutineHandle* replayThread_ = nullptr;
    bool replayWindowHeld_ = false;
    std::unique_ptr<Kavra::Media::TheoraPlayer> moviePlayer_;
};
