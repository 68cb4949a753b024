/*
 * One template serves both disguises: Kind picks the start rule and the display flag that Start
 * sets and End clears.
 */
#include "game/actors/DisguiseCondition.h"

#include "game/actors/CActor.h"
#include "game/actors/TableCondition.h"

namespace {
constexpr std::uint32_t DisplayFlag(std::int32_t kind) { return kind == Yukkuri ? kDisplayYukkuri : kDisplayScapegoat; }
} // namespace

template <std::int32_t Kind> bool DisguiseCondition<Kind>::Start(std::int32_t turns)
{
    // Yukkuri: party members count 15 turns, others one floor whatever is asked.
    static const ConditionStartRule yukkuri{15, 1, false, true, true, false, false, {-1, -1, -1}};
    static const ConditionStartRule scapegoat{15, 15, false, false, false, false, false, {Sheltered, -1, -1}};
    StartByRule(Kind == Yukkuri ? yukkuri : scapegoat, *controller_, *slot_, owner_->IsPartyMember(), turns);
    // Set on every start, a repeated one included, whatever StartByRule returned; setting the bit
    // twice does no harm.
    owner_->status.displayFlags |= DisplayFlag(Kind);
    return true;
}

template <std::int32_t Kind> void DisguiseCondition<Kind>::End()
{
    Condition::End();
    owner_->status.displayFlags &= ~DisplayFlag(Kind);
}

// The member bodies are in this file, so both kinds are instantiated here for other files to link
// against.
template class DisguiseCondition<Yukkuri>;
template class DisguiseCondition<Scapegoat>;
