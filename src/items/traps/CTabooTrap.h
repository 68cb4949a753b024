#pragma once
// The taboo trap: the music stops, the alarm plays, and after it four Flandre come and the
// floor's enemies are Flandre half of the time, to its own music. Once per floor.

#include "items/CTrapImpl.h"

class CTabooTrap : public CTrapImpl {
public:
    static constexpr std::int32_t kFlandre = 9, kFlandreRank = 1, kCalled = 4, kMusic = 33;
    static constexpr float kAlarmSeconds = 5.5f;

    bool Trigger(CCommandController* commands, CActor* actor) override;

    /// Four Flandre appear, her row joins the floor's enemy list, the floor is marked broken
    /// and its music becomes hers.
    static void BreakTaboo(CActor& actor);
};
