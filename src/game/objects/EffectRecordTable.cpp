/*
 * Holds the 339 effect records as compile-time constants and hands them out by id through
 * EffectRecord::Find. A record's place in the table is its id, and each record points at a list
 * saying which sheet cell every frame shows. Most records share one ascending list; seven ids,
 * 116, 212, 283, 295, 302, 310 and 320, point at short lists of their own. A caller finds the
 * record, takes the pace and frame count from it, then uses the frame number as an index into the
 * cell list. Nothing here changes at run time, so lookups need no set-up and no order of calls.
 */
#include "game/objects/EffectRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// Most effects show the cells of their sheet in order, one per frame.
constexpr std::array<std::int16_t, 128> kInOrder = [] {
    // The lambda is run by the compiler, because the array it initialises is constexpr. The record
    // table can therefore take this array's address in its own constant initialiser, and code that
    // runs during static initialisation elsewhere can already look records up. The size of 128
    // covers the largest frame count that EffectRecord::FrameCount can return, 127, since that
    // count is read as a signed byte. The longest plays in the table have 100 frames, for example
    // record 27, and use entries 0 to 99. The braces start every entry at zero before the loop
    // fills it.
    std::array<std::int16_t, 128> cells{};
    // Entry i receives the value i, so frame 0 shows cell 0 and frame 99 shows cell 99. Record 27
    // has 16 columns of 64 by 64 frames: its last frame, 99, shows cell 99, which is column 99 mod
    // 16 = 3 and row 99 / 16 = 6, so its corner lies at pixel (192, 384). The cast is needed
    // because the index is a size_t while cells are 16-bit; the highest value stored is 127, so
    // nothing is lost. The bound comes from the array itself, so changing its size needs no change
    // here.
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = static_cast<std::int16_t>(i);
    // The returned copy becomes kInOrder, which has static storage, so the pointers that records
    // take with data() stay valid for the whole run. Those records share this one array: altering
    // a single entry would change the picture at that frame for every record that points here and
    // plays that far. An effect that needs another order gets a separate list instead, as the ones
    // below do. The pointer carries no length, so a reader has to stop at the record's frame
    // count.
    return cells;
}();

// The effects whose frames skip a cell, show their last cell twice or swing back.
constexpr std::int16_t kSkips44[] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
    26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 45, 46, 47, 48, 49, 50,
    51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63
};
// Used by record 212, a 4 by 4 sheet of 256 by 256 frames. The list has 15 entries, which must
// agree with that record's frame count of 15, because the record keeps only a pointer and a reader
// could otherwise run past the end. Cell 12, at column 0 of row 3, is left out: frame 11 shows
// cell 11 and frame 12 shows cell 13, at pixel (256, 768). At 20 frames a second one play lasts 15
// / 20 = 0.75 seconds. kSkips44 works the same way for record 116, with 63 entries for 63 frames.
constexpr std::int16_t kSkips12[] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15
};
// Used by record 283, which loops endlessly over four 512 by 512 frames in a single row. Repeating
// the list gives 0, 1, 2, 1, 0, 1, 2, 1, so the picture moves forward and back without a jump. The
// list ends on 1 and not on 0 because the next round begins with 0; a closing 0 would hold that
// cell for two frames. Cell 3 of the sheet is not shown. One round takes 4 / 20 = 0.2 seconds, and
// that is what PlaySeconds answers for this id, as it does not look at the loop count.
constexpr std::int16_t kSwingBack[] = {
    0, 1, 2, 1
};
// Used by record 295, with 48 entries for its 48 frames: cells 0 to 46 and then 46 again. Frames
// 46 and 47 both show cell 46, at column 6 of row 5, pixel (768, 640), so the last picture stays
// for 2 / 30 of a second, about 0.067. Cell 47 is not shown, which is the only difference from the
// first 48 entries of kInOrder. Dropping the repeated entry would need the frame count lowered to
// 47, and that would also shorten the play from 1.6 seconds to about 1.57.
constexpr std::int16_t kLastTwice295[] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
    26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 46
};
// Used by record 302 alone. The cells are the same as for record 295, but this record runs at 20
// frames a second instead of 30, so one play takes 48 / 20 = 2.4 seconds and the repeated last
// cell stays for 2 / 20 = 0.1 seconds. The pace lives in the record and not in the list, so a
// change of speed does not touch these entries. Since the array is separate, editing it leaves
// records 295 and 310 as they are.
constexpr std::int16_t kLastTwice302[] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
    26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 46
};
// Used by record 310 alone, which has the sheet layout, pace and frame count of record 295: 48
// frames at 30 a second, 1.6 seconds in all. Cell 46 appears first at 46 / 30, about 1.53 seconds
// into the play, and stays until the end. Any change in the number of entries has to go together
// with the frame count in row 310; the compiler does not compare the two, because the array turns
// into a plain pointer when the record is initialised.
constexpr std::int16_t kLastTwice310[] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
    26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 46
};
// Used by record 320, a 6 by 6 sheet of 170 by 170 frames; six of them cover 1020 of the sheet's
// 1024 pixels, so cell positions must come from the frame size and not from dividing the sheet by
// its columns. Cell 28, at column 4 of row 4, is left out. Frame 27 shows cell 27 and frame 28
// shows cell 29, at column 5 of row 4, pixel (850, 680). The 28 + 7 = 35 entries match the
// record's 35 frames, which last about 1.17 seconds at 30 a second.
constexpr std::int16_t kSkips28[] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
    26, 27, 29, 30, 31, 32, 33, 34, 35
};

