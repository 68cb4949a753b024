/*
 * Pins down the base game object: how ids are handed out, its default terrain table, cell moves,
 * and the byte layout of its saved record. The save tests write an object with a Serializer, hand
 * the bytes to a Deserializer through ReaderOf, and load them into a second object. The version
 * given to the reader selects the layout, 0x10009 for the current record and 0x10008 for the
 * shorter one. Saving and loading must stay in step, since the tests check exact sizes and that no
 * bytes remain.
 */
#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "game/objects/EventRecord.h"
#include "support/TestGameObj.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>

namespace {

// Copies the written bytes, so the Serializer stays as it was. The version is not part of those
// bytes here and has to be supplied by the caller.
Deserializer ReaderOf(const Serializer& out, std::uint32_t version)
{
    Deserializer in;
    in.Bytes = out.Bytes;
    in.Version = version;
    return in;
}

// Builds an event for SetEvent, which takes over ownership. The name is copied up to one byte less
// than the field, so a long name is cut and the last byte is left untouched.
std::unique_ptr<EventRecord> Event(std::int32_t type, std::int32_t mode, const char* function)
{
    auto record = std::make_unique<EventRecord>();
    record->type = type;
    record->mode = mode;
    std::strncpy(record->function, function, sizeof record->function - 1);
    return record;
}

TEST(IGameObjTest, IdsAreConsecutiveAndNeverHaveBit31)
{
    // The counter runs on past bit 31 while the ids drop that bit: 0x80000000 gives id 0 and
    // 0x80000001 gives id 1, yet the counter itself ends at 0x80000002.
    std::uint32_t counter = 0x7FFFFFFF;
    TestGameObj first(counter, 0);
    TestGameObj second(counter, 0);
    TestGameObj third(counter, 0);
    EXPECT_EQ(first.id, 0x7FFFFFFF);
    EXPECT_EQ(second.id, 0);
    EXPECT_EQ(third.id, 1);
    EXPECT_EQ(counter, 0x80000002u);
}

TEST(IGameObjTest, DefaultsAndCellMoves)
{
    std::uint32_t counter = 0;
    TestGameObj object(counter, 0);
    // One entry per terrain index. Bit 0 lets the object stand there and bit 31 lets it cut past:
    // index 5 holds only bit 31, so it can be cut past but not stood on, and index 2 holds
    // neither. Index 9 lies beyond the table and is refused.
    const std::array<std::int32_t, 9> expected = {0, static_cast<std::int32_t>(0x80000001), 0, 0,
                                                  static_cast<std::int32_t>(0x80000000),
                                                  static_cast<std::int32_t>(0x80000000),
                                                  static_cast<std::int32_t>(0x80000001),
                                                  static_cast<std::int32_t>(0x80000001),
                                                  static_cast<std::int32_t>(0x80000001)};
    EXPECT_EQ(object.passability, expected);
    EXPECT_TRUE(object.CanStandOn(1));
    EXPECT_FALSE(object.CanStandOn(5));
    EXPECT_TRUE(object.CanCutPast(5));
    EXPECT_FALSE(object.CanCutPast(2));
    EXPECT_FALSE(object.CanStandOn(9));

    TestGameObj other(counter, 0);
    other.SetCell(4, 7);
    object.SetCell(1, 2);
    object.SetCentre(50, 80);
    // Takes over the other object's cell, keeps the old one as previousCell, and recomputes the
    // position from this object's own centre: 4 x 100 + 50 = 450 and 7 x 100 + 80 = 780.
    object.SetCellFrom(other);
    EXPECT_EQ(object.previousCell, (GridPoint{1, 2}));
    EXPECT_EQ(object.cell, (GridPoint{4, 7}));
    EXPECT_EQ(object.position, (FloatPoint{450, 780}));

    object.SetFlags(kGameObjOffMap | kGameObjInFlight);
    object.ClearFlags(kGameObjOffMap);
    EXPECT_EQ(object.flags, kGameObjInFlight);
}

TEST(IGameObjTest, RecordWithoutEventsIs140BytesEndingInMaskZero)
{
    std::uint32_t counter = 0;
    TestGameObj object(counter, 0);
    Serializer out;
    // The qualified call runs the base class's Save even if the test class overrides it, so only
    // the common record is measured.
    object.IGameObj::Save(out);
    ASSERT_EQ(out.Bytes.size(), IGameObj::kRecordBytes);
    EXPECT_EQ(std::vector<std::uint8_t>(out.Bytes.end() - 4, out.Bytes.end()), std::vector<std::uint8_t>(4, 0));
}

TEST(IGameObjTest, EventsInSlots2And5WriteMask0x24AndTwoRecords)
{
    std::uint32_t counter = 0;
    TestGameObj object(counter, 0);
    object.SetEvent(2, Event(0, 2, "on_damage"));
    object.SetEvent(5, Event(7, 5, ""));
    // Slot 6 is not accepted: the mask below has just bits 2 and 5, 4 + 32 = 0x24, and no third
    // event record is written.
    object.SetEvent(6, Event(1, 6, "ignored"));
    Serializer out;
    object.IGameObj::Save(out);
    ASSERT_EQ(out.Bytes.size(), IGameObj::kRecordBytes + 2 * EventRecord::kRecordBytes);
    std::uint32_t mask = 0;
    // The mask is the last four bytes of the fixed record; the event records follow it in the
    // stream.
    std::memcpy(&mask, out.Bytes.data() + IGameObj::kRecordBytes - 4, 4);
    EXPECT_EQ(mask, 0x24u);

    TestGameObj loaded(counter, 0);
    Deserializer in = ReaderOf(out, 0x10009);
    loaded.IGameObj::Load(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(loaded.GetEventMask(), 0x24u);
    EXPECT_STREQ(loaded.GetEvent(2)->function, "on_damage");
    EXPECT_EQ(loaded.GetEvent(5)->type, 7);
    EXPECT_EQ(loaded.GetEvent(5)->value1, -1);
    EXPECT_EQ(loaded.GetEvent(0), nullptr);
}

TEST(IGameObjTest, RoundTripKeepsFieldsAndLoadsUntinted)
{
    std::uint32_t counter = 40;
    TestGameObj object(counter, 1);
    object.priority = kPriorityTop;
    object.SetCell(3, 9);
    object.SetPosition(310.5f, 975.25f);
    object.SetScale(1.5f, 0.5f);
    object.rotation = 0.25f;
    object.alpha = 128;
    object.currentAnim = 12;
    object.playRate2 = 2.0f;
    object.tint[2] = 255;
    object.tint[0] = object.tint[1] = 0; // red
    object.loopsLeft = 3;
    object.gauge = -40;
    object.passability[5] = 0x80000001;
    Serializer out;
    object.IGameObj::Save(out);

    // Made from the same counter, this object starts with id 41, so finding 40 afterwards shows
    // that the id came from the record.
    TestGameObj loaded(counter, 1);
    Deserializer in = ReaderOf(out, 0x10009);
    loaded.IGameObj::Load(in);
    EXPECT_EQ(loaded.id, 40);
    EXPECT_EQ(loaded.priority, kPriorityTop);
    EXPECT_EQ(loaded.cell, (GridPoint{3, 9}));
    EXPECT_EQ(loaded.position, (FloatPoint{310.5f, 975.25f}));
    EXPECT_EQ(loaded.scale, (FloatPoint{1.5f, 0.5f}));
    EXPECT_EQ(loaded.alpha, 128);
    EXPECT_EQ(loaded.currentAnim, 12);
    EXPECT_EQ(loaded.playRate2, 2.0f);
    EXPECT_EQ(loaded.loopsLeft, 3);
    EXPECT_EQ(loaded.gauge, -40);
    EXPECT_TRUE(loaded.CanStandOn(5));
    // The tint is the one thing set above that does not survive: all three channels come back at
    // 255 although two were 0 when saved.
    EXPECT_EQ(loaded.tint[0], 255);
    EXPECT_EQ(loaded.tint[1], 255);
    EXPECT_EQ(loaded.tint[2], 255);
}

TEST(IGameObjTest, Format0x10008RecordIs136BytesWithoutSecondRate)
{
    std::uint32_t counter = 0;
    TestGameObj object(counter, 0);
    object.playRate = 0.75f;
    object.paused = true;
    object.gaugeUnit = 300;
    Serializer out;
    object.IGameObj::Save(out);
    // The older layout: drop the four bytes of the second rate after playRate (offset 82).
    constexpr std::size_t kPlayRate2At = 4 + 4 + 48 + 4 + 1 + 1 + 6 + 4;
    // The sum above is 72, so bytes 72 to 75 go and the 140-byte record shrinks to 136. A field
    // added or resized ahead of the second rate must be reflected in that sum.
    out.Bytes.erase(out.Bytes.begin() + kPlayRate2At, out.Bytes.begin() + kPlayRate2At + 4);
    ASSERT_EQ(out.Bytes.size(), IGameObj::kLegacyRecordBytes);

    TestGameObj loaded(counter, 0);
    // A value other than the default, so the 1.0 expected below proves that loading the older
    // layout resets the rate instead of leaving it alone.
    loaded.playRate2 = 3.0f;
    Deserializer in = ReaderOf(out, 0x10008);
    loaded.IGameObj::Load(in);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(loaded.playRate, 0.75f);
    EXPECT_EQ(loaded.playRate2, 1.0f);
    EXPECT_TRUE(loaded.paused);
    EXPECT_EQ(loaded.gaugeUnit, 300);
}

TEST(IGameObjTest, ShortRecordFailsTheReader)
{
    std::uint32_t counter = 0;
    TestGameObj object(counter, 0);
    object.SetEvent(1, Event(0, 1, "f"));
    Serializer out;
    object.IGameObj::Save(out);
    // The missing ten bytes come from the end of the event record, so the fixed part is still
    // complete and the failure has to be noticed while the event is read.
    out.Bytes.resize(out.Bytes.size() - 10);
    TestGameObj loaded(counter, 0);
    Deserializer in = ReaderOf(out, 0x10009);
    loaded.IGameObj::Load(in);
    EXPECT_TRUE(in.Failed());
}

TEST(IGameObjTest, EventFunctionNameAlwaysEnds)
{
    EventRecord record;
    // Leaves no terminator in the field at all. After saving and loading, the last byte must be
    // zero, which gives a length of one less than the field.
    std::memset(record.function, 'a', sizeof record.function);
    Serializer out;
    record.Save(out);
    ASSERT_EQ(out.Bytes.size(), EventRecord::kRecordBytes);
    EventRecord loaded;
    Deserializer in = ReaderOf(out, 0x10009);
    loaded.Load(in);
    EXPECT_EQ(std::strlen(loaded.function), EventRecord::kFunctionBytes - 1);
}

} // namespace
