#pragma once
// The sheet layout of one of the game's effect records: the bank the tool writes and the tests
// that draw from such a bank cut each sheet the same way.

#include "effectsheet/EffectSheet.h"
#include "game/objects/EffectRecord.h"

#include <algorithm>
#include <cstdint>

namespace effectsheet {

/// The layout of effect `id`, as its record describes it.
inline SheetLayout RecordLayout(std::int32_t id, const EffectRecord& record)
{
    SheetLayout layout;
    layout.id = id;
    layout.sheetWidth = record.sheetWidth;
    layout.sheetHeight = record.sheetHeight;
    layout.frameWidth = record.frameWidth;
    layout.frameHeight = record.frameHeight;
    layout.columns = record.columns;
    layout.rows = record.rows;
    layout.cells.assign(record.cells, record.cells + std::max(0, record.FrameCount()));
    layout.endless = record.loops < 0;
    return layout;
}

} // namespace effectsheet
