/*
 * Keeps the looping clock of a landform's animation: Reset derives the loop length from the
 * record, Advance moves the time on, and Save and Load carry the state.
 */
#include "dungeon/landforms/LandformAnimState.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/landforms/LandformTable.h"
#include "game/objects/LoopClock.h"

#include <bit>
#include <cstdlib>

void LandformAnimState::Reset(const LandformAnimRecord* record)
{
    *this = LandformAnimState{};
    // Everything has been cleared by now, anchors, sizes and offsets included, so an empty record
    // leaves the state inactive.
    if (!record || record->framesPerSecond == 0)
        return;
    active = 1;
    // Both end frames count, and a record may run backwards: frames 9 to 4 make 6, which at 12 per
    // second last 0.5 seconds.
    const int frames = std::abs(static_cast<int>(record->lastFrame) - static_cast<int>(record->firstFrame)) + 1;
    period = static_cast<float>(frames) / static_cast<float>(record->framesPerSecond);
}

void LandformAnimState::Advance(float seconds)
{
    if (!active)
        return;
    elapsed += seconds;
    if (period <= 0 || elapsed < period)
        return;
    elapsed = WrapLoopClock(elapsed, period);
}

void LandformAnimState::Save(Serializer& out) const
{
    out.WriteByte(active);
    // Three filler bytes after the flag, matched by Skip(3) in Load; the record is 28 bytes in
    // all.
    out.WriteByte(0);
    out.WriteShort(0);
    out.WriteDword(std::bit_cast<std::uint32_t>(elapsed));
    out.WriteDword(std::bit_cast<std::uint32_t>(period));
    out.WriteDword(std::bit_cast<std::uint32_t>(anchorX));
    out.WriteDword(std::bit_cast<std::uint32_t>(anchorY));
    out.WriteShort(static_cast<std::uint16_t>(drawWidth));
    out.WriteShort(static_cast<std::uint16_t>(drawHeight));
    out.WriteShort(static_cast<std::uint16_t>(offsetX));
    out.WriteShort(static_cast<std::uint16_t>(offsetY));
}

void LandformAnimState::Load(Deserializer& in)
{
    active = in.ReadByte();
    in.Skip(3);
    elapsed = std::bit_cast<float>(in.ReadDword());
    period = std::bit_cast<float>(in.ReadDword());
    anchorX = std::bit_cast<float>(in.ReadDword());
    anchorY = std::bit_cast<float>(in.ReadDword());
    drawWidth = in.ReadShort();
    drawHeight = in.ReadShort();
    offsetX = in.ReadShort();
    offsetY = in.ReadShort();
}
