#pragma once
// A memory resource for many small blocks that come and go (the scheduler's and the action
// manager's bookkeeping): a freed block waits in a list kept per size, 16 bytes apart up to
// 256, for the next allocation of that size, so both ways cost a few instructions whatever
// the number of blocks. Bigger or over-aligned blocks go to the upstream resource. Blocks are
// carved from chunks that go back upstream only when the resource dies. Not thread-safe.

#include <cstddef>
#include <memory_resource>
#include <vector>

namespace engine {

class FreeListResource : public std::pmr::memory_resource {
public:
    explicit FreeListResource(
        std::pmr::memory_resource* upstream = std::pmr::new_delete_resource());
    ~FreeListResource() override;
    FreeListResource(const FreeListResource&) = delete;
    FreeListResource& operator=(const FreeListResource&) = delete;

    static constexpr size_t kGrain = 16;
    static constexpr size_t kMaxBlock = 256;
    static constexpr size_t kChunkBytes = 64 * 1024;

private:
    struct FreeBlock {
        FreeBlock* next;
    };

    void* do_allocate(size_t bytes, size_t alignment) override;
    void do_deallocate(void* p, size_t bytes, size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override
    {
        return this == &other;
    }
    // The size class of a block this resource serves itself, or -1 for upstream's.
    static int sizeClass(size_t bytes, size_t alignment);

    std::pmr::memory_resource* _upstream;
    FreeBlock* _free[kMaxBlock / kGrain] = {};
    std::vector<void*> _chunks;
    char* _cursor = nullptr;
    char* _end = nullptr;
};

} // namespace engine
