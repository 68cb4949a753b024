/*
 * Keeps the state common to floor objects: id, cell and pixel position, event slots, terrain
 * passability and an animation clock, together with its saved form. Save and Load go through the
 * same fields in the same order, so a change to one needs the matching change in the other.
 * StartClock sets up a clip, AdvanceClock moves it on and reports loop ends, and HoldAnimation
 * freezes it until a new start lifts the pause.
 */
#include "game/objects/IGameObj.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "game/objects/LoopClock.h"

#include <algorithm>
#include <cmath>
#include <bit>

// Indexed by terrain class, so the order of the entries matters. CanStandOn and CanCutPast test
// separate bits of an entry, which is how water can bar standing yet let a corner be cut.
const std::array<std::int32_t, IGameObj::kTerrainClasses> IGameObj::kDefaultPassability = {
    0,
    static_cast<std::int32_t>(0x80000001), // floor
    0,                                     // wall
    0,                                     // hard wall
    static_cast<std::int32_t>(0x80000000), // blocked: corners only
    static_cast<std::int32_t>(0x80000000), // water: corners only
    static_cast<std::int32_t>(0x80000001), // fire
    static_cast<std::int32_t>(0x80000001), // floor next to water
    static_cast<std::int32_t>(0x80000001), // floor next to fire
};

namespace {

constexpr float kIGameObjCellPixels = 100.0f;

// The bit pattern is stored unchanged, so even a NaN comes back from a save as it was.
void WriteFloat(Serializer& out, float value) { out.WriteDword(std::bit_cast<std::uint32_t>(value)); }
float ReadFloat(Deserializer& in) { return std::bit_cast<float>(in.ReadDword()); }

void WritePoint(Serializer& out, const GridPoint& point)
{
    out.WriteDword(static_cast<std::uint32_t>(point.x));
    out.WriteDword(static_cast<std::uint32_t>(point.y));
}
void WritePoint(Serializer& out, const FloatPoint& point)
{
    WriteFloat(out, point.x);
    WriteFloat(out, point.y);
}
void ReadPoint(Deserializer& in, GridPoint& point)
{
    point.x = in.ReadInt();
    point.y = in.ReadInt();
}
void ReadPoint(Deserializer& in, FloatPoint& point)
{
    point.x = ReadFloat(in);
    point.y = ReadFloat(in);
}

} // namespace

// The caller's counter goes up by one per object and is not masked itself; only the id taken from
// it is. Load later replaces the id without touching the counter.
IGameObj::IGameObj(std::uint32_t& idCounter) : id(static_cast<std::int32_t>(idCounter & kIdMask))
{
    ++idCounter;
}

IGameObj::~IGameObj() = default;

void IGameObj::Save(Serializer& out) const
{
    out.WriteDword(static_cast<std::uint32_t>(id));
    out.WriteDword(static_cast<std::uint32_t>(priority));
    WritePoint(out, cell);
    WritePoint(out, previousCell);
    WritePoint(out, position);
    WritePoint(out, centre);
    WritePoint(out, anchor);
    WritePoint(out, scale);
    WriteFloat(out, rotation);
    out.WriteByte(visible ? 1 : 0);
    out.WriteByte(alpha);
    out.WriteShort(static_cast<std::uint16_t>(previousAnim));
    out.WriteShort(static_cast<std::uint16_t>(currentAnim));
    out.WriteShort(static_cast<std::uint16_t>(nextAnim));
    WriteFloat(out, playRate);
    WriteFloat(out, playRate2);
    out.WriteByte(paused ? 1 : 0);
    out.WriteByteArray(tint, sizeof tint);
    out.WriteDword(static_cast<std::uint32_t>(loopsLeft));
    WriteFloat(out, animTime);
    WriteFloat(out, animLength);
    out.WriteDword(flags);
    out.WriteShort(static_cast<std::uint16_t>(gauge));
    out.WriteShort(static_cast<std::uint16_t>(gaugeUnit));
    for (std::int32_t entry : passability)
        out.WriteDword(static_cast<std::uint32_t>(entry));
    // The mask goes before the records so that Load knows which slots follow: with slots 0 and 2
    // filled it is 5, and two records come after it.
    out.WriteDword(GetEventMask());
    for (const auto& record : events_)
        if (record)
            record->Save(out);
}

