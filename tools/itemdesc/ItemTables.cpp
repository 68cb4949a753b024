/*
 * Reads tab-separated tables into typed rows, checks them, and formats them as Lua source and as
 * Shift-JIS text records. ReadItemTables gets its lines from ReadRows, already cut into cells, and
 * the Row accessors convert each cell or throw with its file and line. A row's position in its
 * vector is its kind, which is why the readers insist on ascending numbers without gaps.
 * ItemDescChunks and ItemTextEntries do not repeat the checks on limits and flag names, so they
 * rely on tables that ReadItemTables has accepted.
 */
#include "itemdesc/ItemTables.h"

#include "kfapack/ShiftJis.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>

namespace itemdesc {
namespace {

// Has to agree with kKindCounts[8], the number of rows demanded of abilities.tsv, and with the
// range spelled out in the message of Ids.
constexpr std::int32_t kAbilityIds = 203;

// One data row of a table file with its place, for the messages.
struct Row {
    std::string file;
    // Counts from 1 and includes blank and comment lines, so it matches what an editor shows.
    std::int32_t line = 0;
    std::vector<std::string> cells;

    [[noreturn]] void Fail(const std::string& what) const
    {
        throw std::runtime_error(file + ":" + std::to_string(line) + ": " + what);
    }

    // Indexes count from 0 but the message counts from 1, so a missing cell 7 reports that 8
    // columns are needed. Surplus cells are not looked at.
    const std::string& Cell(std::size_t index) const
    {
        if (index >= cells.size())
            Fail("needs " + std::to_string(index + 1) + " columns");
        return cells[index];
    }

    std::int32_t Int(std::size_t index) const
    {
        const std::string& text = Cell(index);
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Parsing stops at the first character that is not part of the number, so "12x" yields 12
        // without an error code; comparing the end pointer is what rejects it. An empty cell, a
        // leading space or plus sign, and a value beyond 32 bits fail too.
        if (error != std::errc() || end != text.data() + text.size())
            Fail("column " + std::to_string(index + 1) + " is not a whole number: '" + text + "'");
        return value;
    }

    // Space-separated ability ids; "-" for none.
    std::vector<std::int32_t> Ids(std::size_t index) const
    {
        // Ids keep the order of the cell, and repeated ids stay. A cell that is empty or holds
        // only spaces gives an empty list, just like "-".
        std::vector<std::int32_t> ids;
        const std::string& text = Cell(index);
        if (text == "-")
            return ids;
        std::istringstream words(text);
        std::string word;
        while (words >> word) {
            std::int32_t id = 0;
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), id);
            if (error != std::errc() || end != word.data() + word.size() || id < 0 || id >= kAbilityIds)
                Fail("'" + word + "' is not an ability id 0-202");
            ids.push_back(id);
        }
        return ids;
    }

    // Flag names joined by '|', each one of `known`; "-" for none.
    std::string Flags(std::size_t index, const std::set<std::string>& known) const
    {
        const std::string& text = Cell(index);
        if (text == "-")
            return "";
        // The parts are split only to be checked; the cell is returned as written, and LuaFlags
        // splits it again when the chunk is made.
        std::istringstream parts(text);
        std::string part;
        while (std::getline(parts, part, '|'))
            if (!known.count(part))
                Fail("unknown flag '" + part + "'");
        return text;
    }
};

