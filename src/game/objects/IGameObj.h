#pragma once
// The base of everything that lies or moves on a floor: actors, effects, items lying on a
// cell and landforms. It holds the object's identity (a 31-bit id, also its handle in the
// scripts), its place on the grid and on the screen, its draw layer, a flag word, its sprite
// animation clock, its action gauge, its passability per terrain class and its six event
// slots. The object manager creates, lists, draws, saves and destroys floor objects.

#include "app/SerializeObject.h"
#include "game/objects/EventRecord.h"
#include "game/objects/FloatPoint.h"
#include "game/objects/GridPoint.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

class CActor;
class CGameObjManager;
struct DamageRequest;
struct DamageResult;
struct GameObjMessage;

namespace Kavra::Graphics {
class IKavraSpriteDraw;
struct KaRectF;
} // namespace Kavra::Graphics

/// The object kinds; each has its own list in the object manager.
enum eGameObjType : std::int32_t {
    kGameObjActor = 0,
    kGameObjEffect = 1,
    kGameObjItem = 2,
    kGameObjLandform = 3,
};

/// Draw layers: 0 ground (unsorted, first), 1 sorted by depth with the actors, 2 after the
/// sorted pass, 3 above the whole floor.
enum eGameObjPriority : std::int32_t {
    kPriorityGround = 0,
    kPrioritySorted = 1,
    kPriorityAboveSorted = 2,
    kPriorityTop = 3,
};

/// Bits of IGameObj::flags.
enum eGameObjFlags : std::uint32_t {
    kGameObjOffMap = 0x1,   ///< taken off the map; the turn loop skips it
    kGameObjInFlight = 0x2, ///< flying or carried through the air
};

class IGameObj : public SerializeObject {
public:
    static constexpr std::size_t kTerrainClasses = 9;
    static constexpr std::size_t kEventSlots = 6;
    static constexpr std::int32_t kIdMask = 0x7FFFFFFF;
    /// Bytes of the base record without events (136 before format 0x10009).
    static constexpr std::size_t kRecordBytes = 140;
    static constexpr std::size_t kLegacyRecordBytes = 136;
    /// The first save format whose record holds the second playback rate.
    static constexpr std::uint32_t kFirstVersionWithPlayRate2 = 0x10009;
    /// An entry with any of these bits lets the object stand on its terrain class; bit 31
    /// lets it cut diagonally past a cell of that class.
    static constexpr std::uint32_t kStandBits = 0x7FFFFFFF;
    static constexpr std::uint32_t kCornerBit = 0x80000000;
    /// Standing on floor, fire and floor next to water or fire; cutting past those corners
    /// and those of blocked and water cells.
    static const std::array<std::int32_t, kTerrainClasses> kDefaultPassability;

    /// Takes the run's object-id counter: the id is the counter masked to 31 bits, and the
    /// counter moves on by one.
    explicit IGameObj(std::uint32_t& idCounter);
    IGameObj(const IGameObj&) = delete;
    IGameObj& operator=(const IGameObj&) = delete;
    /// Deletes the event records.
    ~IGameObj() override;

    /// Appends the base record (140 bytes, then 56 per present event).
    void Save(Serializer& out) const override;
    /// Reads the base record in the layout of the reader's version. The tint is read and
    /// dropped (a loaded object is untinted); each mask bit 0-5 makes a fresh event record
    /// and fills it; higher bits are ignored. A short stream leaves the reader failed.
    void Load(Deserializer& in) override;

