#pragma once
// The pieces trap scenes are built from, placed relative to the victim's drawn position (or,
// for the traps whose pictures stand on the cell, to the cell's corner) and timed from the start of the trap's command list: effects shown, played once, held and
// resumed; sounds, the victim's motions, log lines and deferred calls on floor objects (which
// run only while the floor still lists the object).

#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "game/commands/RunnableObjectMethod.h"
#include "game/objects/FloatPoint.h"
#include "game/objects/IGameObj.h"

#include <cstdint>
#include <functional>
#include <string>

class CActor;
class CDungeonMap;
class CEffect;
class CGameObjManager;
class IFloorMapHost;

class TrapScene {
public:
    static constexpr const char* kNothing = "しかし、なにも起きなかった。";
    static constexpr std::int32_t kCaughtSound = 40, kInOutEffect = 311, kInOutSound = 28;
    static constexpr float kInOutScale = 1.8f;
    /// Where the character pictures of most traps stand.
    static constexpr FloatPoint kPicture{160, -170};

    /// Where an offset counts from: the victim's drawn position (which a lunge, a float or a
    /// walk may have moved), or its cell's corner (cell x 100).
    enum class From { Drawn, Cell };

    TrapScene(CCommandController& commands, CActor& victim);

    /// Whether the player sees the victim's cell (the scene is queued only then).
    bool Visible() const;
    /// Seen, `present` queues the scene and the rule comes at its end; unseen, nothing is
    /// queued and the rule comes at once. Answers the rule's time.
    float Present(float end, const std::function<void(const TrapScene&)>& present) const;
    CDungeonMap* Map() const;

    /// A new effect at the victim's position (or cell corner) plus the offset; null when the
    /// record is missing.
    CEffect* Effect(std::int32_t id, FloatPoint offset, FloatPoint scale = {1, 1},
                    eGameObjPriority priority = kPriorityTop, From from = From::Drawn) const;
    void Shown(CEffect* effect, float from, float to) const;
    void OneShot(CEffect* effect, float at) const;
    /// Freezes the object's animation at the animation time from `at`, and lets it run again.
    /// A hold at an effect's start goes after its Shown: the start rewinds the animation.
    void Hold(IGameObj* object, float animationTime, float at) const;
    void Resume(IGameObj* object, float at) const;
    void Sound(std::int32_t se, float at) const;
    void Shake(float amplitude, float duration, std::int32_t swings, float at) const;
    /// A picture's entrance or exit: the in-out flash with its sound.
    void InOut(FloatPoint offset, float at, From from = From::Drawn) const;
    /// The caught sound and the victim's damage motion at 0.
    void Opening() const;
    void DamageMotion(float at) const;
    void Idle(float at) const;
    void Log(std::string text, float at) const;

    /// object->method(args...) at the time, while the floor still lists the object.
    template <class T, class Method, class... Args>
    void Call(T* object, Method method, float at, Args&&... args) const
    {
        commands_.AddCommand(
            new CCmdCallFunction(NewRunnableObjectMethod(host_, object, method, std::forward<Args>(args)...), at));
    }

    /// body(object) at the time, while the floor still lists the object.
    void Later(IGameObj* object, float at, std::function<void(IGameObj&)> body) const;

    CCommandController& Commands() const { return commands_; }
    CActor& Victim() const { return victim_; }
    CGameObjManager& Objects() const;

private:
    CCommandController& commands_;
    CActor& victim_;
    IFloorMapHost* host_;
};
