/*
 * Checks the effect table row by row and then the playback of single effects. The table tests go
 * through EffectRecord::Find alone. The fixture tests get their effects from a manager, start them
 * with SetAnim(0), move the clock with Update, and compare time, frame and retirement with figures
 * worked out from a record's frame count and rate. An effect whose animation was not started does
 * not move, so the order create, SetAnim, Update matters. A finished effect leaves the manager's
 * list first and is destroyed later by DestroyRetired.
 */
#include "app/Serializer.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/EffectRecord.h"
#include "support/RecordReader.h"
#include "support/RecordingSpriteDrawer.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

class CEffectTest : public ::testing::Test {
protected:
    /// Runs the effect in 60-per-second frames for `seconds`.
    void Run(CEffect& effect, float seconds)
    {
        // The margin absorbs float rounding in the summed t. Without it, 0.35 s could take 22
        // frames instead of 21 when the sum lands just under the limit.
        for (float t = 0; t < seconds - 1e-6f; t += 1.0f / 60)
            effect.Update(1.0f / 60);
    }

    // Declared ahead of the manager, whose initialiser uses it: members are built in declaration
    // order and destroyed in reverse.
    std::uint32_t counter = 0;
    CGameObjManager manager{counter};
};

TEST(EffectRecordTest, TheTableHoldsTheGivenRows)
{
    struct Row {
        std::int32_t id, loops, sheetW, sheetH, frameW, frameH, columns, rows, fps, frames;
    };
    // Columns and rows follow from sheet size over frame size, as in 1024 / 128 = 8, but the frame
    // count need not fill the grid: record 130 has 8 x 4 = 32 cells and plays 18 frames.
    const Row rows[] = {
        {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64},   {35, 1, 1024, 128, 128, 128, 8, 1, 20, 8},
        {130, 1, 1024, 512, 128, 128, 8, 4, 50, 18},  {208, 1, 128, 128, 128, 128, 1, 1, 1, 1},
        {209, 1, 128, 128, 128, 128, 1, 1, 1, 1},     {210, -1, 64, 128, 64, 128, 1, 1, 30, 1},
    };
    for (const Row& row : rows) {
        const EffectRecord* record = EffectRecord::Find(row.id);
        // Stops the test on a missing row, because the lines below dereference the record.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->loops, row.loops) << row.id;
        EXPECT_EQ(record->sheetWidth, row.sheetW) << row.id;
        EXPECT_EQ(record->sheetHeight, row.sheetH) << row.id;
        EXPECT_EQ(record->frameWidth, row.frameW) << row.id;
        EXPECT_EQ(record->frameHeight, row.frameH) << row.id;
        EXPECT_EQ(record->columns, row.columns) << row.id;
        EXPECT_EQ(record->rows, row.rows) << row.id;
        EXPECT_EQ(record->FramesPerSecond(), row.fps) << row.id;
        EXPECT_EQ(record->FrameCount(), row.frames) << row.id;
    }
    EXPECT_EQ(EffectRecord::Find(-1), nullptr);
    // 339 is one past the last id, so this pins the upper end of the table.
    EXPECT_EQ(EffectRecord::Find(339), nullptr);
}

TEST(EffectRecordTest, CellListsCountUpExceptTheSevenGiven)
{
    auto cells = [](std::int32_t id) {
        const EffectRecord* record = EffectRecord::Find(id);
        return std::vector<std::int32_t>(record->cells, record->cells + record->FrameCount());
    };
    // Builds the list 0, 1, 2... with one number left out. The loop is bounded by the list's size
    // and not by the cell, so the result still has count entries: skipping(4, 2) gives 0, 1, 3, 4.
    // Passing -1 leaves nothing out.
    auto skipping = [](std::int32_t count, std::int32_t skipped) {
        std::vector<std::int32_t> list;
        for (std::int32_t cell = 0; static_cast<std::int32_t>(list.size()) < count; ++cell)
            if (cell != skipped)
                list.push_back(cell);
        return list;
    };
    std::int32_t once = 0, endless = 0, bigSheets = 0, frames128 = 0, frames64 = 0;
    for (std::int32_t id = 0; id < EffectRecord::kCount; ++id) {
        const EffectRecord* record = EffectRecord::Find(id);
        EXPECT_EQ(record->flags, 0);
        EXPECT_EQ(record->second, nullptr);
        once += record->loops == 1;
        endless += record->loops == -1;
        bigSheets += record->sheetWidth == 1024 && record->sheetHeight == 1024;
        frames128 += record->frameWidth == 128 && record->frameHeight == 128;
        frames64 += record->FrameCount() == 64;
        const std::vector<std::int32_t> list = cells(id);
        // A cell outside the grid would address a part of the sheet that holds no frame.
        for (std::int32_t cell : list)
            EXPECT_LT(cell, record->columns * record->rows) << id;
        if (id == 116 || id == 212 || id == 320 || id == 295 || id == 302 || id == 310 || id == 283)
            continue;
        EXPECT_EQ(list, skipping(record->FrameCount(), -1)) << id;
    }
    // 294 + 45 = 339, so together these two sums also show that no record has a loop count other
    // than 1 or -1.
    EXPECT_EQ(once, 294);
    EXPECT_EQ(endless, 45);
    EXPECT_EQ(bigSheets, 247);
    EXPECT_EQ(frames128, 257);
    EXPECT_EQ(frames64, 150);

    EXPECT_EQ(cells(116), skipping(EffectRecord::Find(116)->FrameCount(), 44));
    EXPECT_EQ(cells(212), skipping(EffectRecord::Find(212)->FrameCount(), 12));
    EXPECT_EQ(cells(320), skipping(EffectRecord::Find(320)->FrameCount(), 28));
    // These three repeat their final cell. A list of five would read 0, 1, 2, 3, 3; with the last
    // entry popped, the rest must count up plainly.
    for (std::int32_t id : {295, 302, 310}) {
        std::vector<std::int32_t> list = cells(id);
        // Keeps size() - 2 from wrapping round, as the size is unsigned.
        ASSERT_GE(list.size(), 2u);
        EXPECT_EQ(list[list.size() - 1], list[list.size() - 2]) << id;
        list.pop_back();
        EXPECT_EQ(list, skipping(static_cast<std::int32_t>(list.size()), -1)) << id;
    }
    EXPECT_EQ(cells(283), (std::vector<std::int32_t>{0, 1, 2, 1}));
    EXPECT_EQ(EffectRecord::Find(283)->loops, -1);
}

