/*
 * Springs a trap that takes 10 satiety from the player once the scene is over. Any other actor
 * gets the scene and the nothing-happened line at the same time, and its satiety is untouched.
 */
#include "items/traps/CHungerTrap.h"

#include "game/actors/CActor.h"
#include "items/ItemKindTexts.h"
#include "items/traps/TrapScene.h"

bool CHungerTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    TrapScene scene(*commands, *actor);
    const float end = scene.Present(2.1f, [](const TrapScene& shown) {
        shown.Opening();
        shown.InOut(TrapScene::kPicture, 0);
        shown.OneShot(shown.Effect(287, TrapScene::kPicture), 0.2f);
        shown.Sound(20, 0.2f);
        shown.InOut(TrapScene::kPicture, 1.5667f);
        shown.Idle(2.1f);
    });
    if (actor->status.category != kActorPlayer) {
        scene.Log(TrapScene::kNothing, end);
    } else {
        // The loss is taken from the satiety at the springing; the setter stops at 0.
        scene.Call(actor, &CActor::SetSatiety, end, static_cast<std::int32_t>(actor->status.satiety) - 10);
        // The line names the fixed 10 even when less was left: from 4 the setter receives -6.
        scene.Log(FormatLine("%sは、満腹度が10さがった！", actor->GetName()), end);
    }
    QueueBreak(commands);
    return true;
}
