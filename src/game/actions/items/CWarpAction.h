#pragma once
// A floor object moves to another cell at once: the given cell when it may stand there, else
// a random cell of a random room (never a buried-treasure room). Seen at either end, it fades
// out under a flash and reappears under another; unseen, it has moved when the action is
// pushed and nothing plays. With nowhere to go it stays where it is and nothing plays.

#include "game/actions/ActAction.h"
#include "game/objects/GridPoint.h"

#include <cstdint>
#include <vector>

class CCell;

class CWarpAction : public ActAction {
public:
    static constexpr std::int32_t kTypeId = 6;
    static constexpr float kWarpEffectTime = 1.0666667f;
    static const float kWarpFadeTime;
    static constexpr std::int32_t kEffectId = 47, kSound = 21;

    /// One object, its destination and where it stood.
    struct TeleportObjInfo {
        IGameObj* object = nullptr;
        CCell* from = nullptr;
        CCell* to = nullptr;
    };

    /// The object goes to a random room cell.
    explicit CWarpAction(IGameObj* object);
    /// The object goes to the cell at the point (a random room cell when it may not).
    CWarpAction(IGameObj* object, GridPoint point);

    std::int32_t GetType() const override { return kTypeId; }
    /// Fixes the destinations; true when the warp is shown, false when it was carried out at once.
    bool Prepare() override;
    /// Puts the object on its destination; an actor turns south, and the party looks around.
    void Teleport(const TeleportObjInfo& info);

    const std::vector<TeleportObjInfo>& Records() const { return records_; }

private:
    TeleportObjInfo MakeInfo(IGameObj* object, const GridPoint* point) const;
    void ResolveDestinations();
    bool IsVisible() const;
    void AddDepartureSteps(const TeleportObjInfo& info, float time);
    void AddArrivalSteps(const TeleportObjInfo& info);

    std::vector<TeleportObjInfo> records_;
};
