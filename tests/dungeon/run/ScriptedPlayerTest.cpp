// The scripted player on a small still floor of its own, without the program: whatever the
// floor, while the game waits for a command the player must give one.

#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

/// A floor drawn in rows ('#' wall, '.' open, '@' the leader, 'E' an enemy, 'B' the floor's
/// boss) that waits for a command until told that one was taken.
class StillFloorView : public IFloorView {
public:
    explicit StillFloorView(std::vector<std::string> rows) : rows_(std::move(rows))
    {
        for (std::int32_t y = 0; y < static_cast<std::int32_t>(rows_.size()); ++y)
            for (std::int32_t x = 0; x < static_cast<std::int32_t>(rows_[static_cast<std::size_t>(y)].size()); ++x)
                switch (rows_[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) {
                case '@': leader_ = {x, y}; break;
                case 'B': bosses_.push_back({x, y}); [[fallthrough]];
                case 'E': enemies_.push_back({x, y}); break;
                default: break;
                }
    }

    bool InPlay() const override { return true; }
    bool StoryShowing() const override { return false; }
    std::int32_t OpenMenu() const override { return -1; }
    bool DialogShown() const override { return false; }
    std::int32_t FloorNumber() const override { return 1; }
    bool AwaitsCommand() const override { return awaits_; }
    std::int32_t TurnNumber() const override { return turn_; }
    Cell Size() const override { return {static_cast<std::int32_t>(rows_[0].size()), static_cast<std::int32_t>(rows_.size())}; }
    Cell LeaderCell() const override { return leader_; }
    std::int32_t LeaderHp() const override { return 20; }
    std::int32_t LeaderMaxHp() const override { return 20; }
    Sight SightAt(Cell cell) const override
    {
        if (cell.x < 0 || cell.y < 0 || cell.x >= Size().x || cell.y >= Size().y)
            return Sight::Unknown;
        return rows_[static_cast<std::size_t>(cell.y)][static_cast<std::size_t>(cell.x)] == '#' ? Sight::Wall : Sight::Open;
    }
    std::vector<Cell> VisibleEnemies() const override { return enemies_; }
    std::vector<Cell> VisibleBosses() const override { return bosses_; }
    std::vector<Cell> VisibleItems() const override { return {}; }
    KindsShown KindsInSight() const override { return {}; }
    std::optional<Cell> StairsCell() const override { return std::nullopt; }
    std::optional<Cell> RouteGateCell() const override { return std::nullopt; }
    ItemScreen ItemScreenShown() const override { return {}; }
    RouteList RoutesShown() const override { return {}; }

    bool awaits_ = true;
    std::int32_t turn_ = 1;

private:
    std::vector<std::string> rows_;
    Cell leader_;
    std::vector<Cell> enemies_;
    std::vector<Cell> bosses_;
};

using Keys = std::vector<int>;

/// Plays frames until the player holds the keys, each command refused (the game keeps
/// waiting); false when they do not come within the frames.
bool HoldsWithin(ScriptedPlayer& player, StillFloorView& view, const Keys& wanted, int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        Keys keys = player.NextKeys(&view);
        std::sort(keys.begin(), keys.end());
        if (keys == wanted)
            return true;
    }
    return false;
}

TEST(ScriptedPlayer, PassesTheTurnWhenItsOnlyWayIsRefusedAndThenTriesItAgain)
{
    // A dead end whose one way out the game refuses (a character or something unseen stands
    // there): the player must not fall silent.
    StillFloorView view({
        "#####",
        "#@.##",
        "#####",
    });
    ScriptedPlayer player;
    Keys rest{ScriptedPlayer::kCancel, ScriptedPlayer::kConfirm};
    std::sort(rest.begin(), rest.end());
    ASSERT_TRUE(HoldsWithin(player, view, {ScriptedPlayer::kRight}, 10)) << "it first tries the way out";
    ASSERT_TRUE(HoldsWithin(player, view, rest, 200)) << "refused, it passes the turn in place";
    // The rest is taken and a turn passes; what stood in the way may be gone, so the way out
    // is tried again.
    view.awaits_ = false;
    player.NextKeys(&view);
    view.awaits_ = true;
    ++view.turn_;
    EXPECT_TRUE(HoldsWithin(player, view, {ScriptedPlayer::kRight}, 40));
    EXPECT_EQ(player.Refused(), 1);
}

TEST(ScriptedPlayer, GoesForTheFloorsBossBeforeTheKinBesideIt)
{
    // The kin a boss calls may shrug off every blow: the player turns to the boss beside it,
    // and walks round an enemy in its way to reach one further off.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        Keys first;
    };
    const Case cases[] = {
        {"beside both, it turns to strike the boss",
         {"#####", "#.E.#", "#.@.#", "#..B#", "#####"},
         {ScriptedPlayer::kTurn, ScriptedPlayer::kRight, ScriptedPlayer::kDown}},
        {"an enemy beside, the boss off: it steps round the enemy",
         {"#######", "#.....#", "#@E..B#", "#######"},
         {ScriptedPlayer::kRight, ScriptedPlayer::kUp}},
    };
    for (const Case& c : cases) {
        StillFloorView view(c.rows);
        ScriptedPlayer player;
        Keys wanted = c.first;
        std::sort(wanted.begin(), wanted.end());
        Keys keys;
        for (int frame = 0; frame < 10 && (keys.empty() || keys == Keys{ScriptedPlayer::kTurn}); ++frame) {
            keys = player.NextKeys(&view);
            std::sort(keys.begin(), keys.end());
        }
        EXPECT_EQ(keys, wanted) << c.what;
    }
}

} // namespace
