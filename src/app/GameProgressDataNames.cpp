/*
 * Holds two constant tables of names, one for the slots of GameProgressData::Values and one for
 * the bits of GameFlags, and hands each out as a read-only span. A position in a span is the
 * number to use on the record itself: an index into Values, or the argument of TestFlag. Nothing
 * is built at run time and no state is kept, so both accessors work in any order and without a
 * GameProgressData object. Compile-time checks pin the length of both tables.
 */
#include "app/GameProgressData.h"

#include <iterator>

// The script names of the global values (eGV) and flags (eGF); a name's index is its number.

namespace {

// The length is left to the compiler, so the table ends at its last name. Sized as kValueCount it
// would end in null pointers, because the record has 128 slots and only 0 to 8 are named here;
// slots 9 to 127 have no name.
constexpr const char* kValueNames[] = {
    "tenshi_event_phase", // 0
    "yamame_event_phase", // 1
    "lunchbox_snack_item_type", // 2
    "ending_type", // 3
    "last_change_floor", // 4
    "change_floor_interval", // 5
    "last_zone_id", // 6
    "last_bgm_id", // 7
    "robo_phase", // 8
};

// Order matters more than grouping: a flag is stored as a bit at its index, so a row inserted in
// the middle would make bits already set in a save answer to other names. Hence open_route_12
// stands at 203, not after open_route_11, where 12 is route_01_clear. By TestFlag's rule 203 is
// bit 3 of byte 25 (25 * 8 + 3). The _event_available, _explain and _talk groups list the same 14
// characters in the same order, so tenshi is 95, 109 and 123. Bits 214 to 511 have no name.
constexpr const char* kFlagNames[] = {
    "bankruptcy", // 0
    "open_route_01", // 1
    "open_route_02", // 2
    "open_route_03", // 3
    "open_route_04", // 4
    "open_route_05", // 5
    "open_route_06", // 6
    "open_route_07", // 7
    "open_route_08", // 8
    "open_route_09", // 9
    "open_route_10", // 10
    "open_route_11", // 11
    "route_01_clear", // 12
    "route_02_clear", // 13
    "route_03_clear", // 14
    "route_04_clear", // 15
    "route_05_clear", // 16
    "route_06_clear", // 17
    "route_07_clear", // 18
    "route_08_clear", // 19
    "route_09_clear", // 20
    "route_10_clear", // 21
    "route_11_clear", // 22
    "route_07_99_a_clear", // 23
    "route_07_99_b_clear", // 24
    "route_01_friends_come_in", // 25
    "route_02_friends_come_in", // 26
    "route_03_friends_come_in", // 27
    "route_04_friends_come_in", // 28
    "route_05_friends_come_in", // 29
    "route_06_friends_come_in", // 30
    "route_07_friends_come_in", // 31
    "route_08_friends_come_in", // 32
    "route_09_friends_come_in", // 33
    "chapter_00_OP", // 34
    "chapter_01_A", // 35
    "chapter_01_B", // 36
    "chapter_01_C", // 37
    "chapter_02_A", // 38
    "chapter_02_B", // 39
    "chapter_03_A", // 40
    "chapter_03_B", // 41
    "chapter_04_A", // 42
    "chapter_04_B", // 43
    "chapter_05_A", // 44
    "chapter_05_B", // 45
    "chapter_06_A", // 46
    "chapter_06_B", // 47
    "chapter_06_C", // 48
    "chapter_06_ED", // 49
    "chapter_07_A", // 50
    "chapter_07_B", // 51
    "chapter_08_A", // 52
    "chapter_08_B", // 53
    "chapter_08_C", // 54
    "chapter_09_A", // 55
    "chapter_09_B", // 56
    "chapter_09_C", // 57
    "chapter_10_A", // 58
    "chapter_10_B", // 59
    "chapter_10_C", // 60
    "chapter_10_D", // 61
    "chapter_10_E", // 62
    "chapter_10_F", // 63
    "chapter_10_Ga", // 64
    "chapter_10_Gb", // 65
    "chapter_10_H", // 66
    "chapter_10_Ia", // 67
    "chapter_10_Sa", // 68
    "chapter_10_Sb", // 69
    "chapter_10_Sc", // 70
    "reimu_or_medicine_was_killed_by_sanae", // 71
    "chapter_11_A", // 72
    "chapter_11_Ba", // 73
    "chapter_11_Bb", // 74
    "chapter_11_Ca", // 75
    "chapter_11_Cb", // 76
    "chapter_11_D", // 77
    "chapter_11_E", // 78
    "chapter_11_F", // 79
    "chapter_11_G", // 80
    "chapter_11_H", // 81
    "chapter_11_Ia", // 82
    "chapter_11_Ib", // 83
    "chapter_11_J", // 84
    "chapter_11_Ka", // 85
    "chapter_11_Kb", // 86
    "suwako_event_available", // 87
    "kanako_event_available", // 88
    "meiling_event_available", // 89
    "sakuya_event_available", // 90
    "aya_event_available", // 91
    "yukari_event_available", // 92
    "rinnosuke_event_available", // 93
    "riduzi_event_available", // 94
    "tenshi_event_available", // 95
    "reimu_event_available", // 96
    "akyu_event_available", // 97
    "cirno_event_available", // 98
    "tei_event_available", // 99
    "nitori_event_available", // 100
    "suwako_explain", // 101
    "kanako_explain", // 102
    "meiling_explain", // 103
    "sakuya_explain", // 104
    "aya_explain", // 105
    "yukari_explain", // 106
    "rinnosuke_explain", // 107
    "riduzi_explain", // 108
    "tenshi_explain", // 109
    "reimu_explain", // 110
    "akyu_explain", // 111
    "cirno_explain", // 112
    "tei_explain", // 113
    "nitori_explain", // 114
    "suwako_talk", // 115
    "kanako_talk", // 116
    "meiling_talk", // 117
    "sakuya_talk", // 118
    "aya_talk", // 119
    "yukari_talk", // 120
    "rinnosuke_talk", // 121
    "riduzi_talk", // 122
    "tenshi_talk", // 123
    "reimu_talk", // 124
    "akyu_talk", // 125
    "cirno_talk", // 126
    "tei_talk", // 127
    "nitori_talk", // 128
    "tutorial01_01", // 129
    "tutorial01_02", // 130
    "tutorial01_03", // 131
    "tutorial01_04", // 132
    "tutorial01_05", // 133
    "tutorial01_06", // 134
    "tutorial01_07", // 135
    "tutorial01_08", // 136
    "tutorial01_09", // 137
    "tutorial01_10", // 138
    "tutorial01_11", // 139
    "tutorial01_12", // 140
    "tutorial01_13", // 141
    "tutorial01_14", // 142
    "tutorial01_15", // 143
    "tutorial01_16", // 144
    "tutorial01_17", // 145
    "tutorial01_18", // 146
    "tutorial01_19", // 147
    "tutorial01_20", // 148
    "tutorial01_21", // 149
    "tutorial01_22", // 150
    "tutorial01_23", // 151
    "tutorial01_24", // 152
    "tutorial01_25", // 153
    "tutorial01_26", // 154
    "tutorial01_27", // 155
    "tutorial02_01", // 156
    "tutorial02_02", // 157
    "tutorial02_03", // 158
    "tutorial02_04", // 159
    "tutorial02_05", // 160
    "tutorial02_06", // 161
    "tutorial02_07", // 162
    "tutorial02_08", // 163
    "tutorial02_09", // 164
    "tutorial02_10", // 165
    "tutorial02_11", // 166
    "tutorial02_12", // 167
    "tutorial02_13", // 168
    "tutorial02_14", // 169
    "tutorial02_15", // 170
    "tutorial02_16", // 171
    "tutorial02_17", // 172
    "tutorial02_18", // 173
    "tutorial02_19", // 174
    "tutorial02_20", // 175
    "tutorial02_21", // 176
    "tutorial02_22", // 177
    "tutorial04_01", // 178
    "tutorial04_02", // 179
    "tutorial04_03", // 180
    "tutorial04_04", // 181
    "tutorial04_05", // 182
    "tutorial04_06", // 183
    "tutorial04_07", // 184
    "tutorial04_08", // 185
    "tutorial04_09", // 186
    "tutorial04_10", // 187
    "tutorial04_11", // 188
    "tutorial04_12", // 189
    "tutorial04_13", // 190
    "tutorial05_01", // 191
    "tutorial05_02", // 192
    "tutorial05_03", // 193
    "tutorial05_04", // 194
    "tutorial05_05", // 195
    "tutorial05_06", // 196
    "tutorial05_07", // 197
    "tutorial05_08", // 198
    "tutorial05_09", // 199
    "tutorial05_10", // 200
    "tenshi_event_trigger_flag", // 201
    "back_to_title", // 202
    "open_route_12", // 203
    "route_12_clear", // 204
    "route11_event01", // 205
    "route11_event02", // 206
    "route11_event03", // 207
    "route_09_F02_clear", // 208
    "route_09_F03_clear", // 209
    "route_09_F04_clear", // 210
    "route_09_F05_clear", // 211
    "route_09_F06_clear", // 212
    "route_09_F07_clear", // 213
};

// Raise this count together with a new row. It guards the length only: two swapped rows still
// compile, and every value between them would then be misnamed.
static_assert(std::size(kValueNames) == 9);
// Also catches a lost comma between two rows: the compiler would join the neighbouring literals
// into one name, leaving 213 entries and moving every later flag down by one.
static_assert(std::size(kFlagNames) == 214);

} // namespace

// The span holds 9 entries, not kValueCount, so a caller walking all of Values must stop naming at
// the span's size; indexing past it is undefined.
std::span<const char* const> GameProgressData::ValueNames()
{
    // The array converts to a span that carries its length. Nothing is copied, and the view stays
    // valid for the whole run because the array and its literals have static storage.
    return kValueNames;
}

// Covers flags 0 to 213, while TestFlag accepts numbers up to 511, so a valid flag number may
// still lie outside this span.
std::span<const char* const> GameProgressData::FlagNames()
{
    return kFlagNames;
}