// Cuts every data line of one file into cells without interpreting them. The rows remember the
// bare file name, while a file that cannot be opened is reported with its folder.
std::vector<Row> ReadRows(const std::string& folder, const std::string& name)
{
    const std::string path = folder + "/" + name;
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error(path + ": cannot be read");
    std::vector<Row> rows;
    std::string line;
    // The number rises in the loop header so that lines skipped with continue are counted as well.
    for (std::int32_t number = 1; std::getline(in, line); ++number) {
        // Files with CRLF line ends would otherwise keep a carriage return in the last cell, and a
        // number there would be refused.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        Row row{name, number, {}};
        std::size_t start = 0;
        // Looking for the tabs by hand keeps empty cells, even a trailing one, so later columns do
        // not shift: two tabs in a row between a and b give the three cells "a", "" and "b".
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            row.cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Rows keyed by kind in column 0: every kind 0..count-1 exactly once, in order.
template <class Out>
std::vector<Out> ReadKinds(const std::string& folder, const std::string& name, std::int32_t count,
                           const std::function<Out(const Row&)>& read)
{
    std::vector<Out> out;
    for (const Row& row : ReadRows(folder, name)) {
        // The number of rows read so far is the kind that must come next. After kinds 0, 1 and 2
        // only 3 is accepted, so a gap, a repeat and a swapped pair all fail at the row that
        // causes them.
        if (row.Int(0) != static_cast<std::int32_t>(out.size()))
            row.Fail("kind " + std::to_string(out.size()) + " expected");
        out.push_back(read(row));
    }
    // A table that stops early has no offending row, and surplus rows in sequence pass the check
    // above, so the total is compared at the end.
    if (static_cast<std::int32_t>(out.size()) != count)
        throw std::runtime_error(folder + "/" + name + ": " + std::to_string(count) + " kinds expected, " +
                                 std::to_string(out.size()) + " given");
    return out;
}

// LuaFlags copies these names into the Lua source behind the name of an enumeration, HAND becoming
// eWeponFlags.HAND. A name added here therefore needs an entry of the same name on the Lua side.
const std::set<std::string> kStrikeFlags = {"HAND", "THRUST", "GOURD"};
const std::set<std::string> kUseFlags = {"DIRECT", "CHOOSE"};
const std::set<std::string> kSukimaFlags = {"USE", "INSERT", "RETRIEVE"};
const std::set<std::string> kOrbFlags = {"WEAPON", "SHIELD",    "AMULET", "COMBINE", "OVERLAP", "BASIC",  "ABILITY",
                                         "UNIQUE", "SPELLCARD", "SUWAKO", "KANAKO",  "RIDUZI",  "REIMU"};

// Combines two files: the first creates the kinds, the second hangs the ranks on them. The kinds
// have to be complete first, because each rank row is placed by its kind number.
std::vector<EquipmentRow> ReadEquipment(const std::string& folder, const std::string& kinds, const std::string& ranks,
                                        std::int32_t count)
{
    auto rows = ReadKinds<EquipmentRow>(folder, kinds, count, [](const Row& row) {
        EquipmentRow out;
        out.name = row.Cell(1);
        // Any number other than 0 counts as true.
        out.growth = row.Int(2) != 0;
        out.correctionBase = row.Int(3);
        out.correctionStep = row.Int(4);
        out.pricePerLevel = row.Int(5);
        out.pricePerCorrection = row.Int(6);
        out.slots = row.Int(7);
        return out;
    });
    for (const Row& row : ReadRows(folder, ranks)) {
        const std::int32_t kind = row.Int(0);
        // Must come before the lookup below, which indexes the vector without a check of its own.
        if (kind < 0 || kind >= count)
            row.Fail("no such kind");
        auto& kindRanks = rows[static_cast<std::size_t>(kind)].ranks;
        // Ranks count from 0 separately within each kind. Rows of different kinds may be mixed, so
        // 0/0, 1/0, 0/1 is accepted, while 0/0, 0/2 fails with rank 1 expected.
        if (row.Int(1) != static_cast<std::int32_t>(kindRanks.size()))
            row.Fail("rank " + std::to_string(kindRanks.size()) + " expected");
        RankRow rank;
        rank.growthStart = row.Int(2);
        rank.buy = row.Int(3);
        rank.sell = row.Int(4);
        rank.fixed = row.Ids(5);
        rank.initial = row.Ids(6);
        rank.strike = row.Flags(7, kStrikeFlags);
        rank.texture = row.Int(8);
        rank.heldSprite = row.Int(9);
        rank.strikeEffect = row.Int(10);
        if (rank.fixed.size() > 16 || rank.initial.size() > 3)
            row.Fail("at most 16 fixed and 3 initial abilities");
        kindRanks.push_back(rank);
    }
    // A kind without any rank row leaves no trace in the loop above, so it can only be found once
    // the whole file is read.
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (rows[k].ranks.empty())
            throw std::runtime_error(folder + "/" + ranks + ": kind " + std::to_string(k) + " has no rank");
    return rows;
}

std::vector<ConsumableRow> ReadConsumables(const std::string& folder, const std::string& name, std::int32_t count)
{
    return ReadKinds<ConsumableRow>(folder, name, count, [](const Row& row) {
        // Filled by position, so the order must stay that of ConsumableRow's fields. Braces
        // evaluate from left to right, so the leftmost bad cell is the one reported.
        ConsumableRow out{row.Cell(1), row.Int(2), row.Int(3), row.Ids(4), row.Flags(5, kUseFlags)};
        if (out.abilities.size() > 3)
            row.Fail("at most 3 abilities");
        return out;
    });
}

// "a|b" as a sum of the enumeration's entries, "0" for none.
std::string LuaFlags(const std::string& table, const std::string& flags)
{
    // Without this case the result would be empty and leave a hole in the Lua table constructor.
    // With eWeponFlags, "HAND|THRUST" becomes "eWeponFlags.HAND + eWeponFlags.THRUST".
    if (flags.empty())
        return "0";
    std::string out;
    std::istringstream parts(flags);
    std::string part;
    while (std::getline(parts, part, '|'))
        out += (out.empty() ? "" : " + ") + table + "." + part;
    return out;
}

// Ids are written unchanged, counting from 0, unlike the Desc indexes, which are shifted by one.
// An empty list gives "{}".
std::string LuaList(const std::vector<std::int32_t>& ids)
{
    std::string out = "{";
    for (std::size_t i = 0; i < ids.size(); ++i)
        out += (i ? ", " : "") + std::to_string(ids[i]);
    return out + "}";
}

std::string Pair(std::int32_t a, std::int32_t b) { return "{" + std::to_string(a) + ", " + std::to_string(b) + "}"; }

// The line break at the end matters: it closes the Lua comment before the first statement.
const char* const kHeader = "-- Made by the itemdesc tool from content/items/; edit the tables there.\n";

std::string EquipmentChunk(const std::vector<EquipmentRow>& rows)
{
    // Ranks is created together with Desc because the statements below assign into it, and Lua
    // cannot index a field that is nil.
    std::string lua = std::string(kHeader) + "Desc = { Ranks = {} }\n";
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const EquipmentRow& row = rows[k];
        // Lua lists start at 1, so kind 0 is written as Desc[1].
        const std::string index = std::to_string(k + 1);
        // The values have no keys, so their order is the format. The name follows only as a Lua
        // comment, and the line break after it keeps the next statement out of that comment.
        lua += "Desc[" + index + "] = { " + std::to_string(row.ranks.size()) + ", " + (row.growth ? "true" : "false") +
               ", " + std::to_string(row.correctionBase) + ", " + std::to_string(row.correctionStep) + ", " +
               std::to_string(row.pricePerLevel) + ", " + std::to_string(row.pricePerCorrection) + ", " +
               std::to_string(row.slots) + " } -- " + row.name + "\n";
        lua += "Desc.Ranks[" + index + "] = {\n";
        // One line per rank, rank 0 first. Each ends with a comma, which Lua allows after the last
        // element too. The sprite and the effect number each go into a nested list with a fixed
        // colour of four 255s and a closing {-1}.
        for (const RankRow& rank : row.ranks)
            lua += "  { " + std::to_string(rank.growthStart) + ", " + std::to_string(rank.buy) + ", " +
                   std::to_string(rank.sell) + ", " + LuaList(rank.fixed) + ", " + LuaList(rank.initial) + ", " +
                   LuaFlags("eWeponFlags", rank.strike) + ", " + std::to_string(rank.texture) + ", {{" +
                   std::to_string(rank.heldSprite) + ", {255, 255, 255, 255}}, {-1}}, {{" +
                   std::to_string(rank.strikeEffect) + ", {255, 255, 255, 255}}, {-1}} },\n";
        lua += "}\n";
    }
    return lua;
}

std::string ConsumableChunk(const std::vector<ConsumableRow>& rows)
{
    std::string lua = std::string(kHeader) + "Desc = {}\n";
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const ConsumableRow& row = rows[k];
        // The leading 1 and 0 are the same for every row and do not come from the tables. The buy
        // and sell pair sits inside a list of its own, one level deeper than in the chunks for
        // sukima, abilities and other.
        lua += "Desc[" + std::to_string(k + 1) + "] = { 1, 0, " + LuaList(row.abilities) + ", { " +
               Pair(row.buy, row.sell) + " }, " + LuaFlags("eItemUseFlags", row.use) + " } -- " + row.name + "\n";
    }
    return lua;
}

