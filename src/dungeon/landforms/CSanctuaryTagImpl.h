#pragma once
// A sanctuary tag (kind 38): a barrier that blows actors off its cells and keeps them out for
// 6 to 10 turn ends. Narrow, it covers its own cell; wide (a tag put on the floor), the eight
// cells around it while its own cell stays open.

#include "dungeon/landforms/CLandTagImpl.h"

#include <cstdint>

class CSanctuaryTagImpl : public CLandTagImpl {
public:
    /// The first save format whose sanctuary records are read back.
    static constexpr std::uint32_t kFirstVersionWithRecord = 0x10007;

    using CLandTagImpl::CLandTagImpl;
    /// The tag's setup, then fresh turns (6 to 10).
    void Setup() override;
    /// Passable, wide (1 byte each), turns left (2 bytes).
    void Save(Serializer& out) const override;
    void Load(Deserializer& in) override;
    /// No rule of its own on entering beyond the tag's.
    bool OnTurn(CCommandController& commands, CLandform* self) override;
    bool LetsActorsEnter() const override { return passable_ != 0; }
    bool LetsProjectilesPass() const override { return false; }

    /// Marks the sanctuary cells (narrow: its own; wide: the eight around it) and sizes the
    /// barrier; the actors standing there, other than the two guardian bosses, are blown away
    /// (one queued blow-out). Returns how many actors are blown away.
    std::int32_t Activate(CActor* user, bool wide);
    /// Clears the marks, takes the tag off and retires it; once.
    void Deactivate();

    bool IsWide() const { return wide_ != 0; }
    std::int16_t TurnsLeft() const { return turnsLeft_; }

private:
    std::uint8_t passable_ = 1;
    std::uint8_t wide_ = 0;
    std::int16_t turnsLeft_ = 0;
};
