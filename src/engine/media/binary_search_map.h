#pragma once
// A map kept as an array of nodes sorted by key: built once, then searched by halving.
// Lookups allocate nothing, which is what drawing text needs.

#include <cstdint>
#include <memory>
#include <vector>

namespace Kavra::System {

template <class Key, class Value> class binary_search_map {
public:
    binary_search_map() = default;
    binary_search_map(const binary_search_map&) = delete;
    binary_search_map& operator=(const binary_search_map&) = delete;
    virtual ~binary_search_map() = default;

    /// The value stored for the key, or null.
    Value* Find(Key key)
    {
        const std::int32_t at = LowerBound(key);
        if (at < count_ && entries_[at]->key == key)
            return &entries_[at]->value;
        return nullptr;
    }

    /// Stores the value under the key; an existing key takes the new value.
    void Insert(Key key, const Value& value)
    {
        const std::int32_t at = LowerBound(key);
        if (at < count_ && entries_[at]->key == key) {
            entries_[at]->value = value;
            return;
        }
        if (count_ == Capacity())
            Reserve(count_ == 0 ? 1 : count_ * 2);
        // The spare node past the used ones moves into place; the nodes after it shift up.
        std::unique_ptr<Node> node = std::move(entries_[count_]);
        for (std::int32_t i = count_; i > at; --i)
            entries_[i] = std::move(entries_[i - 1]);
        node->key = key;
        node->value = value;
        entries_[at] = std::move(node);
        ++count_;
    }

    /// Makes room for n nodes without changing the ones in use; n <= 0 clears.
    void Reserve(std::int32_t n)
    {
        if (n <= 0) {
            Clear();
            return;
        }
        if (Capacity() >= n)
            return;
        const std::int32_t old = Capacity();
        entries_.resize(std::size_t(n));
        for (std::int32_t i = old; i < n; ++i)
            entries_[i] = std::make_unique<Node>();
    }

    /// Frees every node; capacity and count become 0.
    void Clear()
    {
        entries_.clear();
        entries_.shrink_to_fit();
        count_ = 0;
    }

    std::int32_t Count() const { return count_; }
    std::int32_t Capacity() const { return std::int32_t(entries_.size()); }

private:
    struct Node {
        Key key{};
        Value value{};
    };

    /// The first used position whose key is not below the key.
    std::int32_t LowerBound(Key key) const
    {
        std::int32_t low = 0, high = count_;
        while (low < high) {
            const std::int32_t middle = low + (high - low) / 2;
            if (entries_[middle]->key < key)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }

    std::vector<std::unique_ptr<Node>> entries_; // capacity nodes; the first count_ are sorted
    std::int32_t count_ = 0;
};

} // namespace Kavra::System
