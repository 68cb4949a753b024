#pragma once
// A player for whole-program tests: each frame it looks at what the floor view shows and
// answers with the keyboard keys to hold in the next frame, as a person at the keys would.
// It gives a command only while the game stands still waiting for one. Its plan is simple and
// fixed: strike an enemy standing next to the leader (turning to it first), step up to one
// close by while whole enough, rest when hurt until nearly whole (never with an enemy close,
// nor while something unseen hurts it) and pass the turn in place when no way is open; on
// the home floor walk to the gate, face it, confirm and choose the first route; on a
// dungeon's floor pick up items in sight (and carry them: it never drops, throws or uses
// one, so a container it picks up goes down every floor with it), explore towards
// the unknown, take the stairs once they are found (or once the floor is explored, or when
// hurt), confirm the stairs menu; and page through story scenes. It never touches the
// game's state: the same floor gives the same keys.

#include "app/IFloorView.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class ScriptedPlayer {
public:
    /// The default keyboard codes of the game keys the player uses.
    static constexpr int kUp = 120, kRight = 123, kDown = 125, kLeft = 122;
    static constexpr int kMenu = 30, kConfirm = 43, kCancel = 29, kTurn = 44;

    /// The keys to hold in the next frame. `view` is null while no floor is being played
    /// (title, story scenes between floors): the player then pages on with the confirm key.
    std::vector<int> NextKeys(const IFloorView* view);

    /// Moves, strikes and rests the player has asked for.
    std::int32_t Commands() const { return commands_; }
    /// Commands that took no turn (a wall or an actor in the way).
    std::int32_t Refused() const { return refused_; }

private:
    using Cell = IFloorView::Cell;
    using Keys = std::vector<int>;

    std::vector<int> InPlay(const IFloorView& view);
    /// Queues the keys of the next command.
    void Decide(const IFloorView& view);
    /// On the home floor: queues the keys that walk to the gate, or face it and confirm.
    /// False when no gate is known or no known way leads beside it.
    bool LeaveByGate(const IFloorView& view, Cell leader);
    void QueueStep(std::int32_t direction);
    void QueueStrike(std::int32_t direction);
    void QueueRest();
    /// The first step of a shortest walk to the nearest cell the test accepts (kept in
    /// `found` when given), or -1.
    template <typename Goal>
    std::int32_t StepTowards(const IFloorView& view, Goal isGoal, Cell* found) const;
    bool Walkable(const IFloorView& view, Cell cell) const;
    void Remember(const IFloorView& view);
    IFloorView::Sight Remembered(Cell cell) const;
    bool CanStep(Cell from, std::int32_t direction) const;

    std::uint64_t frame_ = 0;
    std::deque<Keys> queue_;
    bool waiting_ = false;
    bool taken_ = false;
    std::int32_t waitedFrames_ = 0;
    Cell targetOfCommand_;
    std::int32_t floor_ = -1;
    Cell floorSize_{0, 0};
    Cell size_{0, 0};
    Cell lastLeader_;
    std::optional<Cell> goal_;
    std::vector<IFloorView::Sight> memory_;
    std::int32_t floorStartTurn_ = 0;
    std::int32_t lastTurn_ = 0;
    std::set<std::pair<std::int32_t, std::int32_t>> visited_;
    std::set<std::pair<std::int32_t, std::int32_t>> blocked_;
    std::vector<Cell> enemies_;
    std::int32_t commands_ = 0;
    std::int32_t refused_ = 0;
    std::int32_t wander_ = 0;
    bool resting_ = false;
    bool restedLast_ = false;
    std::int32_t hpAtLastCommand_ = 0;
    std::int32_t restBlockedUntil_ = 0;
};
