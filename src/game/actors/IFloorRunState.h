#pragma once
// What the leader's controller asks of the run about the present floor beyond its map: the
// floor's music and monster house, the shop's bill and thief check, voices, and the floor's
// openable landforms. The dungeon run implements it.

#include <cstdint>
#include <string>

class CActor;
class CCell;
class IGameObj;

class IFloorRunState {
public:
    virtual ~IFloorRunState() = default;

    /// The floor's monster-house record index, or -1; its entry message and music.
    virtual std::int32_t MonsterHouseIndex() const = 0;
    virtual std::string MonsterHouseMessage() const = 0;
    virtual std::int32_t MonsterHouseBgm() const = 0;
    /// The floor's current music, and a new one.
    virtual std::int32_t CurrentBgm() const = 0;
    virtual void SetCurrentBgm(std::int32_t bgm) = 0;
    /// Stops every voice playing.
    virtual void StopAllVoices() = 0;

    /// The party's unpaid shop total (yen).
    virtual std::int32_t ShopUnpaidTotal() const = 0;
    /// Raises the thief alarm when the leader walks off with unpaid goods; true when it did.
    virtual bool CheckThief() = 0;
    /// Whether the shop's alarm has marked the party a thief.
    virtual bool IsThiefMode() const = 0;

    /// The landform on `under` when it can be opened, else the one on `front` when it can;
    /// null for none.
    virtual IGameObj* OpenableLandform(const CCell* under, const CCell* front) const = 0;
    /// Lets the actor open or use the landform; true when that took the turn.
    virtual bool InteractLandform(IGameObj& landform, CActor& actor) = 0;
    /// The landform's kind (eLandformType), -1 for none.
    virtual std::int32_t LandformKind(const IGameObj* landform) const = 0;
};
