#pragma once
// The characters that fight with the normal strike only. They differ in what their builder
// sets up on the actor: race bits, a Float at the start, the water they may enter and the
// pace of their standing rows. Each builder is a row of the table below, shared by every kind
// that builds the same way.

#include "game/actors/IActorImpl.h"

#include <cstdint>

/// What a plain builder sets up before it adds the strike.
struct PlainBuild {
    enum class Water : std::uint8_t { Closed, Enterable, Only };

    std::uint32_t races = 0;
    /// Float with its own length: it ends, and water closes again, when the floor changes.
    bool floats = false;
    Water water = Water::Closed;
    /// Frames per second of the standing rows; 0 leaves them.
    std::uint8_t standingFps = 0;
};

class PlainCharacter : public IActorImpl {
public:
    // The shared builders, each named after the kind that owns it.
    static const PlainBuild Akyu;        // also Keine, Riduzi, Sakuya
    static const PlainBuild Rin;         // Ear; also Hakutaku
    static const PlainBuild Satori;      // also Koishi
    static const PlainBuild Yuugi;       // Ogre; also MameSuika
    static const PlainBuild SunnyMilk;   // Fairy; also StarSapphire, LunaChild
    static const PlainBuild Lunasa;      // Spirit; also Lyrica, Merlin
    static const PlainBuild Parsee;      // Specter; also Yuuka
    static const PlainBuild Shizuha;     // God; also Suwako
    static const PlainBuild Momiji;
    static const PlainBuild Murasa;
    static const PlainBuild Mystia;
    static const PlainBuild Patchouli;
    static const PlainBuild Rumia;
    static const PlainBuild Senjunamako;
    static const PlainBuild Toramaru;
    static const PlainBuild Unzan;
    static const PlainBuild Yukkuri;
    static const PlainBuild LilyWhite;

    PlainCharacter(CActor& owner, const PlainBuild& build) : IActorImpl(owner), build_(build) {}

    /// Races, Float, water and standing rows as the builder gives them, then one plain strike
    /// (the list is not emptied first).
    void BuildAttacks() override;

protected:
    /// The set-up steps without the strike.
    void SetUpOwner();

private:
    const PlainBuild& build_;
};
