#pragma once
// Brings a fallen actor back: chooses a cell (behind its reviver, near a companion, where it
// fell, or a random room cell), hides it where it fell, moves it there, restores its HP and
// conditions and shows it again with "%sは、復活した。". A revival nobody sees happens at once.

#include "game/actions/ActAction.h"
#include "game/objects/GridPoint.h"

#include <cstdint>

class CActor;
class CDungeonMap;

class CReviveAction : public ActAction {
public:
    /// The fade time: a sixth of the revival effect's time.
    static constexpr float kFadeSeconds = 1.0666667f / 6.0f;

    /// Revived by a reviver (or none), reappearing next to it and facing it when asked;
    /// `swapped` tells "すりかえておいたのさ！" instead. The HP comes back whole.
    CReviveAction(CActor* revived, CActor* reviver, bool faceReviver, bool swapped);
    /// Revived near a companion (or anywhere) with that share of its maximum HP.
    CReviveAction(CActor* revived, CActor* companion, bool nearCompanion, float hpRatio);

    /// The effect where it fell (0 none, 1, 2) and where it reappears (1, 2).
    virtual void SetVanishKind(std::int32_t kind) { vanishKind_ = kind; }
    virtual void SetAppearKind(std::int32_t kind) { appearKind_ = kind; }

    std::int32_t GetType() const override { return 9; }
    /// Chooses and reserves the cell (false when none); builds the presentation when the
    /// leader or either cell is seen, else restores at once; the gauge becomes 0.
    bool Prepare() override;

    GridPoint GetTargetCell() const { return targetCell_; }

private:
    bool ChooseCell();
    void BuildPresentation();
    void Restore();

    CDungeonMap* map_ = nullptr;
    CActor* revived_ = nullptr;
    CActor* reviver_ = nullptr;
    CActor* companion_ = nullptr;
    GridPoint targetCell_{-1, -1};
    float hpRatio_ = 1.0f;
    bool faceReviver_ = false;
    bool swapped_ = false;
    bool nearCompanion_ = false;
    std::int32_t vanishKind_ = 1;
    std::int32_t appearKind_ = 1;
};
