#pragma once
// The leader's controller. In the player's phase of a turn it reads the twelve dungeon buttons
// every frame and queues the leader's action: a step, a strike, a swap with a partner, a talk,
// a shop visit, an event, a barrage; it runs the plain dash and the room dash, opens the
// menus, and keeps satiety and regeneration after every action. While Berserk or Hypnotic
// take the leader's turn, its decision, move and attack choose for it.

#include "game/actors/IActorController.h"

#include <cstdint>

class IDungeonScreen;

/// The dungeon's buttons (the settings' "Key-0" to "Key-11").
enum eDungeonButton : std::int32_t {
    kButtonUp = 0,
    kButtonRight = 1,
    kButtonDown = 2,
    kButtonLeft = 3,
    kButtonMenu = 4,
    kButtonAttack = 5,
    kButtonDash = 6,
    kButtonTurn = 7,
    kButtonBarrage = 8,
    kButtonRoomDash = 9,
    kButtonMap = 10,
    kButtonSecondMenu = 11,
};

/// Whether a cell is a junction of ways: its open neighbours (Floor, Corridor, Entrance, Door)
/// are too many for a plain corridor bend or a room's straight wall.
bool IsJunctionCell(const CCell& cell);
/// How attractive a room-dash target is from `origin` heading `direction` (smaller is
/// better); the largest integer for a cell not ahead.
std::int32_t DashScore(const CCell& cell, const CCell& origin, std::int32_t direction);

class CPlayerController : public IActorController {
public:
    /// Input states of the player's phase.
    enum eInputState : std::int32_t { kNormal = 0, kDirection = 1, kMenus = 2, kRoomDash = 3, kPosted = 4 };
    static constexpr std::uint8_t kNoDashDirection = 255;

    explicit CPlayerController(CActor& owner);

    std::int32_t GetCategory() const override;
    /// The leader sees one cell around itself in corridors.
    void Attach() override;
    /// On a dark floor the darkness overlay's spot follows the leader.
    void Update(float seconds) override;
    /// The held weapon and shield behind and in front of the body.
    void DrawBehind(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at, std::int32_t frame) override;
    void DrawFront(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at, std::int32_t frame) override;
    /// Chooses where the next player's phase starts: the menus, the room dash or normal input.
    void BeginAction(IActorImpl* behaviour) override;
    /// One frame of the player's phase; true once the leader's action is queued (or the turn
    /// passed).
    bool HandleInput(Kavra::InputSystem::KaVirtualKey& keys, float seconds) override;
    /// The turn's choice while a condition moves the leader.
    std::int32_t DecideAttack(IActorImpl& behaviour) override;
    void Move(IActorImpl& behaviour) override;
    void Attack(IActorImpl& behaviour) override;
    /// Room exits, the darkness overlay, the monster house's and the shop's welcome.
    void EnterRoom(IActorImpl* behaviour, std::int32_t room, std::int32_t previousRoom) override;
    void LeaveRoom(IActorImpl* behaviour, std::int32_t room) override;
    /// The input starts over on a new floor (the accumulators stay).
    void OnFloorChanged() override;
    /// 0 stops a dash, 1 queues a caution; true when handled.
    std::int32_t HandleMessage(const GameObjMessage& message) override;
    /// Satiety and regeneration after each of the leader's actions; Starvation at satiety 0.
    void Upkeep() override;
    std::int32_t GainExperience(std::int32_t amount) override { return GainPartyExperience(amount); }
    /// The level (0..99) with its hit-point gain and base attack.
    void SetLevel(std::int32_t level) override;
    bool IsDashing() const override { return dashing_ != 0; }
    bool IsDashKeyReleased() const override { return !dashKeyDown_; }
    /// The digestion count starts over.
    void OnSatietyGained() override { satietyAccumulator_ = 0; }

    /// The menus open at the next action's start (the leader stepped on certain items).
    void RequestMenu() { openMenuRequest_ = 1; }

    /// The input state handlers; each answers the next state or -1 to stay.
    std::int32_t InputNormal(Kavra::InputSystem::KaVirtualKey& keys, float seconds);
    std::int32_t InputDirection(Kavra::InputSystem::KaVirtualKey& keys);
    std::int32_t InputMenuWait();
    std::int32_t InputRoomDash(Kavra::InputSystem::KaVirtualKey& keys);

