/*
 * Gambles the purse on one random bit and plays a card scene that shows the result. Use draws the
 * outcome first, because the faces and the last card depend on it, then queues the whole scene at
 * offsets from its start time. The purse is untouched until the queued Settle step runs, a little
 * over four seconds in. DealCard turns one row of the tables into an effect with its animation
 * keys.
 */
#include "items/cards/Espoir.h"

#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdAnim.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "items/cards/CardSteps.h"

#include <algorithm>
#include <iterator>

using namespace CardSteps;

namespace {

constexpr std::int64_t kEspoirPurseCap = 999'999'999;
// The fireworks start one frame of 1/30 s after the purse is settled.
constexpr float kEspoirRuleTime = 4.0333333f, kFireworksTime = 4.0666667f;
constexpr FloatPoint kEspoirViewCentre{640, 360};
constexpr FloatPoint kFireworks[] = {{115, 529}, {178, 249}, {330, 405}, {401, 99},   {440, 609},
                                     {819, 656}, {844, 151}, {930, 441}, {1124, 580}, {1118, 237}};

// The seven cards of the scene. Each shows the face its animation is held at (the frame at
// 30 per second), and flies on its own keys from below the view. The first is dealt and
// thrown away; three fan out and fall away at 3.23 s; two stay beside the middle until the
// end, the second of them showing the draw; the seventh rises to the middle, grows, and
// either stays (doubled) or drops and fades (lost).
constexpr FloatPoint kCardStart{640, 820};
constexpr std::int32_t kCardKeys = 6;
// One key of a card's flight. The amount is a change, not a target, so keys on the same channel
// add up: the first card starts at y 820, rises by 460 to 360, then drifts 40 further to 320.
// Start and end are seconds from the deal, and a full turn is 6.2831853 radians.
struct EspoirMove {
    CCmdAnim::Channel channel;
    CCmdAnim::Curve curve;
    float amount, start, end;
};
// The hold is the animation time the face is frozen at, and the end is when the card is hidden.
// Rows left out of an initializer are zero, and their end of 0 marks them as unused.
struct EspoirCard {
    float hold, end;
    EspoirMove moves[kCardKeys]; // unused rows move nothing
};
// Only the six cards common to both outcomes. The last entry must stay the one that shows the
// draw, since Use finds it by its position.
constexpr EspoirCard kCards[] = {
    {0.1666667f, 1.1666667f,
     {{CCmdAnim::Y, CCmdAnim::EaseOut, -460, 0, 0.4f}, {CCmdAnim::Rotation, CCmdAnim::Linear, 6.2831853f, 0, 0.6f},
      {CCmdAnim::Y, CCmdAnim::Linear, -40, 0.6f, 1.1666667f}, {CCmdAnim::Alpha, CCmdAnim::Linear, -1, 0.8f, 1.1666667f}}},
    {0.1f, 3.2333333f,
     {{CCmdAnim::X, CCmdAnim::EaseOut, -260, 0.3f, 0.8f}, {CCmdAnim::Y, CCmdAnim::EaseOut, -500, 0.3f, 0.8f}, {CCmdAnim::Rotation, CCmdAnim::EaseOut, -0.25f, 0.3f, 0.8f},
      {CCmdAnim::Y, CCmdAnim::EaseIn, 420, 2.6f, 3.2333333f}, {CCmdAnim::Alpha, CCmdAnim::Linear, -1, 2.8f, 3.2333333f}}},
    {0.1f, 3.2333333f,
     {{CCmdAnim::Y, CCmdAnim::EaseOut, -540, 0.4f, 0.9f}, {CCmdAnim::Y, CCmdAnim::EaseIn, 420, 2.6f, 3.2333333f}, {CCmdAnim::Alpha, CCmdAnim::Linear, -1, 2.8f, 3.2333333f}}},
    {0.2f, 3.2333333f,
     {{CCmdAnim::X, CCmdAnim::EaseOut, 260, 0.5f, 1.0f}, {CCmdAnim::Y, CCmdAnim::EaseOut, -500, 0.5f, 1.0f}, {CCmdAnim::Rotation, CCmdAnim::EaseOut, 0.25f, 0.5f, 1.0f},
      {CCmdAnim::Y, CCmdAnim::EaseIn, 420, 2.6f, 3.2333333f}, {CCmdAnim::Alpha, CCmdAnim::Linear, -1, 2.8f, 3.2333333f}}},
    {0.0333333f, 6.0666667f,
     {{CCmdAnim::X, CCmdAnim::EaseOut, -200, 1.2f, 1.7f}, {CCmdAnim::Y, CCmdAnim::EaseOut, -440, 1.2f, 1.7f}, {CCmdAnim::Alpha, CCmdAnim::Linear, -1, 5.5f, 6.0666667f}}},
    {0.0f, 6.0666667f, // held at 0.0666667 when lost
     {{CCmdAnim::X, CCmdAnim::EaseOut, 200, 1.4f, 1.9f}, {CCmdAnim::Y, CCmdAnim::EaseOut, -440, 1.4f, 1.9f}, {CCmdAnim::Alpha, CCmdAnim::Linear, -1, 5.5f, 6.0666667f}}},
};
// Frame 2 of the animation at 30 per second, in place of frame 0 when the purse is doubled.
constexpr float kSixthLostHold = 0.0666667f;
constexpr EspoirCard kDrawnCard = {0.1333333f, 6.0666667f,
                                   {{CCmdAnim::Y, CCmdAnim::EaseOut, -480, 3.0f, 3.4f}, {CCmdAnim::ScaleX, CCmdAnim::EaseOut, 0.8f, 3.4f, 3.8f},
                                    {CCmdAnim::ScaleY, CCmdAnim::EaseOut, 0.8f, 3.4f, 3.8f}, {CCmdAnim::Alpha, CCmdAnim::Linear, -1, 5.5f, 6.0666667f}}};
// Rises to y 340 and grows to 1.8 times its size like the winning card, then drops by 520 while
// turning. It has faded out by 4.9 s, well before it is hidden.
constexpr EspoirCard kLostCard = {0.2333333f, 6.0666667f,
                                  {{CCmdAnim::Y, CCmdAnim::EaseOut, -480, 3.0f, 3.4f}, {CCmdAnim::ScaleX, CCmdAnim::EaseOut, 0.8f, 3.4f, 3.8f},
                                   {CCmdAnim::ScaleY, CCmdAnim::EaseOut, 0.8f, 3.4f, 3.8f}, {CCmdAnim::Y, CCmdAnim::EaseIn, 520, 4.1f, 4.9f},
                                   {CCmdAnim::Rotation, CCmdAnim::Linear, 1.2f, 4.1f, 4.9f}, {CCmdAnim::Alpha, CCmdAnim::Linear, -1, 4.3f, 4.9f}}};

/// One card: shown from d until its end, held on its face, flown by its keys.
void DealCard(CCommandController& commands, CActor& user, FloatPoint origin, const EspoirCard& card, float hold, float d)
{
    const FloatPoint from = AtView(origin, kCardStart);
    CEffect* effect = MakeEffect(user, 278, from, 1, true);
    // A card whose effect cannot be made is skipped, and the rest of the scene goes on.
    if (!effect)
        return;
    PlayEffect(commands, effect, d);
    commands.AddCommand(new CCmdSetVisibility(effect, false, d + card.end));
    ObjectStep(commands, effect, d, [hold](IGameObj& held) { held.HoldAnimation(hold); });
    CCmdAnim* keys = KeyedFrom(effect, from, 1, d);
    // Without this test the zeroed rows would be added as keys too.
    for (const EspoirMove& move : card.moves)
        if (move.end > 0)
            keys->AddKey(AnimKey(move.channel, move.curve, move.amount, move.start, move.end));
    commands.AddCommand(keys);
}

} // namespace

