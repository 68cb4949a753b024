/*
 * Stands in for the run's state with plain public fields: a query returns its field, which a test
 * sets beforehand, and a command leaves a count or a new value behind. CheckThief and
 * InteractLandform do both.
 */
#pragma once
// The run's answers about the present floor, set by the test, recording the music chosen,
// the voices stopped and the thief checks asked.

#include "game/actors/IFloorRunState.h"

#include <cstdint>
#include <string>

class RecordingFloorRunState : public IFloorRunState {
public:
    std::int32_t MonsterHouseIndex() const override { return MonsterHouse; }
    std::string MonsterHouseMessage() const override { return MonsterHouseText; }
    std::int32_t MonsterHouseBgm() const override { return MonsterHouseMusic; }
    std::int32_t CurrentBgm() const override { return Bgm; }
    // Writes the field that CurrentBgm reads, so only the last music chosen can be seen.
    void SetCurrentBgm(std::int32_t bgm) override { Bgm = bgm; }
    void StopAllVoices() override { ++VoiceStops; }
    std::int32_t ShopUnpaidTotal() const override { return Unpaid; }
    // The comma counts the check first and then yields Thief, so a check that finds no thief is
    // counted too.
    bool CheckThief() override { return ++ThiefChecks, Thief; }
    bool IsThiefMode() const override { return ThiefMode; }
    // Both cells are ignored: the same landform is the answer wherever the actor stands.
    IGameObj* OpenableLandform(const CCell*, const CCell*) const override { return Openable; }
    bool InteractLandform(IGameObj&, CActor&) override { return ++Interactions, InteractActs; }
    std::int32_t LandformKind(const IGameObj*) const override { return Kind; }

    std::int32_t MonsterHouse = -1;
    std::string MonsterHouseText = "monster house";
    std::int32_t MonsterHouseMusic = 0;
    std::int32_t Bgm = 0;
    std::int32_t Unpaid = 0;
    bool Thief = false;
    bool ThiefMode = false;
    IGameObj* Openable = nullptr;
    bool InteractActs = true;
    std::int32_t Kind = -1;
    std::int32_t VoiceStops = 0, ThiefChecks = 0, Interactions = 0;
};
