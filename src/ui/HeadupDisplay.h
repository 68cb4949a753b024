#pragma once
// The head-up display of the dungeon screen: the leader's and each partner's status panels,
// the purse and the floor number, the turn guide that marks the directions of visible enemies
// while the player turns in place, the diagonal-move guide, the dash mark, the barrage-type
// selector and the partner tactic quick-select.

#include "ui/MenuDrawing.h"
#include "ui/UiServices.h"

#include <array>
#include <cstdint>

class CActor;
class CDungeonMap;

class HeadupDisplay {
public:
    // Flag word.
    static constexpr std::uint32_t kTurnGuide = 0x01;
    static constexpr std::uint32_t kDiagonalGuide = 0x02;
    static constexpr std::uint32_t kBarrageSelector = 0x04;
    static constexpr std::uint32_t kTacticSelect = 0x08;
    static constexpr std::uint32_t kDashMark = 0x10;
    static constexpr std::uint32_t kFirstPartnerDone = 0x20;
    static constexpr std::uint32_t kSecondPartnerDone = 0x40;
    /// The bit of an enemy seen in direction d (eDirectionType).
    static constexpr std::uint32_t EnemyBit(std::int32_t d) { return 0x80u << d; }
    /// The floor flag that hides the enemies of the floor from the turn guide.
    static constexpr std::uint16_t kFloorEnemiesUnseen = 0x40;
    /// The partners' tactics by number, as the display names them (the manual names them too).
    static constexpr const char* kTacticNames[4] = {"一緒にいてください", "応戦してください", "にげてください",
                                                    "まっててください"};

    explicit HeadupDisplay(const UiServices& ui) : ui_(ui) {}

    /// A floor starts: the map (party, cells) and its leader; the display is shown again.
    void SetFloor(CDungeonMap* map, CActor* leader);
    /// Counts frames and runs the tactic quick-select while it is open.
    void Update(float seconds);
    void Draw();
    /// Shows the turn guide and the barrage selector and marks the directions of visible enemies.
    void ShowTurnGuide();
    /// Opens the partner tactic quick-select; a missing or fallen partner counts as done.
    void OpenTacticSelect();

    std::uint32_t GetFlags() const { return flags_; }
    void SetFlags(std::uint32_t mask, bool on) { flags_ = on ? flags_ | mask : flags_ & ~mask; }
    bool IsTacticSelectOpen() const { return (flags_ & kTacticSelect) != 0; }
    void SetHidden(bool hidden) { hidden_ = hidden; }
    bool IsHidden() const { return hidden_; }
    std::int32_t GetFrameCounter() const { return frames_; }
    /// The partner in party order (0 or 1), or null.
    CActor* Partner(std::int32_t index) const;

private:
    bool CountsAsVisibleEnemy(const CActor* actor) const;
    void MarkEnemies();
    void UpdateTacticSelect();
    void DrawArrows(UiTexture* arrows);
    void DrawFixedParts(UiTexture* sheet);
    void DrawPanel(const CActor& actor, UiTexture* sheet, float offset, bool leader, std::int32_t face);
    void DrawBars(const CActor& actor, UiTexture* sheet, float offset, bool leader);
    void DrawNumbers(const CActor& actor, UiTexture* sheet, float offset, bool leader);
    void DrawConditionLabel(const CActor& actor, UiTexture* sheet, float offset);
    void DrawAttackDefence(const CActor& actor, UiTexture* sheet);
    void DrawBarrage(const CActor& actor, UiTexture* sheet);
    void DrawTacticArea(const CActor& partner, std::int32_t index, UiTexture* sheet, float offset);
    void StatusColour(const CActor& actor, float* colour) const;
    void SetColour(float r, float g, float b, float a = 1) const;

    UiServices ui_;
    CDungeonMap* map_ = nullptr;
    CActor* leader_ = nullptr;
    std::uint32_t flags_ = 0;
    bool hidden_ = false;
    std::int32_t frames_ = 0;
};