// flags, loops, sheet width and height, frame width and height, columns, rows, frames per
// second, frame count, cells, second pointer.
constexpr EffectRecord kRecords[EffectRecord::kCount] = {
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 0
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 1
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 2
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 32, kInOrder.data(), nullptr}, // 3
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 32, kInOrder.data(), nullptr}, // 4
    {0, -1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 5
    {0, 1, 1024, 1024, 256, 256, 4, 4, 20, 16, kInOrder.data(), nullptr}, // 6
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 7
    {0, 1, 1024, 256, 128, 128, 8, 2, 30, 16, kInOrder.data(), nullptr}, // 8
    {0, 1, 1024, 1024, 170, 170, 6, 6, 20, 36, kInOrder.data(), nullptr}, // 9
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 10
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 11
    {0, -1, 1024, 1024, 128, 128, 8, 8, 20, 40, kInOrder.data(), nullptr}, // 12
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 13
    {0, 1, 1024, 128, 128, 128, 8, 1, 30, 8, kInOrder.data(), nullptr}, // 14
    {0, 1, 1024, 720, 256, 144, 4, 5, 20, 20, kInOrder.data(), nullptr}, // 15
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 24, kInOrder.data(), nullptr}, // 16
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 17
    {0, 1, 1024, 1024, 256, 256, 4, 4, 20, 12, kInOrder.data(), nullptr}, // 18
    {0, -1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 19
    {0, 1, 800, 450, 160, 90, 5, 5, 40, 25, kInOrder.data(), nullptr}, // 20
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 21
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 48, kInOrder.data(), nullptr}, // 22
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 23
    {0, 1, 1024, 256, 128, 128, 8, 2, 20, 12, kInOrder.data(), nullptr}, // 24
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 25
    {0, -1, 1024, 1024, 170, 170, 6, 6, 30, 30, kInOrder.data(), nullptr}, // 26
    {0, 1, 1024, 1024, 64, 64, 16, 16, 60, 100, kInOrder.data(), nullptr}, // 27
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 28, kInOrder.data(), nullptr}, // 28
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 29
    {0, 1, 1024, 1024, 256, 256, 4, 4, 20, 16, kInOrder.data(), nullptr}, // 30
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 31
    {0, 1, 1024, 1024, 128, 128, 8, 8, 50, 56, kInOrder.data(), nullptr}, // 32
    {0, -1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 33
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 34
    {0, 1, 1024, 128, 128, 128, 8, 1, 20, 8, kInOrder.data(), nullptr}, // 35
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 36
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 18, kInOrder.data(), nullptr}, // 37
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 38
    {0, 1, 1024, 1024, 256, 256, 4, 4, 20, 10, kInOrder.data(), nullptr}, // 39
    {0, -1, 1024, 1024, 128, 128, 8, 8, 30, 60, kInOrder.data(), nullptr}, // 40
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 41
    {0, 1, 768, 384, 96, 96, 8, 4, 90, 32, kInOrder.data(), nullptr}, // 42
    {0, 1, 1024, 256, 128, 128, 8, 2, 30, 16, kInOrder.data(), nullptr}, // 43
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 44
    {0, 1, 1024, 1024, 170, 170, 6, 6, 20, 24, kInOrder.data(), nullptr}, // 45
    {0, 1, 1024, 128, 128, 128, 8, 1, 30, 6, kInOrder.data(), nullptr}, // 46
    {0, -1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 47
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 48
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 24, kInOrder.data(), nullptr}, // 49
    {0, 1, 1024, 720, 256, 144, 4, 5, 30, 16, kInOrder.data(), nullptr}, // 50
    {0, 1, 1024, 512, 128, 128, 8, 4, 20, 32, kInOrder.data(), nullptr}, // 51
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 52
    {0, 1, 1024, 1024, 256, 256, 4, 4, 30, 16, kInOrder.data(), nullptr}, // 53
    {0, -1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 54
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 55
    {0, 1, 2048, 512, 512, 512, 4, 1, 30, 4, kInOrder.data(), nullptr}, // 56
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 57
    {0, 1, 1024, 256, 128, 128, 8, 2, 30, 12, kInOrder.data(), nullptr}, // 58
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 32, kInOrder.data(), nullptr}, // 59
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 60
    {0, -1, 1024, 512, 128, 128, 8, 4, 30, 24, kInOrder.data(), nullptr}, // 61
    {0, 1, 1024, 1024, 170, 170, 6, 6, 30, 36, kInOrder.data(), nullptr}, // 62
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 63
    {0, 1, 800, 450, 160, 90, 5, 5, 40, 20, kInOrder.data(), nullptr}, // 64
    {0, 1, 1024, 1024, 256, 256, 4, 4, 30, 12, kInOrder.data(), nullptr}, // 65
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 66
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 67
    {0, -1, 1024, 1024, 128, 128, 8, 8, 30, 40, kInOrder.data(), nullptr}, // 68
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 69
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 70
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 28, kInOrder.data(), nullptr}, // 71
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 72
    {0, 1, 1024, 1024, 256, 256, 4, 4, 40, 16, kInOrder.data(), nullptr}, // 73
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 74
    {0, -1, 1024, 256, 128, 128, 8, 2, 70, 16, kInOrder.data(), nullptr}, // 75
    {0, 1, 1024, 128, 128, 128, 8, 1, 30, 8, kInOrder.data(), nullptr}, // 76
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 48, kInOrder.data(), nullptr}, // 77
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 78
    {0, 1, 1024, 1024, 170, 170, 6, 6, 30, 30, kInOrder.data(), nullptr}, // 79
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 80
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 81
    {0, -1, 1024, 720, 256, 144, 4, 5, 30, 20, kInOrder.data(), nullptr}, // 82
    {0, 1, 1024, 1024, 64, 64, 16, 16, 60, 100, kInOrder.data(), nullptr}, // 83
    {0, 1, 1024, 512, 128, 128, 8, 4, 20, 18, kInOrder.data(), nullptr}, // 84
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 85
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 56, kInOrder.data(), nullptr}, // 86
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 87
    {0, 1, 1024, 1024, 256, 256, 4, 4, 30, 10, kInOrder.data(), nullptr}, // 88
    {0, -1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 89
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 90
    {0, 1, 1024, 256, 128, 128, 8, 2, 30, 12, kInOrder.data(), nullptr}, // 91
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 92
    {0, 1, 1024, 512, 128, 128, 8, 4, 20, 32, kInOrder.data(), nullptr}, // 93
    {0, 1, 1024, 1024, 128, 128, 8, 8, 50, 60, kInOrder.data(), nullptr}, // 94
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 95
    {0, -1, 1024, 1024, 170, 170, 6, 6, 20, 24, kInOrder.data(), nullptr}, // 96
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 97
    {0, 1, 1024, 1024, 256, 256, 4, 4, 30, 16, kInOrder.data(), nullptr}, // 98
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 99
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 100
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 24, kInOrder.data(), nullptr}, // 101
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 102
    {0, -1, 800, 450, 160, 90, 5, 5, 40, 25, kInOrder.data(), nullptr}, // 103
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 24, kInOrder.data(), nullptr}, // 104
    {0, 1, 1024, 128, 128, 128, 8, 1, 20, 6, kInOrder.data(), nullptr}, // 105
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 106
    {0, 1, 1024, 256, 128, 128, 8, 2, 30, 16, kInOrder.data(), nullptr}, // 107
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 108
    {0, 1, 1024, 1024, 256, 256, 4, 4, 30, 12, kInOrder.data(), nullptr}, // 109
    {0, -1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 110
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 32, kInOrder.data(), nullptr}, // 111
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 112
    {0, 1, 1024, 1024, 170, 170, 6, 6, 30, 36, kInOrder.data(), nullptr}, // 113
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 114
    {0, 1, 1024, 720, 256, 144, 4, 5, 30, 16, kInOrder.data(), nullptr}, // 115
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 63, kSkips44, nullptr}, // 116
    {0, -1, 1024, 512, 128, 128, 8, 4, 20, 28, kInOrder.data(), nullptr}, // 117
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 118
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 119
    {0, 1, 1024, 1024, 256, 256, 4, 4, 20, 16, kInOrder.data(), nullptr}, // 120
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 40, kInOrder.data(), nullptr}, // 121
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 122
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 123
    {0, -1, 768, 384, 96, 96, 8, 4, 90, 24, kInOrder.data(), nullptr}, // 124
    {0, 1, 1024, 256, 128, 128, 8, 2, 30, 12, kInOrder.data(), nullptr}, // 125
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 126
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 18, kInOrder.data(), nullptr}, // 127
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 128
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 48, kInOrder.data(), nullptr}, // 129
    {0, 1, 1024, 512, 128, 128, 8, 4, 50, 18, kInOrder.data(), nullptr}, // 130
    {0, -1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 131
    {0, 1, 1024, 1024, 170, 170, 6, 6, 20, 30, kInOrder.data(), nullptr}, // 132
    {0, 1, 1024, 1024, 256, 256, 4, 4, 30, 10, kInOrder.data(), nullptr}, // 133
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 134
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 135
    {0, 1, 1024, 128, 128, 128, 8, 1, 30, 8, kInOrder.data(), nullptr}, // 136
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 137
    {0, -1, 1024, 1024, 64, 64, 16, 16, 60, 100, kInOrder.data(), nullptr}, // 138
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 32, kInOrder.data(), nullptr}, // 139
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 56, kInOrder.data(), nullptr}, // 140
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 141
    {0, 1, 1024, 256, 128, 128, 8, 2, 30, 16, kInOrder.data(), nullptr}, // 142
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 143
    {0, 1, 1024, 1024, 256, 256, 4, 4, 20, 16, kInOrder.data(), nullptr}, // 144
    {0, -1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 145
    {0, 1, 800, 450, 160, 90, 5, 5, 40, 20, kInOrder.data(), nullptr}, // 146
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 147
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 60, kInOrder.data(), nullptr}, // 148
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 149
    {0, 1, 1024, 1024, 170, 170, 6, 6, 20, 24, kInOrder.data(), nullptr}, // 150
    {0, 1, 1024, 720, 256, 144, 4, 5, 30, 20, kInOrder.data(), nullptr}, // 151
    {0, -1, 1024, 512, 128, 128, 8, 4, 30, 24, kInOrder.data(), nullptr}, // 152
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 153
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 154
    {0, 1, 1024, 1024, 256, 256, 4, 4, 30, 12, kInOrder.data(), nullptr}, // 155
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 156
    {0, 1, 1024, 1024, 128, 128, 8, 8, 50, 24, kInOrder.data(), nullptr}, // 157
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 158
    {0, -1, 1024, 256, 128, 128, 8, 2, 20, 12, kInOrder.data(), nullptr}, // 159
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 160
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 28, kInOrder.data(), nullptr}, // 161
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 162
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 163
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 164
    {0, 1, 2048, 512, 512, 512, 4, 1, 20, 4, kInOrder.data(), nullptr}, // 165
    {0, -1, 1024, 1024, 128, 128, 8, 8, 30, 32, kInOrder.data(), nullptr}, // 166
    {0, 1, 1024, 1024, 256, 256, 4, 4, 30, 16, kInOrder.data(), nullptr}, // 167
    {0, 1, 1024, 1024, 170, 170, 6, 6, 20, 36, kInOrder.data(), nullptr}, // 168
    {0, 1, 1024, 128, 128, 128, 8, 1, 30, 6, kInOrder.data(), nullptr}, // 169
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 170
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 171
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 18, kInOrder.data(), nullptr}, // 172
    {0, -1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 173
    {0, 1, 1024, 256, 128, 128, 8, 2, 20, 16, kInOrder.data(), nullptr}, // 174
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 175
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 40, kInOrder.data(), nullptr}, // 176
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 177
    {0, 1, 1024, 1024, 256, 256, 4, 4, 30, 10, kInOrder.data(), nullptr}, // 178
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 179
    {0, -1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 180
    {0, 1, 1024, 720, 256, 144, 4, 5, 30, 16, kInOrder.data(), nullptr}, // 181
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 32, kInOrder.data(), nullptr}, // 182
    {0, 1, 1024, 1024, 170, 170, 6, 6, 20, 30, kInOrder.data(), nullptr}, // 183
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 184
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 48, kInOrder.data(), nullptr}, // 185
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 186
    {0, -1, 800, 450, 160, 90, 5, 5, 40, 25, kInOrder.data(), nullptr}, // 187
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 188
    {0, 1, 1024, 1024, 256, 256, 4, 4, 20, 16, kInOrder.data(), nullptr}, // 189
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 190
    {0, 1, 1024, 256, 128, 128, 8, 2, 30, 12, kInOrder.data(), nullptr}, // 191
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 192
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 56, kInOrder.data(), nullptr}, // 193
    {0, -1, 1024, 1024, 64, 64, 16, 16, 60, 100, kInOrder.data(), nullptr}, // 194
    {0, 1, 1024, 512, 128, 128, 8, 4, 20, 24, kInOrder.data(), nullptr}, // 195
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 196
    {0, 1, 1024, 128, 128, 128, 8, 1, 30, 8, kInOrder.data(), nullptr}, // 197
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 198
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 199
    {0, 1, 1024, 1024, 256, 256, 4, 4, 40, 12, kInOrder.data(), nullptr}, // 200
    {0, -1, 1024, 1024, 170, 170, 6, 6, 20, 24, kInOrder.data(), nullptr}, // 201
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 202
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 60, kInOrder.data(), nullptr}, // 203
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 204
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 28, kInOrder.data(), nullptr}, // 205
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 206
    {0, 1, 768, 384, 96, 96, 8, 4, 90, 32, kInOrder.data(), nullptr}, // 207
    {0, 1, 128, 128, 128, 128, 1, 1, 1, 1, kInOrder.data(), nullptr}, // 208
    {0, 1, 128, 128, 128, 128, 1, 1, 1, 1, kInOrder.data(), nullptr}, // 209
    {0, -1, 64, 128, 64, 128, 1, 1, 30, 1, kInOrder.data(), nullptr}, // 210
    {0, 1, 1024, 256, 128, 128, 8, 2, 30, 16, kInOrder.data(), nullptr}, // 211
    {0, 1, 1024, 1024, 256, 256, 4, 4, 20, 15, kSkips12, nullptr}, // 212
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 213
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 214
    {0, -1, 1024, 1024, 128, 128, 8, 8, 30, 24, kInOrder.data(), nullptr}, // 215
    {0, 1, 1024, 1024, 256, 256, 4, 4, 20, 16, kInOrder.data(), nullptr}, // 216
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 217
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 218
    {0, 1, 1024, 720, 256, 144, 4, 5, 20, 20, kInOrder.data(), nullptr}, // 219
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 18, kInOrder.data(), nullptr}, // 220
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 221
    {0, -1, 1024, 1024, 170, 170, 6, 6, 20, 36, kInOrder.data(), nullptr}, // 222
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 223
    {0, 1, 1024, 1024, 128, 128, 8, 8, 50, 32, kInOrder.data(), nullptr}, // 224
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 225
    {0, 1, 1024, 1024, 256, 256, 4, 4, 30, 10, kInOrder.data(), nullptr}, // 226
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 227
    {0, 1, 1024, 256, 128, 128, 8, 2, 70, 12, kInOrder.data(), nullptr}, // 228
    {0, -1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 229
    {0, 1, 1024, 128, 128, 128, 8, 1, 30, 6, kInOrder.data(), nullptr}, // 230
    {0, 1, 1024, 512, 128, 128, 8, 4, 20, 32, kInOrder.data(), nullptr}, // 231
    {0, 1, 800, 450, 160, 90, 5, 5, 40, 20, kInOrder.data(), nullptr}, // 232
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 233
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 40, kInOrder.data(), nullptr}, // 234
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 235
    {0, -1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 236
    {0, 1, 1024, 1024, 256, 256, 4, 4, 20, 16, kInOrder.data(), nullptr}, // 237
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 238
    {0, 1, 1024, 1024, 170, 170, 6, 6, 30, 30, kInOrder.data(), nullptr}, // 239
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 240
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 48, kInOrder.data(), nullptr}, // 241
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 24, kInOrder.data(), nullptr}, // 242
    {0, -1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 243
    {0, 1, 1024, 256, 128, 128, 8, 2, 30, 16, kInOrder.data(), nullptr}, // 244
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 245
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 246
    {0, 1, 1024, 1024, 256, 256, 4, 4, 30, 12, kInOrder.data(), nullptr}, // 247
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 248
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 56, kInOrder.data(), nullptr}, // 249
    {0, -1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 250
    {0, 1, 1024, 720, 256, 144, 4, 5, 30, 16, kInOrder.data(), nullptr}, // 251
    {0, 1, 1024, 1024, 64, 64, 16, 16, 60, 100, kInOrder.data(), nullptr}, // 252
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 28, kInOrder.data(), nullptr}, // 253
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 254
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 255
    {0, 1, 1024, 1024, 170, 170, 6, 6, 30, 24, kInOrder.data(), nullptr}, // 256
    {0, -1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 257
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 60, kInOrder.data(), nullptr}, // 258
    {0, 1, 1024, 128, 128, 128, 8, 1, 30, 8, kInOrder.data(), nullptr}, // 259
    {0, 1, 1024, 256, 128, 128, 8, 2, 30, 12, kInOrder.data(), nullptr}, // 260
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 261
    {0, 1, 1024, 1024, 256, 256, 4, 4, 30, 16, kInOrder.data(), nullptr}, // 262
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 263
    {0, -1, 1024, 512, 128, 128, 8, 4, 20, 18, kInOrder.data(), nullptr}, // 264
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 265
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 266
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 24, kInOrder.data(), nullptr}, // 267
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 268
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 269
    {0, 1, 1024, 1024, 256, 256, 4, 4, 20, 10, kInOrder.data(), nullptr}, // 270
    {0, -1, 800, 450, 160, 90, 5, 5, 40, 25, kInOrder.data(), nullptr}, // 271
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 272
    {0, 1, 1024, 1024, 170, 170, 6, 6, 20, 36, kInOrder.data(), nullptr}, // 273
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 32, kInOrder.data(), nullptr}, // 274
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 275
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 32, kInOrder.data(), nullptr}, // 276
    {0, 1, 1024, 256, 128, 128, 8, 2, 30, 16, kInOrder.data(), nullptr}, // 277
    {0, -1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 278
    {0, 1, 2048, 512, 512, 512, 4, 1, 20, 4, kInOrder.data(), nullptr}, // 279
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 280
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 281
    {0, 1, 1024, 1024, 256, 256, 4, 4, 20, 16, kInOrder.data(), nullptr}, // 282
    {0, -1, 2048, 512, 512, 512, 4, 1, 20, 4, kSwingBack, nullptr}, // 283
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 284
    {0, -1, 1024, 720, 256, 144, 4, 5, 20, 20, kInOrder.data(), nullptr}, // 285
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 24, kInOrder.data(), nullptr}, // 286
    {0, 1, 1024, 1024, 128, 128, 8, 8, 50, 40, kInOrder.data(), nullptr}, // 287
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 288
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 289
    {0, 1, 1024, 128, 128, 128, 8, 1, 30, 6, kInOrder.data(), nullptr}, // 290
    {0, 1, 1024, 1024, 170, 170, 6, 6, 20, 30, kInOrder.data(), nullptr}, // 291
    {0, -1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 292
    {0, 1, 768, 384, 96, 96, 8, 4, 90, 24, kInOrder.data(), nullptr}, // 293
    {0, 1, 1024, 256, 128, 128, 8, 2, 20, 12, kInOrder.data(), nullptr}, // 294
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 48, kLastTwice295, nullptr}, // 295
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 296
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 48, kInOrder.data(), nullptr}, // 297
    {0, 1, 1024, 1024, 256, 256, 4, 4, 30, 12, kInOrder.data(), nullptr}, // 298
    {0, -1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 299
    {0, 1, 1024, 512, 128, 128, 8, 4, 20, 28, kInOrder.data(), nullptr}, // 300
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 301
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 48, kLastTwice302, nullptr}, // 302
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 303
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 304
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 56, kInOrder.data(), nullptr}, // 305
    {0, -1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 306
    {0, 1, 1024, 1024, 256, 256, 4, 4, 30, 16, kInOrder.data(), nullptr}, // 307
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 308
    {0, 1, 1024, 1024, 64, 64, 16, 16, 60, 100, kInOrder.data(), nullptr}, // 309
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 48, kLastTwice310, nullptr}, // 310
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 18, kInOrder.data(), nullptr}, // 311
    {0, 1, 1024, 1024, 170, 170, 6, 6, 20, 24, kInOrder.data(), nullptr}, // 312
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 313
    {0, 1, 1024, 256, 128, 128, 8, 2, 30, 16, kInOrder.data(), nullptr}, // 314
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 64, kInOrder.data(), nullptr}, // 315
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 60, kInOrder.data(), nullptr}, // 316
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 317
    {0, 1, 800, 450, 160, 90, 5, 5, 40, 20, kInOrder.data(), nullptr}, // 318
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 319
    {0, 1, 1024, 1024, 170, 170, 6, 6, 30, 35, kSkips28, nullptr}, // 320
    {0, 1, 1024, 1024, 256, 256, 4, 4, 20, 10, kInOrder.data(), nullptr}, // 321
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 322
    // The spider's three miasma clouds play 28 frames at 30 a second each.
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 28, kInOrder.data(), nullptr}, // 323
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 28, kInOrder.data(), nullptr}, // 324
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 28, kInOrder.data(), nullptr}, // 325
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 326
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 24, kInOrder.data(), nullptr}, // 327
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 328
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 329
    {0, 1, 1024, 1024, 170, 170, 6, 6, 20, 36, kInOrder.data(), nullptr}, // 330
    {0, 1, 1024, 256, 128, 128, 8, 2, 30, 12, kInOrder.data(), nullptr}, // 331
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 332
    {0, 1, 1024, 1024, 256, 256, 4, 4, 40, 16, kInOrder.data(), nullptr}, // 333
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 334
    {0, 1, 1024, 512, 128, 128, 8, 4, 30, 24, kInOrder.data(), nullptr}, // 335
    {0, 1, 1024, 1024, 128, 128, 8, 8, 20, 32, kInOrder.data(), nullptr}, // 336
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 337
    {0, 1, 1024, 1024, 128, 128, 8, 8, 30, 64, kInOrder.data(), nullptr}, // 338
};

} // namespace

