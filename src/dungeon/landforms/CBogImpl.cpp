/*
 * Binds actors that enter and swallows items, with the length of the bind kept in bindTurns_,
 * which is saved with the bog. Either arrival may also make the bog vanish; stairs and other
 * objects are refused before that chance is drawn.
 */
#include "dungeon/landforms/CBogImpl.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "game/attacks/TimedSteps.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/turns/HitSteps.h"
#include "items/IItemImpl.h"
#include "items/ItemTypes.h"

namespace {
constexpr std::int32_t kBogCause = 309;
constexpr std::int32_t kBogAlwaysHits = 10;
constexpr std::int32_t kBogNaturalWater = 5;
} // namespace

void CBogImpl::Setup()
{
    owner_->groundAnim.SetSize(110, 110);
    bindTurns_ = 2;
    turned_ = 0;
}

void CBogImpl::Save(Serializer& out) const { out.WriteDword(static_cast<std::uint32_t>(bindTurns_)); }

void CBogImpl::Load(Deserializer& in) { bindTurns_ = in.ReadInt(); }

bool CBogImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    if (CActor* actor = LandformSteps::AsActor(arriving)) {
        // The bind length is read now, so water that sinks later affects only those who enter
        // after it.
        HitSteps::AddConditionSteps(commands, nullptr, *actor, kBogAlwaysHits, kBogCause, Bind, bindTurns_, 0.0f, false);
    } else {
        IItemImpl* item = LandformSteps::ItemOf(arriving);
        if (!item || item->GetCategory() == Stair)
            return false;
        // The first natural water raises the bind from 2 turns to 4, the next to 6; the water
        // itself still sinks like other items.
        if (item->GetCategory() == Drug && item->GetKind() == kBogNaturalWater)
            LandformSteps::LaterOn(commands, 0.0f, *this, [](CBogImpl& bog) { bog.bindTurns_ += 2; });
        LandformSteps::Log(commands, TimedSteps::Format("%sは沼にしずんでいった。", arriving->GetName()));
        LandformSteps::DestroysItem(commands, *owner_, arriving);
    }
    if (LandformSteps::Chance(*owner_, 1))
        LandformSteps::RemovesItself(commands, *owner_);
    return true;
}

bool CBogImpl::OnTurn(CCommandController&, CLandform*)
{
    // Opens LetsItemsLie from the first turn end on; false is returned because no step was queued.
    turned_ = 1;
    return false;
}