    /// 0 actor, 1 effect, 2 item, 3 landform.
    virtual std::int32_t GetGameObjType() const = 0;
    /// The name shown in messages (Shift-JIS), or null when the kind has none.
    virtual const char* GetName() const = 0;
    /// Advances the object by the frame's seconds.
    virtual void Update(float seconds) = 0;
    /// Draws the object at its pixel position less the camera.
    virtual void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera) = 0;
    /// Decides the outcome of a hit on this object into `out`; the base does nothing.
    virtual void ReceiveHit(DamageResult& out, const DamageRequest& request);
    /// Applies a decided hit when the presentation reaches it; the base does nothing.
    virtual void ApplyHitResult(const DamageResult& result);
    /// True; landforms ask their kind. Nothing calls it.
    virtual bool IsAvailable(std::int32_t a, std::int32_t b, std::int32_t c);
    /// True when examining the object did something; the base answers false.
    virtual bool Examine(CActor* actor);
    /// Another object arrived on this object's cell; the base does nothing.
    virtual void OnEnter(IGameObj* other);
    /// Another object left this object's cell; the base does nothing.
    virtual void OnLeave(IGameObj* other);
    /// The floor changed; the base does nothing.
    virtual void ResetForFloor(std::int32_t oldFloor, std::int32_t newFloor, std::int32_t turnNumber);
    /// Handles a message; the base accepts and ignores it (true).
    virtual bool HandleMessage(const GameObjMessage& message);
    /// The rectangle the sprite covers when drawn at `position`.
    virtual void GetSpriteRect(Kavra::Graphics::KaRectF& out, const FloatPoint& position) const = 0;
    /// True when no loops remain and the last frame is reached.
    virtual bool IsStopAnim() const = 0;
    /// Starts (or restarts) an animation.
    virtual void SetAnim(std::int32_t animId) = 0;
    /// Action speed in percent; 100 for the base.
    virtual std::int32_t GetSpeed() const;

    /// Freezes the animation at a time (clamped to 0..one loop's length) until ResumeAnimation;
    /// a presentation holds a pose this way and replays it.
    void HoldAnimation(float seconds);
    /// Lets a held animation run on from where it was held.
    void ResumeAnimation() { paused = false; }

    /// The old cell becomes the previous cell.
    void SetCell(std::int32_t x, std::int32_t y);
    /// Previous cell := own cell; cell := the other's cell; position := cell x 100 + centre.
    void SetCellFrom(const IGameObj& other);
    void SetPosition(float x, float y) { position = {x, y}; }
    void SetScale(float x, float y) { scale = {x, y}; }
    void SetAnchor(float x, float y) { anchor = {x, y}; }
    void SetCentre(float x, float y) { centre = {x, y}; }
    void SetVisible(bool shown) { visible = shown; }
    void SetPriority(eGameObjPriority layer) { priority = layer; }
    void SetFlags(std::uint32_t bits) { flags |= bits; }
    void ClearFlags(std::uint32_t bits) { flags &= ~bits; }
    bool HasFlags(std::uint32_t bits) const { return (flags & bits) != 0; }
    std::int32_t GetId() const { return id; }
    /// The pixel position a cell gives with this object's centre.
    FloatPoint CellToPosition(const GridPoint& at) const;

    /// The record of an object mode (slot 0-5), or null.
    EventRecord* GetEvent(std::int32_t slot) const;
    /// Puts a record into a slot (replacing and deleting the one there); null empties it.
    /// Nothing for a slot outside 0-5.
    void SetEvent(std::int32_t slot, std::unique_ptr<EventRecord> record);
    /// Bit i set when slot i holds a record.
    std::uint32_t GetEventMask() const;

    /// Whether the object can stand on a terrain class (0-8); false outside.
    bool CanStandOn(std::int32_t terrainClass) const;
    /// Whether the object can cut diagonally past a cell of a terrain class; false outside.
    bool CanCutPast(std::int32_t terrainClass) const;
    /// Back to the default passability table.
    void ResetPassability() { passability = kDefaultPassability; }

    /// True while the object waits on the object manager's retired list.
    bool IsRetired() const { return listIndex_ == kRetiredList; }

    std::int32_t id;
    eGameObjPriority priority = kPriorityGround;
    GridPoint cell;
    GridPoint previousCell;
    FloatPoint position;
    FloatPoint centre;
    FloatPoint anchor;
    FloatPoint scale{1.0f, 1.0f};
    float rotation = 0;
    bool visible = true;
    std::uint8_t alpha = 255;
    std::int16_t previousAnim = -1;
    std::int16_t currentAnim = -1;
    std::int16_t nextAnim = -1; // -1: hold the last frame
    float playRate = 1.0f;
    float playRate2 = 1.0f;
    /// The second playback rate, by which every motion is slowed or sped up besides the first.
    void SetPlaybackRateEx(float rate) { playRate2 = rate; }
    bool paused = false;
    std::uint8_t tint[3] = {255, 255, 255}; // blue, green, red
    std::int32_t loopsLeft = -1;            // -1: endless
    float animTime = 0;                     // seconds into the current loop
    float animLength = 0;                   // seconds of one loop
    std::uint32_t flags = 0;                // eGameObjFlags
    std::int16_t gauge = 0;
    std::int16_t gaugeUnit = 100;
    std::array<std::int32_t, kTerrainClasses> passability = kDefaultPassability;

protected:
    /// How a loop end left the clock.
    enum class ClockStep { Running, LoopEnded, Finished };

    /// Starts an animation on the clock: previous := current, current := animId, next := -1,
    /// loopsLeft := loops, time 0, length frames / fps (0 when fps is 0), not paused.
    void StartClock(std::int32_t animId, std::int32_t loops, std::int32_t frameCount, std::int32_t framesPerSecond);
    /// Adds the seconds (already scaled by the kind's playback rates). At a loop end loopsLeft drops when positive; while
    /// loops remain the length is taken off (restartSeconds added) until the time is inside
    /// the loop, and LoopEnded comes back; when none remain the time stays past the length
    /// and Finished comes back. Running while inside the loop, paused or not playing.
    ClockStep AdvanceClock(float scaledSeconds, float restartSeconds = 0.0f);
    /// No loops remain and the time reached the length.
    bool ClockStopped() const { return loopsLeft <= 0 && animTime >= animLength; }

private:
    friend class CGameObjManager;
    /// A loaded clock within 0..length, the length within an hour (a damaged record's
    /// values would overflow the frame number).
    void BoundLoadedClock();
    static constexpr std::int8_t kNoList = -1;
    static constexpr std::int8_t kRetiredList = 4;

    std::array<std::unique_ptr<EventRecord>, kEventSlots> events_;
    // The manager's intrusive links: the object sits in exactly one list, its kind list or the
    // retired list (listIndex_), or in none before it is adopted and after it is unlinked.
    IGameObj* prev_ = nullptr;
    IGameObj* next_ = nullptr;
    std::int8_t listIndex_ = kNoList;
};
