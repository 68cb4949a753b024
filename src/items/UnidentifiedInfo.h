#pragma once
// Identification by kind for Amulet (kinds 0-27), Drug, Card, Tag, Sukima and Orb (kinds 0-98):
// per kind an appearance drawn for the run, the identified / forgotten / show-appearance bits and
// the name the player gave. With the tables absent every kind counts as identified.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kavra::Random {
class IKavraRandomGenerator;
}

/// Fisher-Yates over 16-bit values: element i swaps with i + Next mod (n - i).
void ShuffleShorts(std::uint16_t* values, std::size_t n, Kavra::Random::IKavraRandomGenerator& random);

/// Cuts a Shift-JIS text to at most `maxBytes`, never inside a two-byte character.
std::string CutShiftJis(const std::string& text, std::size_t maxBytes);

class UnidentifiedInfo {
public:
    enum Flag : std::uint16_t { kIdentified = 1, kForgotten = 2, kShowAppearance = 4 };
    /// Given names are kept to this many Shift-JIS bytes.
    static constexpr std::size_t kMaxNameBytes = 32;

    struct Entry {
        std::uint16_t appearance = 0;
        std::uint16_t flags = 0;
        std::string name;
    };

    /// Tables absent; `random` draws the appearances (the game's generator).
    explicit UnidentifiedInfo(Kavra::Random::IKavraRandomGenerator* random = nullptr) : random_(random) {}
    virtual ~UnidentifiedInfo() = default;

    void SetRandom(Kavra::Random::IKavraRandomGenerator* random) { random_ = random; }
    bool IsPresent() const { return tables_ != nullptr; }

    /// Fresh tables: every category's appearances shuffled, flags 0, names empty.
    void Build();
    void Free() { tables_.reset(); }
    /// Build when absent; otherwise flags 0 and names emptied, appearances kept.
    void Reset();
    /// True when the kind has an entry (it becomes identified, its name emptied).
    bool IdentifyKind(std::int32_t category, std::int32_t kind);
    /// The same for every kind of the category; false when absent or not identifiable.
    bool IdentifyCategory(std::int32_t category);
    /// Forgets every kind (building identified-and-forgotten tables when absent).
    void ForgetAll();
    /// The end of a floor: forgetting ends; identified kinds lose their names.
    void EndRun();
    /// Names an unidentified or forgotten kind (cut to 32 bytes); nothing otherwise.
    void SetGivenName(std::int32_t category, std::int32_t kind, const char* text);
    /// The appearance or given name while the kind is hidden; null when it shows its true name.
    const char* GetAlias(std::int32_t category, std::int32_t kind) const;
    /// Whether the kind has an entry and is unidentified or forgotten.
    bool IsHidden(std::int32_t category, std::int32_t kind) const;
    /// The entry of a kind, or null.
    const Entry* Find(std::int32_t category, std::int32_t kind) const;

    /// Bytes of the save block; 0 while the tables are absent.
    std::uint32_t GetSaveSize() const;
    /// Appends the save block (nothing while absent).
    void Save(std::vector<std::uint8_t>& out) const;
    /// Replaces the state by a save block; a damaged block is read as far as it is sound.
    void Load(const std::uint8_t* bytes, std::size_t size);

    /// The table index of a category (0..5), or -1.
    static std::int32_t TableIndex(std::int32_t category);

private:
    Entry* Lookup(std::int32_t category, std::int32_t kind);

    Kavra::Random::IKavraRandomGenerator* random_ = nullptr;
    std::unique_ptr<std::vector<Entry>[]> tables_; // six per-category arrays, or null
};
