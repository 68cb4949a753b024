#include "items/cards/Espoir.h"

#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "items/cards/CardSteps.h"

#include <algorithm>

using namespace CardSteps;

namespace {

constexpr std::int64_t kEspoirPurseCap = 999'999'999;
constexpr float kEspoirRuleTime = 4.0333333f, kFireworksTime = 4.0666667f;
constexpr FloatPoint kEspoirViewCentre{640, 360};
// The six cards of the scene and when each is hidden again.
constexpr float kCardEnds[] = {1.1666667f, 3.2333333f, 3.2333333f, 3.2333333f, 6.0666667f, 6.0666667f};
constexpr FloatPoint kFireworks[] = {{115, 529}, {178, 249}, {330, 405}, {401, 99},   {440, 609},
                                     {819, 656}, {844, 151}, {930, 441}, {1124, 580}, {1118, 237}};

void ShowBetween(CCommandController& commands, CEffect* effect, float from, float to)
{
    if (!effect)
        return;
    PlayEffect(commands, effect, from);
    commands.AddCommand(new CCmdSetVisibility(effect, false, to));
}

} // namespace

void Espoir::Use(CCommandController* commands, CActor* user, IItemImpl*, float d)
{
    if (!commands || !user)
        return;
    doubled = user->run && user->run->random ? static_cast<std::uint8_t>(user->run->random->Next() & 1u) : 0;
    const FloatPoint origin = ViewOrigin(*user);
    for (const float end : kCardEnds)
        ShowBetween(*commands, MakeEffect(*user, 278, AtView(origin, kEspoirViewCentre), 1, true), d, d + end);
    if (doubled) {
        PlayEffect(*commands, MakeEffect(*user, 277, AtView(origin, kEspoirViewCentre), 8, true), d + kFireworksTime);
        for (const FloatPoint& point : kFireworks)
            PlayEffect(*commands, MakeEffect(*user, 27, AtView(origin, point), 2, true), d + kFireworksTime);
    }
    const bool won = doubled != 0;
    UserStep(*commands, *user, d + kEspoirRuleTime, [won](CActor& actor) { Settle(actor, won); });
    Sound(*commands, *user, won ? 152 : 153, d + kEspoirRuleTime);
    QueueUserIdle(*commands, user, d);
}

void Espoir::Settle(CActor& user, bool doubled)
{
    if (!user.run || !user.run->purse)
        return;
    std::int32_t& purse = *user.run->purse;
    if (doubled) {
        purse = static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(purse) * 2, kEspoirPurseCap));
        LogNow(user, Format("所持金が、%d円になった。", purse));
    } else {
        purse = 0;
        LogNow(user, "全額、失ってしまった……。");
    }
}