void Espoir::Use(CCommandController* commands, CActor* user, IItemImpl*, float d)
{
    if (!commands || !user)
        return;
    // The lowest bit of the next random number decides. Without a run or a random generator the
    // outcome is a loss.
    doubled = user->run && user->run->random ? static_cast<std::uint8_t>(user->run->random->Next() & 1u) : 0;
    const FloatPoint origin = ViewOrigin(*user);
    for (std::size_t i = 0; i < std::size(kCards); ++i) {
        const bool sixth = i + 1 == std::size(kCards);
        DealCard(*commands, *user, origin, kCards[i], sixth && !doubled ? kSixthLostHold : kCards[i].hold, d);
    }
    const EspoirCard& last = doubled ? kDrawnCard : kLostCard;
    DealCard(*commands, *user, origin, last, last.hold, d);
    if (doubled) {
        PlayEffect(*commands, MakeEffect(*user, 277, AtView(origin, kEspoirViewCentre), 8, true), d + kFireworksTime);
        for (const FloatPoint& point : kFireworks)
            PlayEffect(*commands, MakeEffect(*user, 27, AtView(origin, point), 2, true), d + kFireworksTime);
    }
    // Copied into a local so that the queued step keeps this outcome even if the member is drawn
    // again before it runs.
    const bool won = doubled != 0;
    UserStep(*commands, *user, d + kEspoirRuleTime, [won](CActor& actor) { Settle(actor, won); });
    Sound(*commands, *user, won ? 152 : 153, d + kEspoirRuleTime);
    QueueUserIdle(*commands, user, d);
}

// Does nothing, not even a message, when the user has no run or no purse. An empty purse still
// gets the line of its outcome.
void Espoir::Settle(CActor& user, bool doubled)
{
    if (!user.run || !user.run->purse)
        return;
    std::int32_t& purse = *user.run->purse;
    if (doubled) {
        // Doubled in 64 bits and capped before narrowing, so the product cannot overflow. A purse
        // of 600,000,000 becomes 1,200,000,000 and is cut to 999,999,999.
        purse = static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(purse) * 2, kEspoirPurseCap));
        LogNow(user, Format("所持金が、%d円になった。", purse));
    } else {
        purse = 0;
        LogNow(user, "全額、失ってしまった……。");
    }
}