// Takes UTF-8 fields but returns the Shift-JIS bytes of one record. A failed conversion is thrown
// again with category and kind in front, since the converter is given only the text and cannot say
// where it came from.
std::string Utf8Texts(const TextRow& row, const std::string& category, std::size_t kind)
{
    try {
        return kfapack::Utf8ToShiftJis(row.name) + '\x1f' + kfapack::Utf8ToShiftJis(row.reading) + '\x1f' +
               kfapack::Utf8ToShiftJis(row.description);
    } catch (const std::exception& error) {
        throw std::runtime_error("texts of category " + category + " kind " + std::to_string(kind) + ": " + error.what());
    }
}

} // namespace

// Stops at the first problem by letting the exception through, so a caller never receives partly
// filled tables. The numbers of kKindCounts used here follow the category order that the chunks
// keep as well.
ItemTables ReadItemTables(const std::string& folder)
{
    ItemTables tables;
    tables.weapons = ReadEquipment(folder, "weapons.tsv", "weapon_ranks.tsv", kKindCounts[0]);
    tables.shields = ReadEquipment(folder, "shields.tsv", "shield_ranks.tsv", kKindCounts[1]);
    tables.amulets = ReadKinds<AmuletRow>(folder, "amulets.tsv", kKindCounts[2], [](const Row& row) {
        AmuletRow out;
        out.name = row.Cell(1);
        out.initialCount = row.Int(2);
        out.initial = row.Ids(3);
        // The four groups are columns 4 to 7, which is why the prices continue at column 8.
        for (std::size_t g = 0; g < 4; ++g)
            out.groups[g] = row.Int(4 + g);
        out.buy = row.Int(8);
        out.sell = row.Int(9);
        out.fixed = row.Ids(10);
        // Two separate limits of 20, one on the initial count and one on the sum of the four
        // groups; the two are not added together.
        if (out.initialCount < 0 || out.initialCount > 20 || out.groups[0] + out.groups[1] + out.groups[2] + out.groups[3] > 20)
            row.Fail("an amulet holds at most 20 abilities");
        if (out.fixed.size() > 10)
            row.Fail("at most 10 fixed abilities");
        return out;
    });
    tables.food = ReadConsumables(folder, "food.tsv", kKindCounts[3]);
    tables.drugs = ReadConsumables(folder, "drugs.tsv", kKindCounts[4]);
    tables.cards = ReadConsumables(folder, "cards.tsv", kKindCounts[5]);
    tables.tags = ReadConsumables(folder, "tags.tsv", kKindCounts[6]);
    tables.sukima = ReadKinds<SukimaRow>(folder, "sukima.tsv", kKindCounts[7], [](const Row& row) {
        // Filled by position like the consumables: the buy and sell pair comes before the pair per
        // place, as in SukimaRow.
        return SukimaRow{row.Cell(1), row.Int(2), row.Int(3), row.Int(4), row.Int(5), row.Flags(6, kSukimaFlags)};
    });
    tables.abilities = ReadKinds<AbilityRow>(folder, "abilities.tsv", kKindCounts[8], [](const Row& row) {
        AbilityRow out{row.Cell(1), row.Int(2), row.Int(3), row.Ids(4), row.Int(5), row.Flags(6, kOrbFlags)};
        if (out.exclusions.size() > 4)
            row.Fail("at most 4 exclusions");
        return out;
    });
    tables.other = ReadKinds<OtherRow>(folder, "other.tsv", kKindCounts[9], [](const Row& row) {
        return OtherRow{row.Cell(1), row.Int(2), row.Int(3), row.Flags(4, kUseFlags)};
    });
    for (const Row& row : ReadRows(folder, "texts.tsv")) {
        const std::int32_t category = row.Int(0);
        // 14 is the length of the texts array, so this check guards the lookup that follows.
        if (category < 0 || category >= 14)
            row.Fail("no such category");
        auto& texts = tables.texts[static_cast<std::size_t>(category)];
        // Kinds are numbered within their category, so rows of several categories may be mixed as
        // long as each category counts up from 0.
        if (row.Int(1) != static_cast<std::int32_t>(texts.size()))
            row.Fail("kind " + std::to_string(texts.size()) + " expected");
        // A record has to fit on one line, so a line break in a description is written as a
        // backslash followed by n. The loop below replaces each pair with a real line break and
        // searches on from the same place, which ends because a line break cannot start another
        // such pair.
        TextRow text{row.Cell(2), row.Cell(3), row.Cell(4)};
        // GCC 12 false positive (-O2 and above): it follows the standard string's inlined copy with a length
        // of 2^63 or an overlap it cannot have.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
        for (std::size_t at = text.description.find("\\n"); at != std::string::npos; at = text.description.find("\\n", at))
            text.description.replace(at, 2, "\n");
#pragma GCC diagnostic pop
        texts.push_back(std::move(text));
    }
    // Finds categories that stop early, run over or have no rows at all. Unlike the parameter
    // tables, which cover categories 0 to 9, the texts must be complete for all 14.
    for (std::size_t category = 0; category < 14; ++category)
        if (static_cast<std::int32_t>(tables.texts[category].size()) != kKindCounts[category])
            throw std::runtime_error(folder + "/texts.tsv: category " + std::to_string(category) + " needs " +
                                     std::to_string(kKindCounts[category]) + " kinds");
    return tables;
}

