#pragma once
// The screen at the end of a run: a darkened picture chosen by the scripts' ending, an
// animated summary (end sentence, play time, turns, score, money) and pages with the leader's
// and the partners' final numbers and equipment. The player leafs through the pages and
// closes it. A stored record is shown the same way without animation, sounds or picture.

#include "app/RunRecord.h"
#include "engine/graphics/KaRectF.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CDungeonMap;
class IGameServices;

namespace Kavra {
class CTexCache;
class CTexCacheContainer;
}

class ResultScreen {
public:
    enum Outcome : std::int32_t { None = -1, GameOver = 0, GameClear = 1, GiveUp = 2, Return = 3 };
    /// The run's exit flag bits that choose the outcome.
    static constexpr std::uint32_t kFlagGameOver = 1, kFlagGameClear = 2, kFlagGiveUp = 32, kFlagReturn = 64;
    static constexpr float kEnd = 3.1333f;
    static constexpr std::int32_t kMaxSeconds = 359999;
    static constexpr std::int32_t kEndingTypeValue = 3; ///< the progress record's global value "ending_type"
    static constexpr std::int32_t kPageSound = 0;
    /// Inside the dungeon panel (627 x 107, from its corner): where the end sentence ("how the
    /// run ended") runs, wrapped and drawn smaller to stay inside its frame.
    static constexpr Kavra::Graphics::KaRectF kEndTextBox{24, 48, 603, 100};
    /// How wide an item block's name may run: from its place to the block's label.
    static constexpr float kItemNameWidth = 234;
    static constexpr std::int32_t kJingleGameOver = 223, kJingleClear = 224, kJingleGiveUp = 222;

    /// Opens "result.cat" (its texture 0 loaded by a worker job and kept) and "resultimage.cat";
    /// the services outlive the screen.
    explicit ResultScreen(IGameServices& services);
    /// Releases the picture, the panel texture and both banks.
    ~ResultScreen();
    ResultScreen(const ResultScreen&) = delete;
    ResultScreen& operator=(const ResultScreen&) = delete;

    /// Takes the run's outcome from its exit flags (GameClear, else GameOver, else GiveUp,
    /// else Return, else none) and the filled record, and the picture named by the progress
    /// record's "ending_type" (-1 none).
    void Record(std::uint32_t exitFlags, const RunRecord& record);
    /// The end of a run: fills a record from the run in progress and the map's party (with the
    /// death cause below), takes it as above and files it among the best runs of its dungeon.
    void Record(std::uint32_t exitFlags, const CDungeonMap& map);
    /// The outcome of a run's exit flags: GameClear, else GameOver, else GiveUp, else Return,
    /// else none.
    static Outcome OutcomeOf(std::uint32_t exitFlags);
    /// Shows a stored record: no animation, no sounds, no picture.
    void ShowStored(const RunRecord& record);
    /// Starts showing: page 0, the animation from its start (a stored record at its end) and
    /// the outcome's jingle.
    void Open();
    /// Advances the screen by the seconds; true once the player closes it.
    bool Update(float seconds);
    /// Draws the picture, the darkening and the panels.
    void Draw();
    /// Device loss: both banks let their textures go; RestoreTextures loads them again.
    void ReleaseTextures();
    void RestoreTextures();

    /// The play time as the summary shows it ("%3d時間%2d分%2d秒", capped at 99:59:59).
    static std::string FormatPlayTime(double seconds);
    /// A sliding panel's x for its progress: eases in from the left to 22.
    static float SlideX(float progress) { return progress * (2 - progress) * 200 - 178; }

    bool IsActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    std::int32_t Page() const { return page_; }
    std::int32_t PageCount() const { return pageCount_; }
    float Timer() const { return timer_; }
    Outcome GetOutcome() const { return outcome_; }
    std::int32_t ImageId() const { return imageId_; }
    const RunRecord& GetRecord() const { return record_; }

    // The leader's death cause, set by the demise action.
    std::int32_t CauseKind = -1;
    std::int32_t CauseId = -1;
    std::string KillerName;

private:
    void PlayClosingVoice();
    void ReleasePicture();
    void StopSounds();
    void DrawPanels(float dungeonProgress, float summaryProgress);
    void DrawPage(float x, float y, float alpha);
    void DrawItemBlock(const RunItemSnapshot& item, float x, float y, float alpha);
    void DrawPart(std::int32_t part, float x, float y, float alpha);

    IGameServices& services_;
    std::unique_ptr<Kavra::CTexCacheContainer> panelBank_;
    std::unique_ptr<Kavra::CTexCacheContainer> imageBank_;
    Kavra::CTexCache* panelTexture_ = nullptr;
    Kavra::CTexCache* imageTexture_ = nullptr;
    RunRecord record_{};
    bool active_ = false;
    bool replay_ = false;
    bool finished_ = false;
    std::int32_t voiceHandle_ = -1;
    std::int32_t imageId_ = -1;
    Outcome outcome_ = None;
    std::int32_t jingleHandle_ = -1;
    std::int32_t pageCount_ = 1;
    std::int32_t page_ = 0;
    float timer_ = 0;
};