void IGameObj::Load(Deserializer& in)
{
    id = in.ReadInt();
    priority = static_cast<eGameObjPriority>(in.ReadInt());
    ReadPoint(in, cell);
    ReadPoint(in, previousCell);
    ReadPoint(in, position);
    ReadPoint(in, centre);
    ReadPoint(in, anchor);
    ReadPoint(in, scale);
    rotation = ReadFloat(in);
    visible = in.ReadByte() != 0;
    alpha = in.ReadByte();
    previousAnim = in.ReadShort();
    currentAnim = in.ReadShort();
    nextAnim = in.ReadShort();
    playRate = ReadFloat(in);
    // Older saves lack this field; reading it anyway would shift every later field by four bytes.
    playRate2 = in.Version >= kFirstVersionWithPlayRate2 ? ReadFloat(in) : 1.0f;
    paused = in.ReadByte() != 0;
    in.Skip(sizeof tint); // a loaded object is drawn untinted
    tint[0] = tint[1] = tint[2] = 255;
    loopsLeft = in.ReadInt();
    animTime = ReadFloat(in);
    animLength = ReadFloat(in);
    // Needs both times already read, since the length is the upper limit of the time.
    BoundLoadedClock();
    flags = in.ReadDword();
    gauge = in.ReadShort();
    gaugeUnit = in.ReadShort();
    for (std::int32_t& entry : passability)
        entry = in.ReadInt();
    const std::uint32_t mask = in.ReadDword();
    for (std::size_t slot = 0; slot < kEventSlots; ++slot) {
        // Emptied first, so a slot whose bit is clear does not keep a record from before the load.
        events_[slot].reset();
        if (mask & (1u << slot)) {
            events_[slot] = std::make_unique<EventRecord>();
            events_[slot]->Load(in);
        }
    }
}

// Neutral answers: hits, entering, leaving and floor resets change nothing, and a message counts
// as handled without being looked at.
void IGameObj::ReceiveHit(DamageResult&, const DamageRequest&) {}
void IGameObj::ApplyHitResult(const DamageResult&) {}
bool IGameObj::IsAvailable(std::int32_t, std::int32_t, std::int32_t) { return true; }
bool IGameObj::Examine(CActor*) { return false; }
void IGameObj::OnEnter(IGameObj*) {}
void IGameObj::OnLeave(IGameObj*) {}
void IGameObj::ResetForFloor(std::int32_t, std::int32_t, std::int32_t) {}
bool IGameObj::HandleMessage(const GameObjMessage&) { return true; }
std::int32_t IGameObj::GetSpeed() const { return 100; }

// Leaves the pixel position alone, unlike SetCellFrom, which moves it along with the cell.
void IGameObj::SetCell(std::int32_t x, std::int32_t y)
{
    previousCell = cell;
    cell = {x, y};
}

void IGameObj::SetCellFrom(const IGameObj& other)
{
    previousCell = cell;
    cell = other.cell;
    position = CellToPosition(cell);
}

// With a centre of (50, 50), cell (3, 2) gives pixel (350, 250).
FloatPoint IGameObj::CellToPosition(const GridPoint& at) const
{
    return {static_cast<float>(at.x) * kIGameObjCellPixels + centre.x, static_cast<float>(at.y) * kIGameObjCellPixels + centre.y};
}

// The object keeps ownership; the pointer dies when SetEvent or Load replaces the slot. An empty
// slot gives null, just like a slot out of range.
EventRecord* IGameObj::GetEvent(std::int32_t slot) const
{
    if (slot < 0 || slot >= static_cast<std::int32_t>(kEventSlots))
        return nullptr;
    return events_[static_cast<std::size_t>(slot)].get();
}

