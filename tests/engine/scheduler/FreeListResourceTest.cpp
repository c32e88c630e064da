#include "engine/scheduler/FreeListResource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <list>
#include <memory_resource>
#include <vector>

using namespace engine;

namespace {

// Counts what reaches the upstream resource.
class CountingResource : public std::pmr::memory_resource {
public:
    int allocations = 0, deallocations = 0;

private:
    void* do_allocate(size_t bytes, size_t alignment) override
    {
        ++allocations;
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    void do_deallocate(void* p, size_t bytes, size_t alignment) override
    {
        ++deallocations;
        std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
    }
    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
};

TEST(FreeListResource, AFreedBlockIsTheNextOneOfItsSizeAndLiveBlocksNeverOverlap)
{
    CountingResource upstream;
    {
        FreeListResource pool(&upstream);
        struct Live {
            unsigned char* p;
            size_t bytes;
        };
        std::vector<Live> live;
        // Every size a small block can have, a few times over, each filled with its own byte.
        for (int round = 0; round < 3; ++round) {
            for (size_t bytes = 1; bytes <= FreeListResource::kMaxBlock; bytes += 7) {
                auto* p = static_cast<unsigned char*>(pool.allocate(bytes, alignof(std::max_align_t)));
                ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u);
                std::memset(p, int(live.size() & 0xFF), bytes);
                live.push_back({p, bytes});
            }
        }
        for (size_t i = 0; i < live.size(); ++i) {
            for (size_t k = 0; k < live[i].bytes; ++k) ASSERT_EQ(live[i].p[k], i & 0xFF) << i;
        }
        // One chunk serves them all: the upstream saw no allocation per block.
        EXPECT_LT(upstream.allocations, 3);

        // Freed, a block comes back for the next allocation of its size class.
        void* freed = live[5].p;
        pool.deallocate(freed, live[5].bytes, alignof(std::max_align_t));
        EXPECT_EQ(pool.allocate(live[5].bytes, alignof(std::max_align_t)), freed);
        for (const Live& l : live) pool.deallocate(l.p, l.bytes, alignof(std::max_align_t));
    }
    // Its chunks go back when the resource dies.
    EXPECT_EQ(upstream.deallocations, upstream.allocations);
}

TEST(FreeListResource, BigAndOverAlignedBlocksGoUpstreamEachTime)
{
    CountingResource upstream;
    FreeListResource pool(&upstream);
    const struct {
        size_t bytes, alignment;
    } cases[] = {{FreeListResource::kMaxBlock + 1, 8}, {100000, 16}, {32, 64}};
    for (const auto& c : cases) {
        const int before = upstream.allocations;
        void* p = pool.allocate(c.bytes, c.alignment);
        EXPECT_EQ(upstream.allocations, before + 1) << c.bytes;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % c.alignment, 0u);
        pool.deallocate(p, c.bytes, c.alignment);
        EXPECT_EQ(upstream.deallocations, before + 1) << c.bytes;
    }
}

TEST(FreeListResource, ContainersComeAndGoThroughIt)
{
    CountingResource upstream;
    FreeListResource pool(&upstream);
    std::vector<int> upstreamAfterRound;
    for (int round = 0; round < 3; ++round) {
        std::pmr::list<int> items(&pool);
        for (int i = 0; i < 10000; ++i) items.push_back(i);
        int sum = 0;
        for (int v : items) sum += v;
        EXPECT_EQ(sum, 10000 * 9999 / 2);
        upstreamAfterRound.push_back(upstream.allocations);
    }
    // The later rounds live on the nodes the first one gave back.
    EXPECT_GT(upstreamAfterRound[0], 0);
    EXPECT_EQ(upstreamAfterRound[2], upstreamAfterRound[0]);
}

} // namespace
