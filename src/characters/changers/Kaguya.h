#pragma once
// Kaguya: besides her strike she poses the five riddles, each of which changes the whole
// floor: more traps, the enemies turned into others, every item moved, the map forgotten, the
// enemies unseen. How often she riddles, and at what reach, depends on her rank.

#include "game/actors/IActorImpl.h"

class Kaguya : public IActorImpl {
public:
    /// The selection line every riddle logs.
    static constexpr const char* kSelectionLine = "%sは【5つの難題】のひとつを選定した。";
    static constexpr std::int32_t kRiddleRow = 25;

    explicit Kaguya(CActor& owner) : IActorImpl(owner) {}

    /// MoonRace, row 25; [0] the strike, [1]-[5] KingsField, Metamorphose, Rellocation,
    /// MemoryDisorder, EnemyZero with her rank's weight, reach and range type.
    void BuildAttacks() override;

    /// The opening the riddles but KingsField share: she faces the target, and when her cell
    /// is shown the charge and her riddle motion play. The running time after it.
    static float OpenRiddle(CAttackMethod& riddle, bool shown);
};
