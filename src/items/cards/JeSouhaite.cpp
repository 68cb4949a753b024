/*
 * Shows three seals over the user and then silences that same actor. All pictures share one
 * timetable counted from d, and the silence is applied at the moment they end, so the times in Use
 * must move together.
 */
#include "items/cards/JeSouhaite.h"

#include "game/actors/CActor.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "items/cards/CardSteps.h"

using namespace CardSteps;

namespace {

struct Seal {
    std::int32_t effect;
    float x, y;
};
constexpr Seal kSeals[] = {{273, 0, -212.6f}, {271, 88.5f, -172}, {272, -88.5f, -172}};
constexpr float kJeSouhaiteEnd = 1.4333334f;

} // namespace

void JeSouhaite::Use(CCommandController* commands, CActor* user, IItemImpl*, float d)
{
    if (!commands || !user)
        return;
    Sound(*commands, *user, 12, d + 0.6666667f);
    for (const Seal& seal : kSeals) {
        CEffect* effect = MakeUserEffect(*user, seal.effect, {seal.x, seal.y}, 1);
        // A seal that could not be made is skipped alone; the other seals and the silence still
        // follow.
        if (!effect)
            continue;
        commands->AddCommand(new CCmdPlayEffect(&user->Manager(), effect, nullptr, false, d, d + kJeSouhaiteEnd));
        // The seal closes, opens, then stays half shut until it fades.
        ObjectStep(*commands, effect, d, [](IGameObj& shown) { shown.HoldAnimation(0.0f); });
        // The hold set at d lasts until here; 0.2 s later the next step holds the animation again,
        // at 0.2666667.
        ObjectStep(*commands, effect, d + 0.5333333f, [](IGameObj& shown) { shown.ResumeAnimation(); });
        ObjectStep(*commands, effect, d + 0.7333333f, [](IGameObj& shown) { shown.HoldAnimation(0.2666667f); });
    }
    ApplyToTargets(*commands, user, {user}, Silence, d + kJeSouhaiteEnd);
}
