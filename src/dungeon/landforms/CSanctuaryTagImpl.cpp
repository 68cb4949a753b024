/*
 * Runs a barrier that starts with Activate, counts down in OnTurn and ends in Deactivate. The
 * barrier lives in two places: the kSanctuary flag on the map cells, and the fields here, which
 * record how wide it is and how long it lasts. Deactivate relies on wide_ to find the cells that
 * Activate marked.
 */
#include "dungeon/landforms/CSanctuaryTagImpl.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "dungeon/map/MapGeometry.h"
#include "game/actions/CActionManager.h"
#include "game/actions/items/CBlowOutAction.h"
#include "game/actors/CActor.h"

#include <vector>

namespace {
constexpr std::int32_t kBossTenshi = 76, kBossGuard = 82;
constexpr std::int16_t kBarrierBlow = 347; // the collision's attack type

// A null actor counts as staying put, so empty cells add nothing to the blown list.
bool StaysPut(const CActor* actor)
{
    return !actor || actor->status.type == kBossTenshi || actor->status.type == kBossGuard;
}
} // namespace

void CSanctuaryTagImpl::Setup()
{
    CLandTagImpl::Setup();
    passable_ = 1;
    wide_ = 0;
    CDungeonMap* map = owner_->GetMap();
    turnsLeft_ = static_cast<std::int16_t>(map ? map->Random().NextIntRange(6, 10) : 6);
}

void CSanctuaryTagImpl::Save(Serializer& out) const
{
    out.WriteByte(passable_);
    out.WriteByte(wide_);
    out.WriteShort(static_cast<std::uint16_t>(turnsLeft_));
}

void CSanctuaryTagImpl::Load(Deserializer& in)
{
    // Older saves hold no bytes for this record, so nothing may be read; the fields keep the
    // values they had.
    if (in.Version < kFirstVersionWithRecord)
        return;
    passable_ = in.ReadByte();
    wide_ = in.ReadByte();
    turnsLeft_ = in.ReadShort();
}

bool CSanctuaryTagImpl::OnTurn(CCommandController& commands, CLandform*)
{
    // The count stops at 1, not 0, because Deactivate does nothing at 0. Starting from 6, five
    // calls bring it to 1 and the sixth queues the end.
    if (turnsLeft_ > 1) {
        --turnsLeft_;
        return false;
    }
    LandformSteps::LaterOn(commands, 0.0f, *this, [](CSanctuaryTagImpl& sanctuary) { sanctuary.Deactivate(); });
    return true;
}

std::int32_t CSanctuaryTagImpl::Activate(CActor* user, bool wide)
{
    CDungeonMap* map = owner_->GetMap();
    CCell* cell = map ? map->GetCell(owner_->cell.x, owner_->cell.y) : nullptr;
    // A narrow barrier closes its own cell to actors; a wide one leaves it open and marks only the
    // neighbours.
    passable_ = wide ? 1 : 0;
    wide_ = wide ? 1 : 0;
    owner_->groundAnim.SetSize(wide ? 330 : 110, wide ? 330 : 110);
    if (!cell)
        return 0;
    std::vector<IGameObj*> blown;
    auto mark = [&](CCell* at) {
        // The cell is marked even when its occupant is one that stays put.
        at->Flags |= CCell::kSanctuary;
        CActor* standing = LandformSteps::AsActor(at->Occupant(kGameObjActor));
        if (!StaysPut(standing))
            blown.push_back(standing);
    };
    if (!wide) {
        mark(cell);
    } else {
        for (CCell* around : cell->Neighbours)
            if (around)
                mark(around);
    }
    CActionManager* actions = CLandform::GetActionManager();
    if (blown.empty() || !actions)
        return static_cast<std::int32_t>(blown.size());
    CBlowOutAction* action = nullptr;
    if (wide) {
        action = new CBlowOutAction(user, owner_->cell, blown, true);
    } else {
        // Away from the user; without one, straight back from where the actor faces.
        auto* actor = static_cast<CActor*>(blown.front());
        // The mask wraps the opposite direction into 0 to 7: facing 2 gives -2, which becomes 6.
        const std::int32_t direction =
            user ? VectorToDirection(static_cast<float>(actor->cell.x - user->cell.x),
                                     static_cast<float>(actor->cell.y - user->cell.y))
                 : (actor->GetFacing() - 4) & 7;
        action = new CBlowOutAction(user, actor, direction, true);
    }
    action->collisionTypeId = kBarrierBlow;
    action->keepWallHit = true;
    action->turbulenceCheck = true;
    actions->PushAction(action);
    return static_cast<std::int32_t>(blown.size());
}

void CSanctuaryTagImpl::Deactivate()
{
    if (turnsLeft_ <= 0)
        return;
    CDungeonMap* map = owner_->GetMap();
    CCell* cell = map ? map->GetCell(owner_->cell.x, owner_->cell.y) : nullptr;
    if (cell) {
        cell->Flags = static_cast<std::uint8_t>(cell->Flags & ~CCell::kSanctuary);
        if (wide_)
            for (CCell* around : cell->Neighbours)
                if (around)
                    around->Flags = static_cast<std::uint8_t>(around->Flags & ~CCell::kSanctuary);
    }
    // Makes a second call return at the top, so the tag is retired once.
    turnsLeft_ = 0;
    if (map) {
        map->RemoveObject(owner_);
        owner_->SetVisible(false);
        map->Host().Retire(owner_);
    }
}