TEST_F(CEffectTest, PlayOnceRetiresAndIsDestroyedAtTurnEnd)
{
    CEffect* effect = manager.CreateEffect(35); // 8 frames at 20 per second: 0.4 s
    effect->SetAnim(0);
    EXPECT_EQ(effect->priority, kPrioritySorted);
    EXPECT_EQ(effect->anchor, (FloatPoint{0.5f, 0.5f}));
    // 21 frames reach 0.35 s, short of the 0.4 s length, so the effect is still listed. The next 6
    // bring it to 0.45 s and past the end.
    Run(*effect, 0.35f);
    EXPECT_EQ(manager.Count(kGameObjEffect), 1);
    Run(*effect, 0.1f);
    // The pointer can still be read here because retiring only takes the effect off its list.
    // After DestroyRetired it must not be touched.
    EXPECT_TRUE(effect->IsRetired());
    EXPECT_EQ(effect->currentAnim, -1);
    EXPECT_EQ(manager.Count(kGameObjEffect), 0);
    manager.DestroyRetired(nullptr);
    EXPECT_EQ(manager.RetiredCount(), 0);
}

TEST_F(CEffectTest, WithoutRetiringItHoldsItsLastFrame)
{
    CEffect* effect = manager.CreateEffect(35);
    effect->retireWhenDone = false;
    effect->SetAnim(0);
    EXPECT_FALSE(effect->IsStopAnim());
    Run(*effect, 1.0f);
    EXPECT_FALSE(effect->IsRetired());
    EXPECT_TRUE(effect->IsStopAnim());
    EXPECT_FLOAT_EQ(effect->animTime, effect->animLength);
    // The clock rests at 0.4 s, and 0.4 x 20 would be frame 8, so the frame has to be limited to
    // the last index, 7.
    EXPECT_EQ(effect->CurrentFrame(), 7);
}

TEST_F(CEffectTest, RestartFrameStartsLaterLoopsPartWay)
{
    // An endless record at 20 frames per second: a restart at frame 4 is 0.2 s in.
    CEffect* aura = nullptr;
    // More than 8 frames at 20 per second makes the loop longer than 0.4 s, which puts restart
    // frame 4 well inside it and keeps the step of length - 0.2 positive.
    for (std::int32_t id = 0; id < EffectRecord::kCount && !aura; ++id) {
        const EffectRecord* record = EffectRecord::Find(id);
        if (record->loops == -1 && record->FramesPerSecond() == 20 && record->FrameCount() > 8)
            aura = manager.CreateEffect(id);
    }
    ASSERT_NE(aura, nullptr);
    aura->SetAnim(0);
    aura->restartFrame = 4;
    const float length = aura->animLength;
    aura->Update(length - 0.01f);
    EXPECT_NEAR(aura->animTime, length - 0.01f, 1e-5f);
    aura->Update(0.02f); // the first loop ends 0.01 s past its length
    // The 0.01 s of overshoot is carried into the next loop and added to the restart time, not
    // dropped.
    EXPECT_NEAR(aura->animTime, 0.2f + 0.01f, 1e-5f);
    aura->Update(length - 0.2f); // the second loop is shorter by its restart
    // 0.21 + (length - 0.2) is again 0.01 past the end, so the clock returns to 0.21.
    EXPECT_NEAR(aura->animTime, 0.2f + 0.01f, 1e-4f);
    EXPECT_EQ(aura->loopsLeft, -1);
    EXPECT_FALSE(aura->IsRetired());
}

