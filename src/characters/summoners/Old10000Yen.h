#pragma once
// Miko throws an old ten-thousand-yen bill down a straight line at the player: it ends in his
// bag, or, from Rank03, pushed into one of his containers.

#include "game/attacks/CShootAttack.h"

class IItemImpl;

class Old10000Yen : public CShootAttack {
public:
    /// Projectile line, reach 10, weight 20, the bill's flight and throwing sound.
    explicit Old10000Yen(CDungeonMap* map = nullptr);

    /// 71.
    std::int32_t GetTypeId() const override { return 71; }
    /// Where the bill goes: the bag when it has room, else (or on half the throws from Rank03)
    /// a container with room; false when neither can take it.
    bool Execute() override;
    /// The player, first on a clear line within reach, with room in his bag or (from Rank03)
    /// in one of his containers.
    bool CanUseOn(CActor* attacker, IGameObj* target) const override;
    /// The throw and the flight; the bill (one use) lands in the bag or the container.
    void PresentAnimated() override;
    /// The bill (uses = Miko's rank byte, at least 1) lands at once.
    void ApplyUnseen() override;

    /// The containers of the actor's bag that may take the bill: not of the refusing kinds,
    /// with room.
    static std::vector<IItemImpl*> OpenContainers(CActor& actor);

    IItemImpl* container = nullptr;

private:
    /// A new bill with the uses; null when none could be made.
    IItemImpl* MakeBill(std::int32_t uses) const;
    /// The line telling where the bill went.
    std::string LandingLine(IItemImpl* bill) const;
};
