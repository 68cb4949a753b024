#pragma once
// What a card does to a room after warping its user there (a monster parade, a branch shop):
// its scene over the view centred on the destination, then the room's change. It holds only
// copies (the cell, the user's object id and the two steps), never the card that started it,
// which is used up when its own list has played.

#include "game/actions/ActAction.h"
#include "game/objects/GridPoint.h"

#include <cstdint>

class CActor;
class CCommandController;

class CCardRoomAction : public ActAction {
public:
    /// The scene from a time (view centred on the cell); the time the room changes.
    using SceneStep = float (*)(const GridPoint* cell, CActor& user, CCommandController& commands, float time);
    /// The room's change, with the user.
    using RoomStep = void (*)(CActor& user);

    CCardRoomAction(GridPoint destination, std::int32_t userId, SceneStep scene, RoomStep change);

    /// From the time (when the declaring motion has ended), a warp of the user to a random cell
    /// of the room and then this action, both beside the queue; the cell is written to
    /// `destination`. False (nothing queued) when the room has no cell the user may enter or
    /// the user has no queue.
    static bool QueueWarpInto(CCommandController& commands, CActor& user, float time, std::int32_t room,
                              SceneStep scene, RoomStep change, GridPoint& destination);

    std::int32_t GetType() const override { return 27; }
    /// Builds the scene and the change; false (dropped) when the user has left the floor.
    bool Prepare() override;

private:
    GridPoint destination_;
    std::int32_t userId_;
    SceneStep scene_;
    RoomStep change_;
};
