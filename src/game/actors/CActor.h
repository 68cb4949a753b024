#pragma once
// Every character on a floor: the leader, the partners, other characters and enemies. A floor
// object that combines a status record, a condition record, a controller chosen by its
// category that runs its turns, a behaviour chosen by its character kind, its sprite sheets and
// motions, its voice and its number pop-ups.

#include "game/actors/ActorStatus.h"
#include "game/actors/ActorVoice.h"
#include "game/actors/ConditionController.h"
#include "game/actors/MotionTable.h"
#include "game/actors/NumberPopups.h"
#include "game/actors/StatusDefinition.h"
#include "game/commands/ICommandActor.h"
#include "game/objects/IGameObj.h"

#include <cstdint>
#include <memory>

class CGameObjManager;
class IActorController;
class IActorImpl;

namespace Kavra {
class CTexCache;
}
namespace Kavra::Random {
class IKavraRandomGenerator;
}

/// Bank keys of the sheets every actor holds besides its own.
inline constexpr std::int32_t kShadowSheet = 0;
inline constexpr std::int32_t kDecoySheet = 131;
inline constexpr std::int32_t kYukkuriSheet = 178;
inline constexpr std::int32_t kGapPicture = 0; // of the item bank

class CActor : public IGameObj, public ICommandActor {
public:
    using ControllerFactory = std::unique_ptr<IActorController> (*)(std::int32_t category, CActor& actor);
    using BehaviourFactory = std::unique_ptr<IActorImpl> (*)(std::int32_t type, CActor& actor);

    /// Installs the makers of controllers and behaviours; without them an actor has none.
    static void SetControllerFactory(ControllerFactory factory);
    static void SetBehaviourFactory(BehaviourFactory factory);

    /// A new actor of the manager with default status, empty conditions and the built-in motions.
    CActor(CGameObjManager& manager, std::uint32_t& idCounter);
    ~CActor() override;

    /// Reads and applies the status definition at the current level (full), binds the
    /// condition record and the pop-ups to this actor.
    void Setup(std::int32_t texType);
    /// A new controller for the category (nothing when it is unchanged and one exists); a
    /// changed category re-applies the status definition.
    void SetCategory(std::int32_t category);
    /// A new behaviour for the character kind (nothing when unchanged, one exists and not
    /// forced); a change or force re-reads the status, clears the conditions and restarts the
    /// motion. Enemies get their carried items unless `giveItems` is false (a loaded actor).
    void SetActorType(std::int32_t type, bool force, bool giveItems = true);
    /// The standing motion of a facing (row 24 asleep; the leader's own rows unless Yukkuri).
    void PlayMotion(std::int32_t facing) override;
    /// The walking motion of a facing; a sleeper stays in (or goes to) row 24.
    void PlayWalkMotion(std::int32_t facing);
    /// Seconds of one loop of a row at the current playback rates; 0 outside the table.
    float GetMotionDuration(std::int32_t row) const;
    /// The row the clock plays, or null.
    const MotionRow* CurrentRow() const { return motionRow_; }

    // IGameObj
    std::int32_t GetGameObjType() const override { return kGameObjActor; }
    /// "？？？" for a hidden non-leader, the look's name, else the status name.
    const char* GetName() const override;
    void Update(float seconds) override;
    void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera) override;
    bool HandleMessage(const GameObjMessage& message) override;
    void GetSpriteRect(Kavra::Graphics::KaRectF& out, const FloatPoint& at) const override;
    bool IsStopAnim() const override;
    void SetAnim(std::int32_t row) override;
    /// 200 under Quick, else 50 under Slow, else 100.
    std::int32_t GetSpeed() const override;

    // ICommandActor
    std::int32_t GetFacing() const override { return status.facing; }
    void SetFacing(std::int32_t facing) override { status.facing = static_cast<std::uint8_t>(facing & 7); }
    std::int32_t GetCategory() const override { return status.category; }
    std::int32_t GetHP() const override { return status.hp; }
    bool IsAsleep() const override { return conditions.IsAsleep(); }
    bool IsBound() const override { return conditions.IsActive(Bind); }
    bool PlaySystemVoice(std::int32_t group) override;

    /// The party's leader among the manager's actors, or null.
    const CActor* FindLeader() const;
    bool IsPartyMember() const { return status.category == kActorPlayer || status.category == kActorFriend; }
    IActorController* GetController() const { return controller_.get(); }
    IActorImpl* GetBehaviour() const { return behaviour_.get(); }
    CGameObjManager& Manager() const { return manager_; }

    /// Takes the sheets from the manager's banks (own sheet of the status's texture type and
    /// the shared ones); Release gives them back. Nothing without banks.
    void AcquireSheets();
    void ReleaseSheets();

    StatusDefinition statusDef;
    ActorStatus status;
    ConditionController conditions;
    VoiceState voice;
    NumberPopups popups;
    MotionTable motions;
    bool weaponShown = true;
    bool alternatePose = false;
    /// The game's generator (voices, equipment rolls); set at creation.
    Kavra::Random::IKavraRandomGenerator* random = nullptr;
    /// The run's hide-enemies setting: enemies go unnamed.
    bool enemiesHidden = false;

private:
    /// Reads the status script again and applies it at the current level; a script that
    /// fails changes nothing.
    void ReloadStatus(ApplyFlags flags, std::int32_t texType);
    /// The sheet the status's look draws from.
    Kavra::CTexCache* LookSheet() const;
    void DrawGapPicture(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at);

    CGameObjManager& manager_;
    std::unique_ptr<IActorController> controller_;
    std::unique_ptr<IActorImpl> behaviour_;
    const MotionRow* motionRow_ = nullptr;
    Kavra::CTexCache* ownSheet_ = nullptr;
    Kavra::CTexCache* yukkuriSheet_ = nullptr;
    Kavra::CTexCache* decoySheet_ = nullptr;
    Kavra::CTexCache* gapSprite_ = nullptr;
    Kavra::CTexCache* shadowSprite_ = nullptr;
    std::int32_t ownSheetKey_ = -1;
};
