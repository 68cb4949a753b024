#include "items/traps/CRustTrap.h"

#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdAnim.h"
#include "game/objects/CEffect.h"
#include "items/ItemKindTexts.h"
#include "items/cards/CardSteps.h"
#include "items/kinds/CRankedItemImpl.h"
#include "items/traps/TrapScene.h"

namespace {

constexpr float kRustTrapRuleTime = 2.5f;
constexpr FloatPoint kYuugi{30.7f, -170.2f};
constexpr float kPictureX = 180, kPictureY = -76;

/// One key as the keyframe command is told it: the curve in the high byte, the channel in the
/// low one, the amount, the wave's period, and its span.
struct KeyRow {
    std::uint16_t kind;
    float amount, period, start, end;
};
// The amount of the first key is the picture's side (-1 left, +1 right) times kPictureX.
constexpr KeyRow kShortKeys[] = {
    {0x000, 1, 0, 0, 0},       {0x001, kPictureY, 0, 0, 0}, {0x002, 0, 0, 0, 0},    {0x003, 0, 0, 0, 0},
    {0x004, 0, 0, 0, 0},       {0x005, 1, 0, 0, 0},         {0x102, 1, 0, 0.2f, 0.4f}, {0x103, 1, 0, 0.2f, 0.4f},
    {0x105, -1, 0, 1.9667f, 2.1333f},
};
// The rusting picture shakes as it rusts.
constexpr KeyRow kShakeKeys[] = {{0x500, 10, 0.1f, 1.0f, 1.2333f}, {0x501, 10, 0.1f, 1.0f, 1.2333f}};

void AddKeys(CCmdAnim& keys, const KeyRow* rows, std::size_t count, float side)
{
    for (std::size_t i = 0; i < count; ++i) {
        const KeyRow& row = rows[i];
        CCmdAnim::Key key;
        key.channel = static_cast<CCmdAnim::Channel>(row.kind & 0xFF);
        key.curve = static_cast<CCmdAnim::Curve>(row.kind >> 8);
        key.amount = row.kind == 0x000 ? side * kPictureX : row.amount;
        key.period = row.period > 0 ? row.period : 1;
        key.start = row.start;
        key.end = row.end;
        keys.AddKey(key);
    }
}

/// The weapon's picture on the left, the shield's on the right; the one rusting shakes and
/// stops at its rusted frame.
void Picture(const TrapScene& scene, bool weapon, bool rusting)
{
    CEffect* picture = scene.Effect(317, {0, 0});
    if (!picture)
        return;
    scene.Shown(picture, 0, 2.1333f);
    scene.Hold(picture, weapon ? 0 : 0.0667f, 0);
    auto* keys = new CCmdAnim(picture, 0, &scene.Victim().position);
    const float side = weapon ? -1.0f : 1.0f;
    AddKeys(*keys, kShortKeys, std::size(kShortKeys), side);
    if (rusting) {
        AddKeys(*keys, kShakeKeys, std::size(kShakeKeys), side);
        scene.Hold(picture, weapon ? 0.0333f : 0.1f, 0.9667f);
    }
    scene.Commands().AddCommand(keys);
}

void RustTrapShow(const TrapScene& scene, bool weapon)
{
    scene.Opening();
    scene.InOut(kYuugi, 0);
    scene.Sound(7, 0.9667f);
    scene.Idle(kRustTrapRuleTime);
    CEffect* yuugi = scene.Effect(318, kYuugi);
    scene.OneShot(yuugi, 0.1667f);
    scene.Hold(yuugi, 0, 0.1667f);
    scene.Resume(yuugi, 0.7667f);
    scene.Hold(yuugi, 1.9f, 1.9f);
    scene.Resume(yuugi, 1.9667f);
    scene.InOut(kYuugi, 1.7667f);
    Picture(scene, true, weapon);
    Picture(scene, false, !weapon);
    const float side = weapon ? -1.0f : 1.0f;
    scene.OneShot(scene.Effect(316, {side * kPictureX, kPictureY}, {3, 3}), 0.9667f);
}

} // namespace

bool CRustTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    TrapScene scene(*commands, *actor);
    IItemImpl* weapon = actor->GetWeapon();
    IItemImpl* shield = actor->GetShield();
    auto* random = actor->run ? actor->run->random : nullptr;
    const bool onWeapon = weapon && shield ? random && random->NextBool() : weapon != nullptr;
    auto* item = dynamic_cast<CRankedItemImpl*>(onWeapon ? weapon : shield);
    if (!item || item->HasStatus(kItemBlessed) || item->GetCorrectionFloor() >= item->GetCorrection()) {
        scene.Log(TrapScene::kNothing, 0);
        QueueBreak(commands);
        return true;
    }
    const float at = scene.Present(kRustTrapRuleTime, [onWeapon](const TrapScene& shown) { RustTrapShow(shown, onWeapon); });
    // The line names the item as it was when the trap sprang, with its old correction.
    const std::string line = FormatLine(onWeapon ? "%sに、攻撃力が1さがった！" : "%sに、防御力が1さがった！",
                                        item->GetDisplayName());
    CardSteps::ItemStep(*commands, item, at, [](IItemImpl& rusted) { rusted.SetCorrection(rusted.GetCorrection() - 1); });
    scene.Log(line, at);
    QueueBreak(commands);
    return true;
}
