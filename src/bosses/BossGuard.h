#pragma once
// The guard robot boss. Armoured (phase 0) it stands still, marks a band south of it and
// fires its beam along it every fifth action; when its HP would run out it purges the armour
// instead of dying. Then (phase 1) it floats, tops its mass-produced robots up to fifteen,
// walks and punches under a magnetic field that makes some kinds of hit harmless and cuts the
// rest to a tenth, and from its tenth action heads for the goal cell. At the goal (phase 2) it
// is invincible and fires its three cannons in turn, then warps away and starts over.

#include "game/actors/IActorImpl.h"
#include "game/objects/GridPoint.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CAction;
class CCell;
class CEffect;
class DropBomb;
class Hiboost;
class LaserBeam;
class MachineGunFire;

class BossGuard : public IActorImpl {
public:
    static constexpr std::int32_t kKind = 82;
    static constexpr std::int32_t kRobotKind = 87;
    /// The arena's goal cell.
    static constexpr GridPoint kGoalCell{8, 12};
    static constexpr std::size_t kMarkerCount = 128;
    static constexpr std::int32_t kMarkerEffect = 321;
    /// Robots are topped up to this many whenever no more than kFewRobots remain.
    static constexpr std::int32_t kRobotsWanted = 15, kFewRobots = 5;

    explicit BossGuard(CActor& owner);
    /// Both auras and the markers with their bank entries, the cannons and the marks go.
    ~BossGuard() override;

    /// The base record, then phase, step, field mode, beam direction and the marked cells as
    /// indices of the floor's grid.
    void Save(Serializer& out) const override;
    /// Reads it back: a count the grid or the stream cannot hold fails the reader, indices
    /// outside the grid are dropped, a field mode above 2 is rolled again and a beam direction
    /// other than 2-4 becomes South; then the auras of the phase and field.
    void Load(Deserializer& in) override;
    /// ExtraBoss, the wave pose in row 25, [0] RocketPunch, [1] ChillyWave, [2] Hiboost, the
    /// three cannons and the 128 markers.
    void BuildAttacks() override;
    /// Armoured, about to fire: step 5, the first band marked, the armour aura shown.
    void OnPlaced() override;
    /// The field aura's clock; the markers on the marked cells in view, drawn this frame.
    void Update(float seconds) override;
    /// The armour aura on the boss's cell, and the field aura over it while it stands.
    void DrawAfter(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at) override;
    /// The field aura's effect while it is drawn (the boss standing, the field up), else -1.
    std::int32_t AuraShown() const override;
    /// Always attack when armoured or at the goal; the base rule while roaming; on the way to
    /// the goal, walk while the next cell is open.
    std::int32_t CanAttackNow() override;
    void Move() override;
    bool Attack() override;
    /// Armoured, the death is vetoed: every guard boss purges its armour, robots come.
    bool MayDie(const DeadInfo& death) override;
    /// Out of its armour: the field may make the hit harmless, the rest reaches it at a tenth;
    /// the hit collapses the field.
    void OnHit(DamageResult& result, const DamageRequest& request) override;

    /// Out of the armour at full HP, floating for good, under a new field, with a wave; next
    /// it heads for the goal. Nothing unless armoured.
    void PurgeArmor();
    /// Tops the robots up to fifteen when no more than five are on the floor; whether any came.
    bool SummonUnits();
    /// A new random field: its line and its aura (faded over when seen). Whether it plays.
    bool ShiftMagneticField(CCommandController& commands, std::intptr_t);
    /// The field falls at the time the action plays. True.
    bool CollapseField(CCommandController& commands, std::intptr_t);
    void ClearFieldMode() { fieldMode = -1; }
    void ShowArmorAura();
    void ShowFieldAura();
    void CreateMarkers();
    void DestroyMarkers();

    /// Whether a hit is made harmless under a field mode (-1: never).
    static bool IsHarmless(std::int32_t mode, const DamageRequest& request);
    /// The boss's aura of a field mode now shows that mode.
    void SwapFieldAura(std::int32_t mode);

    std::uint8_t phase = 0;
    std::uint8_t step = 0;
    std::int8_t fieldMode = -1;
    std::uint8_t beamDirection = 4;
    std::vector<CCell*> targetCells;

    LaserBeam* Laser() const { return laser_.get(); }
    DropBomb* Bomb() const { return bomb_.get(); }
    MachineGunFire* Gun() const { return gun_.get(); }
    CEffect* ArmorAura() const { return armourAura_.get(); }
    CEffect* FieldAura() const { return fieldAura_.get(); }
    /// The markers handed to this frame's draw by the last Update.
    std::int32_t MarkersShown() const { return markersShown_; }

private:
    std::int32_t GoalDirection() const;
    CCell* GoalNeighbour() const;
    bool QueueAction(CAction* action) const;
    bool QueueMove(CAttackMethod* move);
    void QueueFieldShift();
    /// The armoured or roaming phase's attack; the goal phase's.
    bool AttackArmoured();
    bool AttackRoaming();
    bool AttackAtGoal();
    void ArriveAtGoal();
    void Log(const char* format) const;

    std::unique_ptr<CEffect> armourAura_;
    std::unique_ptr<CEffect> fieldAura_;
    std::vector<std::unique_ptr<CEffect>> markers_;
    std::unique_ptr<LaserBeam> laser_;
    std::unique_ptr<DropBomb> bomb_;
    std::unique_ptr<MachineGunFire> gun_;
    std::int32_t markersShown_ = 0;
};
