#pragma once
// Comparing two game records written by the program: the fields that only say when or how a
// record was taken (the clocks, the resume mark, the actors' motion times) cleared, and the
// first differences named by the record they fall in.

#include "app/CItemManager.h"
#include "app/Deserializer.h"
#include "app/GameProgressData.h"
#include "app/ItemStorageBase.h"
#include "app/SaveGame.h"
#include "app/Serializer.h"
#include "dungeon/run/CDungeon.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/IGameObj.h"
#include "support/ProgramRun.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace test {

/// The game record with the fields that only say when it was written (the play time, the
/// run's time) and how the floor is entered (the resume mark the title sets on continuing)
/// cleared; everything after the progress and run-state records is kept as it is.
inline std::vector<std::uint8_t> WithoutClocks(const std::vector<std::uint8_t>& record, std::uint32_t version)
{
    Deserializer in;
    in.Bytes = record;
    in.Version = version;
    GameProgressData progress;
    progress.Deserialize(in);
    progress.RunState.Deserialize(in);
    EXPECT_FALSE(in.Failed());
    progress.PlayTime = 0;
    progress.RunState.Time = 0;
    progress.Flags &= ~GameProgressData::kFlagResumeFloor;
    Serializer out;
    progress.Serialize(out);
    progress.RunState.Serialize(out);
    out.Bytes.insert(out.Bytes.end(), record.begin() + in.Position, record.end());
    return out.Bytes;
}

/// Where each record of the game record begins: progress, floor state, storage, registry, map.
inline std::vector<std::size_t> RecordStarts(const std::vector<std::uint8_t>& record, std::uint32_t version)
{
    Deserializer in;
    in.Bytes = record;
    in.Version = version;
    std::vector<std::size_t> starts{0};
    GameProgressData progress;
    progress.Deserialize(in);
    progress.RunState.Deserialize(in);
    starts.push_back(static_cast<std::size_t>(in.Position));
    progress.CurrentFloor.Deserialize(in);
    starts.push_back(static_cast<std::size_t>(in.Position));
    ItemStorageBase().Load(in);
    starts.push_back(static_cast<std::size_t>(in.Position));
    CItemManager().Load(in);
    starts.push_back(static_cast<std::size_t>(in.Position));
    return starts;
}

/// Where each actor's motion time lies in `record`, the game record just written from the
/// loaded floor. A loaded actor starts its motion again from the first frame, so that time
/// alone may differ from the suspend save. Found by writing each actor alone, then again with
/// another motion time.
inline std::vector<std::size_t> MotionTimesIn(const std::vector<std::uint8_t>& record, CGameObjManager& objects)
{
    std::vector<std::size_t> offsets;
    for (IGameObj* object = objects.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        Serializer plain, first, second;
        object->Save(plain);
        const float time = object->animTime;
        object->animTime = 1.1f; // every byte of these two times differs
        object->Save(first);
        object->animTime = -3.3f;
        object->Save(second);
        object->animTime = time;
        const auto found = std::search(record.begin(), record.end(), plain.Bytes.begin(), plain.Bytes.end());
        const auto changed = std::mismatch(first.Bytes.begin(), first.Bytes.end(), second.Bytes.begin());
        EXPECT_NE(found, record.end()) << "an actor's record is not in the game record";
        if (found != record.end() && changed.first != first.Bytes.end())
            offsets.push_back(static_cast<std::size_t>(found - record.begin()) +
                              static_cast<std::size_t>(changed.first - first.Bytes.begin()));
    }
    return offsets;
}

inline void ClearMotionTimes(std::vector<std::uint8_t>& record, const std::vector<std::size_t>& offsets)
{
    for (std::size_t offset : offsets)
        if (offset + sizeof(float) <= record.size())
            std::memset(record.data() + offset, 0, sizeof(float));
}

inline std::string FirstDifferences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                             std::uint32_t version)
{
    std::ostringstream text;
    text << a.size() << " and " << b.size() << " bytes; records (progress, floor, storage, registry, map) at";
    for (std::size_t start : RecordStarts(a, version))
        text << " " << start;
    text << " and";
    for (std::size_t start : RecordStarts(b, version))
        text << " " << start;
    text << ";";
    for (std::size_t i = 0, shown = 0; i < std::min(a.size(), b.size()) && shown < 16; ++i)
        if (a[i] != b[i] && ++shown)
            text << " @" << i << ": " << int(a[i]) << "/" << int(b[i]);
    return text.str();
}

/// The game record written again by a start that continues the suspended run from the title
/// (its first choice), once the floor is read back and before a turn or a key can change it;
/// empty when the floor never came back. `motionTimes` are the actors' motion times in it.
struct ResumedRecord {
    std::vector<std::uint8_t> bytes;
    std::vector<std::size_t> motionTimes;
};

/// Continues the suspended run in `options`' folder; `onResumed` sees the run read back.
inline ResumedRecord ResumeAndWriteAgain(const GameRunOptions& options,
                                         const std::function<void(CDungeon&)>& onResumed = {})
{
    ResumedRecord resumed;
    std::vector<int> next;
    ScriptedPlayer titlePlayer;
    HeadlessRunRequest again = LockStepRun(options, 60, 300000); // closes itself once resaved
    again.keysOfFrame = [&](std::uint64_t) { return next; };
    again.frameHook = [&](CGameManager& game, std::uint64_t, bool) {
        CDungeon* run = RunOf(game);
        next = titlePlayer.NextKeys(nullptr); // pages the title: "continue" is its first choice
        if (!run || !resumed.bytes.empty())
            return;
        if (run->GetState() == CDungeon::kFloorStart && run->GetStep() >= 1 && run->GetMap() &&
            (game.GetProgressData()->Flags & GameProgressData::kFlagResumeFloor)) {
            Serializer out;
            WriteGameRecord(*game.GetProgressData(), *run->GetMap(), out);
            resumed.bytes = out.Bytes;
            resumed.motionTimes = MotionTimesIn(resumed.bytes, *run->GetObjects());
            if (onResumed)
                onResumed(*run);
            game.RequestClose();
        }
    };
    EXPECT_EQ(RunHeadless(again).exitCode, 0);
    return resumed;
}

} // namespace test
