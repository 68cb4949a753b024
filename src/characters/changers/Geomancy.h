#pragma once
// Futo's geomancy: a landform rises on the cell she faces. The kind is drawn by her rank (four
// kinds up to Rank03, fire joins from Rank04); from rank byte 3 on, one time in a hundred it is
// a fountain of wonder.

#include "game/attacks/CSkillAttack.h"
#include "game/objects/GridPoint.h"

class Geomancy : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 31; // "地形作成"
    static constexpr std::int32_t kRiseRow = 25, kRaisedRow = 26;

    explicit Geomancy(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    bool Execute() override { return true; }
    /// Futo's cell or the cell she faces is shown.
    bool IsVisibleToPlayer() const override;
    /// Never chosen by weight: her own Attack uses it.
    bool CanChoose(IGameObj*) const override { return false; }
    void PresentAnimated() override;
    /// Unseen: the landform is placed when the cell she faces has none, and the line logged.
    void ApplyEffect() override;

    /// The landform kind for a user of that rank byte, drawn from the run's generator.
    static std::int32_t PickKind(const CActor& user);

private:
    /// The landform rises out of smoke at the time.
    void AddRiseSteps(IGameObj& landform, float time);
    GridPoint FacedCell() const;
};
