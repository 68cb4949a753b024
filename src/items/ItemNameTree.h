#pragma once
// A radix tree over the hiragana readings (Shift-JIS) of the kind names of the six identifiable
// categories, from which the naming keyboard offers the names whose readings begin with what
// has been typed. Edges may be cut inside a two-byte character: keys match byte by byte. A key
// keeps one value per category (the first inserted).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ItemNameTree {
public:
    struct Node {
        std::unique_ptr<Node> child;
        std::unique_ptr<Node> next;
        std::string label;
        /// Each value: category code, reading index, then the display text.
        std::vector<std::string> values;
    };

    struct Walk {
        std::size_t matched = 0;  ///< bytes of the key consumed
        std::size_t inEdge = 0;   ///< where inside the node's label the walk stopped (0: at the node)
        const Node* node = nullptr;
    };

    ItemNameTree() : root_(std::make_unique<Node>()) {}
    ~ItemNameTree();

    /// Inserts every (key, text) pair of the six categories' tables.
    void Build();
    /// False when the key already holds a value of the value's category (the first stays).
    bool Insert(const std::string& key, const std::string& value);
    /// How far the key leads from the root.
    Walk FindPrefix(const std::string& key) const;
    /// The display texts of the category under every key that begins with the prefix, in tree
    /// order; empty when no key begins with it.
    std::vector<std::string> CollectByPrefix(const std::string& prefix, std::int32_t category) const;
    /// How many values were inserted.
    std::int32_t GetValueCount() const { return valueCount_; }
    /// Frees a node with its child and sibling chains, iteratively.
    static void Free(std::unique_ptr<Node>& node);

private:
    std::unique_ptr<Node> root_;
    std::int32_t valueCount_ = 0;
};

/// One (key, text) pair of the name tables.
struct ItemNamePair {
    const char* key;
    const char* text; ///< null: the key itself
};

/// The kind lists of one identifiable category, in insertion order.
struct ItemNameTable {
    std::int32_t category;
    std::int32_t kindCount;
    /// Per kind, its pairs end with a {null, null} entry.
    const ItemNamePair* pairs;
};

/// The six tables in insertion order: Tag, Card, Sukima, Amulet, Drug, Orb.
const ItemNameTable* ItemNameTables(std::int32_t& count);