// A null record clears the slot. With a slot out of range the record is destroyed on return, as
// ownership has already passed in.
void IGameObj::SetEvent(std::int32_t slot, std::unique_ptr<EventRecord> record)
{
    if (slot < 0 || slot >= static_cast<std::int32_t>(kEventSlots))
        return;
    events_[static_cast<std::size_t>(slot)] = std::move(record);
}

std::uint32_t IGameObj::GetEventMask() const
{
    std::uint32_t mask = 0;
    for (std::size_t slot = 0; slot < kEventSlots; ++slot)
        if (events_[slot])
            mask |= 1u << slot;
    return mask;
}

bool IGameObj::CanStandOn(std::int32_t terrainClass) const
{
    if (terrainClass < 0 || terrainClass >= static_cast<std::int32_t>(kTerrainClasses))
        return false;
    return (static_cast<std::uint32_t>(passability[static_cast<std::size_t>(terrainClass)]) & kStandBits) != 0;
}

bool IGameObj::CanCutPast(std::int32_t terrainClass) const
{
    if (terrainClass < 0 || terrainClass >= static_cast<std::int32_t>(kTerrainClasses))
        return false;
    return (static_cast<std::uint32_t>(passability[static_cast<std::size_t>(terrainClass)]) & kCornerBit) != 0;
}

// A negative loop count repeats without end, while 0 and 1 both play the clip once.
void IGameObj::StartClock(std::int32_t animId, std::int32_t loops, std::int32_t frameCount,
                          std::int32_t framesPerSecond)
{
    previousAnim = currentAnim;
    currentAnim = static_cast<std::int16_t>(animId);
    nextAnim = -1;
    loopsLeft = loops;
    animTime = 0;
    // 30 frames at 15 per second last 2 seconds; a zero rate gives length 0 instead of a division
    // by zero.
    animLength = framesPerSecond != 0 ? static_cast<float>(frameCount) / static_cast<float>(framesPerSecond) : 0.0f;
    paused = false;
}

void IGameObj::BoundLoadedClock()
{
    // A damaged record may hold any clock. The frame drawn is the clock times the frame rate
    // as an integer, paused or not, so both times are brought into a range that converts.
    constexpr float kLongestClip = 3600.0f;
    // The length comes first because it bounds the time below. The finite test is needed as clamp
    // would let a NaN through.
    animLength = std::isfinite(animLength) ? std::clamp(animLength, 0.0f, kLongestClip) : 0.0f;
    animTime = std::isfinite(animTime) ? std::clamp(animTime, 0.0f, animLength) : 0.0f;
}

void IGameObj::HoldAnimation(float seconds)
{
    paused = true;
    // The inner max keeps the upper bound from falling below 0, which clamp does not allow.
    animTime = std::clamp(seconds, 0.0f, std::max(animLength, 0.0f));
}

// The result tells the caller whether the clip is still running, has begun another loop or has
// used up its loops. A paused clock, or one without an animation, stays put and counts as running.
IGameObj::ClockStep IGameObj::AdvanceClock(float scaledSeconds, float restartSeconds)
{
    if (currentAnim < 0 || paused)
        return ClockStep::Running;
    animTime += scaledSeconds;
    if (animTime < animLength)
        return ClockStep::Running;
    // One call takes off at most one loop, however far the time jumped. From 2, the first end
    // leaves 1 and loops again, the second leaves 0 and finishes; negative counts are never
    // lowered.
    if (loopsLeft > 0)
        --loopsLeft;
    // The time is left at or past the end, so further forward steps report Finished again.
    if (loopsLeft == 0)
        return ClockStep::Finished;
    // A zero-length loop would never end the subtraction; it simply stays at its start.
    if (animLength <= 0) {
        animTime = 0;
        return ClockStep::LoopEnded;
    }
    // A restart at or past the loop's end could never settle: such a loop restarts at frame 0.
    if (restartSeconds >= animLength)
        restartSeconds = 0;
    animTime = WrapLoopClock(animTime, animLength, restartSeconds);
    return ClockStep::LoopEnded;
}
