#pragma once
// A chunked list of fixed-size records that never moves a record once placed: blocks of 32
// records in a chain, the first Count() records in block order in use. Clearing keeps the
// blocks for reuse, so pointers handed out stay valid storage until Free.

#include <cstdint>
#include <new>
#include <utility>

template <class T> class BlockList {
    struct Block {
        T* records;
        std::uint32_t capacity;
        Block* next;
    };

public:
    static constexpr std::uint32_t kBlockRecords = 32;

    class Iterator {
    public:
        Iterator(Block* block, std::uint32_t index, std::uint32_t remaining)
            : block_(block), index_(index), remaining_(remaining)
        {
        }
        T& operator*() const { return block_->records[index_]; }
        T* operator->() const { return &block_->records[index_]; }
        Iterator& operator++()
        {
            if (--remaining_ > 0 && ++index_ == block_->capacity) {
                block_ = block_->next;
                index_ = 0;
            }
            return *this;
        }
        bool operator!=(const Iterator& other) const { return remaining_ != other.remaining_; }

    private:
        Block* block_;
        std::uint32_t index_;
        std::uint32_t remaining_;
    };

    BlockList() = default;
    BlockList(const BlockList&) = delete;
    BlockList& operator=(const BlockList&) = delete;
    ~BlockList() { Free(); }

    /// Constructs a record (value-initialised, or from the arguments) in the first record not in
    /// use, adding a block when every block is full; never fails short of memory.
    template <class... Args> T* Append(Args&&... args)
    {
        std::uint32_t index = count_;
        Block* block = first_;
        Block* last = nullptr;
        while (block && index >= block->capacity) {
            index -= block->capacity;
            last = block;
            block = block->next;
        }
        if (!block) {
            block = NewBlock(last ? last->capacity : kBlockRecords);
            (last ? last->next : first_) = block;
            index = 0;
        }
        T* record = new (&block->records[index]) T(std::forward<Args>(args)...);
        ++count_;
        return record;
    }
    /// Destroys every record in use; the blocks stay for reuse.
    void Clear() { Truncate(count_); }
    /// Destroys the last min(n, count) records.
    void Truncate(std::uint32_t n)
    {
        const std::uint32_t keep = n >= count_ ? 0 : count_ - n;
        for (std::uint32_t i = count_; i > keep; --i)
            At(i - 1)->~T();
        count_ = keep;
    }
    /// Destroys every record and frees the blocks.
    void Free()
    {
        Clear();
        while (first_) {
            Block* next = first_->next;
            ::operator delete(first_->records, std::align_val_t(alignof(T)));
            delete first_;
            first_ = next;
        }
    }

    std::uint32_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    /// The record at the index in block order; null at or past Count().
    T* At(std::uint32_t index) const
    {
        if (index >= count_)
            return nullptr;
        Block* block = first_;
        while (index >= block->capacity) {
            index -= block->capacity;
            block = block->next;
        }
        return &block->records[index];
    }
    /// The record after the given one in use; null after the last or for a record not in use.
    T* Next(const T* record) const
    {
        std::uint32_t seen = 0;
        for (Block* block = first_; block && seen < count_; block = block->next) {
            if (record >= block->records && record < block->records + block->capacity) {
                const std::uint32_t index = seen + static_cast<std::uint32_t>(record - block->records);
                return index + 1 < count_ ? At(index + 1) : nullptr;
            }
            seen += block->capacity;
        }
        return nullptr;
    }

    Iterator begin() const { return Iterator(first_, 0, count_); }
    Iterator end() const { return Iterator(nullptr, 0, 0); }

private:
    static Block* NewBlock(std::uint32_t capacity)
    {
        auto* records = static_cast<T*>(::operator new(sizeof(T) * capacity, std::align_val_t(alignof(T))));
        return new Block{records, capacity, nullptr};
    }

    Block* first_ = nullptr;
    std::uint32_t count_ = 0;
};
