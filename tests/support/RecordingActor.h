#pragma once
// A fake actor that also answers what presentation commands and walks ask of an actor, and
// records the animations, motions and voices they start. Its animation reports stopped when
// the test says so.

#include "support/FakeFloorObject.h"

#include "game/commands/ICommandActor.h"

#include <cstdint>
#include <vector>

class RecordingActor : public FakeFloorObject, public ICommandActor {
public:
    RecordingActor(std::uint32_t& idCounter, std::int32_t category, std::string name = "actor")
        : FakeFloorObject(idCounter, kGameObjActor, std::move(name))
    {
        Category = category;
    }

    bool IsStopAnim() const override { return AnimStopped; }
    void SetAnim(std::int32_t animId) override
    {
        currentAnim = static_cast<std::int16_t>(animId);
        Anims.push_back(animId);
    }

    std::int32_t GetFacing() const override { return Facing; }
    void SetFacing(std::int32_t facing) override { Facing = facing; }
    std::int32_t GetCategory() const override { return Category; }
    std::int32_t GetHP() const override { return HP; }
    void PlayMotion(std::int32_t facing) override { Motions.push_back(facing); }
    bool IsAsleep() const override { return Asleep; }
    bool IsBound() const override { return Bound; }
    bool PlaySystemVoice(std::int32_t group) override
    {
        Voices.push_back(group);
        return true;
    }

    std::int32_t Facing = 4;
    std::int32_t HP = 10;
    bool Asleep = false;
    bool Bound = false;
    bool AnimStopped = false;
    std::vector<std::int32_t> Anims;   ///< every SetAnim, in order
    std::vector<std::int32_t> Motions; ///< every standing motion, by facing
    std::vector<std::int32_t> Voices;  ///< every voice group played
};
