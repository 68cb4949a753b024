/*
 * Checks that after KeepFreedMemory a thread can free many blocks without its heaps being
 * unmapped, by comparing the process's mapped size before and after the frees.
 */
#include "platform/HeapReturn.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

namespace {

// The process's mapped bytes.
std::size_t MappedBytes()
{
    std::size_t pages = 0;
    // The first field of statm is the total mapped size in pages, not the resident part.
    std::ifstream("/proc/self/statm") >> pages;
    return pages * 4096;
}

TEST(HeapReturn, AThreadsFreedHeapsStayMapped)
{
    platform::KeepFreedMemory();
    constexpr std::size_t kBlock = 1 << 20;
    constexpr int kBlocks = 150; // more than two of a thread's 64 MB heaps
    std::size_t full = 0, freed = 0;
    std::thread([&] {
        std::vector<void*> blocks;
        for (int i = 0; i < kBlocks; ++i) {
            blocks.push_back(std::malloc(kBlock));
            std::memset(blocks.back(), 1, kBlock);
        }
        full = MappedBytes();
        for (void* block : blocks)
            std::free(block);
        freed = MappedBytes();
    }).join();
    // The 32 MB allowed is half of one 64 MB heap, so losing even a single heap fails.
    EXPECT_LT(full - freed, kBlock * 32) << "freeing gave whole heaps back to the system";
}

} // namespace