TEST_F(CEffectTest, ReversedEffectStartsOnItsLastFrame)
{
    CEffect* effect = manager.CreateEffect(0);
    effect->reversed = true;
    effect->SetAnim(0);
    EXPECT_EQ(effect->CurrentFrame(), 63);
    effect->Update(0.11f);
    // 0.11 s x 20 is 2.2, so two whole frames have passed: 63 - 2 = 61.
    EXPECT_EQ(effect->CurrentFrame(), 61);
}

TEST_F(CEffectTest, PausedOrStoppedEffectDoesNotAdvance)
{
    CEffect* effect = manager.CreateEffect(0);
    effect->Update(1.0f);
    EXPECT_EQ(effect->animTime, 0.0f); // no animation started
    effect->SetAnim(0);
    effect->paused = true;
    effect->Update(1.0f);
    EXPECT_EQ(effect->animTime, 0.0f);
}

TEST_F(CEffectTest, HeldAnimationStaysAtItsClampedTimeUntilResumed)
{
    CEffect* effect = manager.CreateEffect(35); // 8 frames at 20 per second: 0.4 s, played once
    effect->SetAnim(0);
    effect->HoldAnimation(0.2f);
    Run(*effect, 1.0f);
    // 0.2 s x 20 = frame 4. The 1 s run would have finished the 0.4 s animation had the clock not
    // been held.
    EXPECT_EQ(effect->CurrentFrame(), 4);
    EXPECT_FALSE(effect->IsRetired());
    effect->HoldAnimation(5.0f);
    EXPECT_FLOAT_EQ(effect->animTime, effect->animLength);
    effect->HoldAnimation(-1.0f);
    EXPECT_EQ(effect->CurrentFrame(), 0);
    effect->ResumeAnimation();
    // The hold at -1 was clamped to 0, so resuming plays the full 0.4 s and 0.5 s is enough to
    // retire.
    Run(*effect, 0.5f);
    EXPECT_TRUE(effect->IsRetired());
}

TEST_F(CEffectTest, SwitchedEffectIdShowsTheOtherRecordAndIsSavedAsIt)
{
    CEffect* effect = manager.CreateEffect(35);
    effect->SetEffectId(130);
    EXPECT_EQ(effect->GetRecord(), EffectRecord::Find(130));
    Kavra::Graphics::KaRectF rect;
    effect->GetSpriteRect(rect, {500, 300});
    EXPECT_EQ(rect.right - rect.left, 128); // the other record's frame size
    // No row has this id. SetAnim must cope with the null record, and the frame becomes -1 so that
    // it cannot be taken for frame 0.
    effect->SetEffectId(-7);
    EXPECT_EQ(effect->GetRecord(), nullptr);
    effect->SetAnim(0);
    EXPECT_EQ(effect->CurrentFrame(), -1); // an unknown record shows nothing
}

TEST_F(CEffectTest, APausedEffectLoadedWithAnAbsurdClockComesBackInRange)
{
    const struct {
        float time, length;
        bool paused;
    } cases[] = {{3e30f, 0.4f, true},
                 {-1e20f, 0.4f, true},
                 {std::numeric_limits<float>::quiet_NaN(), 0.4f, false},
                 {1e30f, std::numeric_limits<float>::infinity(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        CEffect* saved = manager.CreateEffect(35);
        saved->SetAnim(0);
        // Written straight to the fields, since HoldAnimation would clamp the time.
        saved->animTime = c.time;
        saved->animLength = c.length;
        saved->paused = c.paused;
        Serializer out;
        saved->Save(out);
        CEffect* loaded = manager.CreateEffect(35);
        Deserializer in = test::RecordReader(out.Bytes);
        loaded->Load(in);
        // No Update runs after Load, so Load itself must bring the values into range. NaN fails
        // these comparisons too, and the 3600 limit rules out an infinite length, which any finite
        // time would fit.
        EXPECT_GE(loaded->animTime, 0.0f);
        EXPECT_LE(loaded->animTime, loaded->animLength);
        EXPECT_LE(loaded->animLength, 3600.0f);
        EXPECT_GE(loaded->CurrentFrame(), 0);
    }
}

TEST_F(CEffectTest, SpriteRectFollowsTheFrameAndAnchor)
{
    CEffect* effect = manager.CreateEffect(130);
    Kavra::Graphics::KaRectF rect;
    effect->GetSpriteRect(rect, {500, 300});
    // The anchor of 0.5 centres the 128 x 128 frame on the point: 500 - 64 = 436 and 300 - 64 =
    // 236. No animation has to be started for this.
    EXPECT_EQ(rect.left, 436);
    EXPECT_EQ(rect.top, 236);
    EXPECT_EQ(rect.right, 564);
    EXPECT_EQ(rect.bottom, 364);
}

TEST_F(CEffectTest, EffectWithoutItsTextureDrawsNothing)
{
    CEffect* effect = manager.CreateEffect(0);
    effect->SetAnim(0);
    Kavra::Testing::RecordingSpriteDrawer drawer;
    effect->Draw(drawer, {0, 0});
    EXPECT_TRUE(drawer.draws.empty());
    EXPECT_EQ(drawer.blendMode, 2u);
}

} // namespace