// The position of a chunk is its category, 0 for weapons to 9 for other, so the order of the
// push_back calls is part of the result.
std::vector<std::string> ItemDescChunks(const ItemTables& tables)
{
    std::vector<std::string> chunks;
    chunks.push_back(EquipmentChunk(tables.weapons));
    chunks.push_back(EquipmentChunk(tables.shields));

    // Prices and fixed abilities go into side tables under the same index as the amulet; both must
    // exist before the first assignment into them.
    std::string amulets = std::string(kHeader) + "Desc = { Price = {}, Abilities = {} }\n";
    for (std::size_t k = 0; k < tables.amulets.size(); ++k) {
        const AmuletRow& row = tables.amulets[k];
        const std::string index = std::to_string(k + 1);
        // One amulet yields three statements. The line break in front of Desc.Price ends the
        // comment that holds the name; without it the price would become part of that comment.
        amulets += "Desc[" + index + "] = { " + std::to_string(row.initialCount) + ", " + LuaList(row.initial) + ", " +
                   std::to_string(row.groups[0]) + ", " + std::to_string(row.groups[1]) + ", " +
                   std::to_string(row.groups[2]) + ", " + std::to_string(row.groups[3]) + ", 0, 0 } -- " + row.name +
                   "\nDesc.Price[" + index + "] = " + Pair(row.buy, row.sell) + "\nDesc.Abilities[" + index +
                   "] = " + LuaList(row.fixed) + "\n";
    }
    chunks.push_back(amulets);
    chunks.push_back(ConsumableChunk(tables.food));
    chunks.push_back(ConsumableChunk(tables.drugs));
    chunks.push_back(ConsumableChunk(tables.cards));
    chunks.push_back(ConsumableChunk(tables.tags));

    std::string sukima = std::string(kHeader) + "Desc = {}\n";
    for (std::size_t k = 0; k < tables.sukima.size(); ++k) {
        const SukimaRow& row = tables.sukima[k];
        // Two price pairs in a row: the plain one first, then the one per place.
        sukima += "Desc[" + std::to_string(k + 1) + "] = { " + Pair(row.buy, row.sell) + ", " +
                  Pair(row.buyPerPlace, row.sellPerPlace) + ", " + LuaFlags("eSukimaFlags", row.flags) + " } -- " +
                  row.name + "\n";
    }
    chunks.push_back(sukima);

    std::string abilities = std::string(kHeader) + "Desc = {}\n";
    // Ability id 0 lands in Desc[1], yet the exclusions still hold ids that count from 0, so a
    // reader of the chunk has to add one before looking an id up.
    for (std::size_t id = 0; id < tables.abilities.size(); ++id) {
        const AbilityRow& row = tables.abilities[id];
        abilities += "Desc[" + std::to_string(id + 1) + "] = { " + Pair(row.buy, row.sell) + ", " +
                     LuaList(row.exclusions) + ", " + std::to_string(row.maxCount) + ", " +
                     LuaFlags("eOrbFlags", row.flags) + " } -- " + row.name + "\n";
    }
    chunks.push_back(abilities);

    std::string other = std::string(kHeader) + "Desc = {}\n";
    for (std::size_t k = 0; k < tables.other.size(); ++k) {
        const OtherRow& row = tables.other[k];
        other += "Desc[" + std::to_string(k + 1) + "] = { " + Pair(row.buy, row.sell) + ", " +
                 LuaFlags("eItemUseFlags", row.use) + " } -- " + row.name + "\n";
    }
    chunks.push_back(other);
    return chunks;
}

// Builds one entry per category in array order. The lengths are not stored, so a record is found
// only by counting separators, and the order of the kinds must be kept.
std::vector<std::vector<std::uint8_t>> ItemTextEntries(const ItemTables& tables)
{
    std::vector<std::vector<std::uint8_t>> entries;
    for (std::size_t category = 0; category < tables.texts.size(); ++category) {
        std::string bytes;
        for (std::size_t kind = 0; kind < tables.texts[category].size(); ++kind) {
            // The separator goes between records, not after the last: 3 kinds give 2 separators.
            if (kind)
                bytes += '\x1e';
            bytes += Utf8Texts(tables.texts[category][kind], std::to_string(category), kind);
        }
        entries.emplace_back(bytes.begin(), bytes.end());
    }
    return entries;
}

} // namespace itemdesc
