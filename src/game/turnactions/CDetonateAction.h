#pragma once
// An explosion centred on a cell: walls within its radius break, items there are destroyed
// and every actor there is hit, in step with the explosion effect. Off screen everything
// happens at once and nothing plays.

#include "game/actions/ActAction.h"
#include "game/actors/DamageResult.h"
#include "game/objects/GridPoint.h"

#include <string>
#include <vector>

class CActor;
class CEffect;
class CGameObjManager;
class IItemImpl;

class CDetonateAction : public ActAction {
public:
    static constexpr std::int32_t kEffect = 49;
    static constexpr std::int32_t kSe = 18;

    /// actor may be null (nobody caused it); item and effect may be null (an effect is then made).
    CDetonateAction(CActor* actor, GridPoint centre, std::int32_t radius, std::int32_t causeId, IItemImpl* item,
                    CEffect* effect);
    std::int32_t GetType() const override { return 25; }
    /// Breaks, destroys and hits (at once off screen, else in step with the effect); true only
    /// when the explosion is shown.
    bool Prepare() override;

    /// The hit kind an exploding item's category gives (1 for no item or another category).
    static std::int32_t CauseKindOf(const IItemImpl* item);
    /// The decided hits, in the order they were made.
    const std::vector<DamageResult>& Results() const { return results_; }
    float StrikeTime() const { return strikeTime_; }

private:
    bool WithinBlast(GridPoint cell) const;
    void BreakWalls();
    void DestroyItems();
    void DecideHits();
    void AddMessages();
    void AddHitSteps();
    void Log(const std::string& text, std::uint8_t style);

    CActor* self_;
    GridPoint centre_;
    std::int32_t radius_;
    std::int32_t causeId_;
    std::int32_t causeKind_;
    IItemImpl* item_;
    CEffect* effect_;
    float strikeTime_ = 0.5f;
    CGameObjManager* objects_ = nullptr;
    IGameObj* centreActor_ = nullptr;
    std::vector<DamageResult> results_;
};
