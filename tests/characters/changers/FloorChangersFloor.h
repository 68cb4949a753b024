#pragma once
// A floor for the kinds that change the floor (Flandre, Futo, Kyouko, Kaguya): the item
// action floor with real items, the kinds placed by the factory, and their attacks run as the
// queue runs them.

#include "game/actions/items/ItemActionFloor.h"

#include "app/eActorType.h"
#include "game/actors/IActorImpl.h"
#include "game/attacks/CAttackAction.h"
#include "game/attacks/CAttackMethod.h"
#include "support/FixedMapCamera.h"

#include <algorithm>

class FloorChangersFloor : public ItemActionFloor {
protected:
    static constexpr std::int32_t kFlandre = static_cast<std::int32_t>(eActorType::Flandre);
    static constexpr std::int32_t kFuto = static_cast<std::int32_t>(eActorType::Futo);
    static constexpr std::int32_t kKyouko = static_cast<std::int32_t>(eActorType::Kyouko);
    static constexpr std::int32_t kKaguya = static_cast<std::int32_t>(eActorType::Kaguya);

    /// A room (0) with the leader at (2, 2); a corridor leads out to a second room (1) on the
    /// right.
    void TwoRooms(const std::vector<eRoomType>& kinds = {})
    {
        Build(
            {
                "HHHHHHHHHHHHH",
                "H.....HHHH..H",
                "H.@...++++..H",
                "H.....HHHH..H",
                "HHHHHHHHHHHHH",
            },
            kinds);
    }
    /// An actor of the kind made by the factory, on the cell.
    CActor& Kind(std::int32_t kind, GridPoint at, std::int32_t rank = 0, std::int32_t category = kActorEnemy)
    {
        return rig->Place(kind, category, at, rank);
    }
    static CAttackMethod& Method(CActor& actor, std::int32_t entry) { return *actor.GetBehaviour()->GetAttack(entry); }
    /// Runs the attack as the queue does; whether it was shown.
    bool Run(CActor& attacker, IGameObj* target, CAttackMethod& method)
    {
        CAttackAction action(&attacker, target, &method);
        const bool shown = Prepare(action);
        if (shown) {
            EXPECT_GT(PlayAction(action), 0);
        }
        return shown;
    }
    /// Moves the camera far from the floor: nothing is shown.
    void LookAway()
    {
        camera.rect = {100000, 100000, 101300, 100500};
        rig->map.SetCameraView(&camera);
    }
    bool Logged(const std::string& line) const
    {
        const std::vector<std::string> lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::uint16_t& FloorFlags() { return rig->host.Progress().CurrentFloor.FloorFlags; }

    FixedMapCamera camera;
};
