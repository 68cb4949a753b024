/*
 * Finds a title by its position in a fixed array, so the order of the entries is the dungeon
 * numbering.
 */
#include "app/DungeonTitleTable.h"

namespace {

constexpr std::array<const char*, DungeonTitleTable::kCount> kTitles{
    "思い立ったが吉日。いざ博麗神社へ",
    "美食を求めて。見つけた！紅い館の料理人",
    "幻の調味料。その名は“食べるラー油”",
    "風よりも速く！ヴォルテナ最速の宴会告知",
    "ヴォルテナの何でも屋。困った時の香霖堂",
    "盗難事件発生！プレゼント泥棒を追え",
    "やった！これがヴォルテナ最強のコンビだ",
    "究極の師弟対決！とびっきりの最強VS最強",
    "緊急事態発生！霖之助ロボを止めろ",
    "ぶつかり合う想い。ヴォルテナ最大の修羅場",
    "地獄鴉の忘れ物。制御棒をお届けせよ！",
    "守矢神社境内",
    "限界への挑戦。たったひとりの最終決戦",
};

} // namespace

const char* DungeonTitleTable::Title(std::int32_t dungeon)
{
    // The range is tested before the cast, which would turn -1 into a huge index.
    return dungeon >= 0 && dungeon < kCount ? kTitles[static_cast<std::size_t>(dungeon)] : "";
}
