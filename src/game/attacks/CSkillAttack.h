#pragma once
// The base of the characters' special moves: a target rule, a presentation (effect,
// scale, offset, sound, motions) and the command-building helpers they share. The move itself
// (type id, Execute, the animated and the unseen presentation) is the subclass's.

#include "game/actors/DeadInfo.h"
#include "game/attacks/CAttackMethod.h"

#include <cstdint>

class CSkillAttack : public CAttackMethod {
public:
    /// What the skill shows on its target.
    struct PresentationSpec {
        std::int32_t effectId = -1; ///< record of the effect bank, -1 none
        float scale = 1.5f;
        float offsetX = 50, offsetY = 30; ///< centre offset inside the cell
        std::int32_t seId = -1;           ///< -1 none
        std::int32_t swingMotion = 8;     ///< motion row of the swing
        std::int32_t baseMotion = 8;
    };

    using CAttackMethod::CAttackMethod;

    /// Stores the participants and resets the presentation: no effect, scale 1.5, offset (50, 30), no
    /// sound, swing row 8 + the attacker's facing, base motion 8.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    /// The animated presentation when the player sees the skill, else the unseen one.
    void Present() override;

    /// extraTargets := every living actor but the attacker that the method reaches from the
    /// attacker; straight-line range types also need the attacker's facing toward it.
    virtual void CollectTargets();
    virtual void PresentAnimated() = 0;
    /// The skill's effect applied at once, when the player cannot see it.
    virtual void ApplyEffect() = 0;

    /// extraTargets := [target]; true. The Execute of most skills.
    bool TargetChosen();
    /// A timed call that queues a copy of the death on the turn loop (nothing when the victim
    /// has left the floor by then).
    void AppendSkillCallback(const DeadInfo& death, float time);
    /// The presentation's effect played on the object's cell at the time, with its sound.
    void AppendSkillEffect(IGameObj* object, float time);
    /// SE 13 and the effect on the object's cell (offset 50, 0) at the time, into `list`.
    void AppendHitEffect(IGameObj* object, CCommandController* list, std::int32_t effectId, float time);
    /// The same for any user's move (a shot's cast flash among them).
    static void AppendHitEffect(CActor* user, IGameObj* object, CCommandController* list, std::int32_t effectId,
                                float time);

    void SetVisible(bool shown) override
    {
        CAttackMethod::SetVisible(shown);
        visible = shown;
    }

    bool visible = false;
    PresentationSpec spec;

protected:
    /// Hands the death to the attacker's turn loop; nothing without one.
    void QueueDeath(const DeadInfo& death) const;
};