    /// Queues a step in the direction (a random one under Confusion); false and only a turn
    /// when the cell cannot be entered.
    bool TryMove(std::int32_t direction);
    /// Queues a swap with the partner (or, `withBystanders`, the other character) in the
    /// direction; false when there is none or either cannot step.
    bool TrySwap(std::int32_t direction, bool withBystanders);
    bool CanDash() const;
    void StartDash(std::int32_t direction);
    void StopDash();
    /// Asked before every dash step.
    bool DashShouldStop() const;
    /// Whether an object of the layer (2 items, 3 landforms) under the leader or in the three
    /// cells ahead stops a dash.
    bool ObjectStopsDash(std::int32_t layer) const;
    /// Starts the room dash in the direction; true when its first step was queued.
    bool StartRoomDash(std::int32_t direction);
    /// The step toward the room-dash target; the facing without one; -1 when there is none.
    std::int32_t DirectionToDashTarget() const;

    /// The cell in front and its actor; the actor's category, or -1 without one.
    std::int32_t FrontTarget(CCell*& cell, CActor*& actor) const;
    /// Queues the normal attack at the target (or none) and remembers it.
    void AttackFront(CActor* target);
    /// Talks with the other actor, or visits its shop.
    void Talk(CActor& other);
    /// Fires the selected barrage; false (and the buttons held off) when it cannot.
    bool FireBarrage(Kavra::InputSystem::KaVirtualKey& keys);

    /// Satiety lost per action, and the regeneration factor.
    float SatietyRate() const;
    float RegenRate() const;

    std::int32_t State() const { return state_; }
    bool DiagonalLock() const { return diagonalLock_ != 0; }
    bool RoomDashing() const { return roomDash_ != 0; }
    std::int32_t DashDirection() const { return dashDirection_; }
    const CCell* RoomDashTarget() const { return roomDashTarget_; }
    float SatietyAccumulator() const { return satietyAccumulator_; }

private:
    IDungeonScreen* Screen() const;
    bool Has(std::int32_t condition) const;
    std::uint32_t FloorEffects() const;
    CCell* OwnCell() const;
    CCell* CellAhead(const CCell* from, std::int32_t direction) const;
    void Face(std::int32_t direction);
    void PlayIdleMotion();
    void SetDisplayFlags(std::uint32_t mask, bool on) const;
    void OpenMenu(std::int32_t menu, std::int32_t mode = 0);
    std::int32_t ReadDirection(const Kavra::InputSystem::KaVirtualKey& keys, bool diagonalOnly, bool exactHold) const;
    void UpdateDoubleTap(const Kavra::InputSystem::KaVirtualKey& keys, float seconds);
    std::int32_t PressAttack(const Kavra::InputSystem::KaVirtualKey& keys);
    bool TrapVisible(const IGameObj* floorItem) const;
    bool IsTrap(const IGameObj* floorItem) const;
    CCell* FindRoomDashTarget(const CCell& from, std::int32_t direction) const;
    void TurnToNeighbour();
    void UseItemMadly(IActorImpl& behaviour);
    void DrawHeld(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at, std::int32_t layer,
                  std::int32_t counter);
    void ResetInput();

    std::int32_t state_ = kNormal;
    std::uint8_t turned_ = 0;
    std::int32_t lastDirectionBits_ = 0;
    std::uint8_t diagonalLock_ = 0;
    std::uint8_t dashing_ = 0;
    std::uint8_t waitForRelease_ = 0;
    std::uint8_t dashDirection_ = kNoDashDirection;
    std::uint8_t roomDash_ = 0;
    std::uint8_t stopAfterStep_ = 0;
    std::uint8_t tapPending_ = 0;
    std::uint8_t openMenuRequest_ = 0;
    CCell* roomDashTarget_ = nullptr;
    CCell* attackedCell_ = nullptr;
    std::int32_t attackedId_ = -1;
    float satietyAccumulator_ = 0;
    float regenAccumulator_ = 0;
    float tapTimer_ = 0;
    bool dashKeyDown_ = false;
};