// Looks the record up by position, in constant time. The rows carry no id of their own, only a
// trailing comment, so inserting or removing a row in the middle would silently give every later
// id the wrong record. More rows than kCount do not compile, while missing rows at the end would
// be filled with zeros and a null cell list. The result points into static constant data: it stays
// valid for the whole run, is the same pointer each time for the same id, and must not be deleted.
const EffectRecord* EffectRecord::Find(std::int32_t effectId)
{
    // The id is signed, so both ends have to be tested: -1 would otherwise read in front of the
    // table, and 339, equal to kCount, would read one past its last row, while 338 still passes.
    // Callers have to check for null before using the result. PlaySeconds does so and turns a null
    // record into a length of 0 seconds, which means that asking for the length of an unknown
    // effect is harmless but looks the same as an effect without a pace.
    if (effectId < 0 || effectId >= kCount)
        return nullptr;
    // The address of the row itself is returned, so nothing is copied and the fields are read in
    // place. For id 42 this gives the row with 32 frames at 90 a second, from which PlaySeconds
    // gets 32 / 90, about 0.36 seconds. The pace and the count are stored as unsigned bytes but
    // read through accessors as signed ones, so a row must keep both at 127 or below: a pace of
    // 128 would be read as -128 and PlaySeconds would answer 0. The highest values in the table
    // are a pace of 90 and a count of 100.
    return &kRecords[effectId];
}
