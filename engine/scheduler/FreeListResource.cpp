/*
 * Serves small blocks from large chunks and keeps freed blocks on one list per size class for
 * reuse. Allocation tries the matching list, then cuts from the current chunk, then fetches a new
 * chunk. Requests too large or too strictly aligned go straight upstream. Chunks return upstream
 * only in the destructor, so no small block may be used after that.
 */
#include "engine/scheduler/FreeListResource.h"

namespace engine {

FreeListResource::FreeListResource(std::pmr::memory_resource* upstream)
    : _upstream(upstream ? upstream : std::pmr::new_delete_resource())
{
}

FreeListResource::~FreeListResource()
{
    for (void* chunk : _chunks) _upstream->deallocate(chunk, kChunkBytes, kGrain);
}

int FreeListResource::sizeClass(size_t bytes, size_t alignment)
{
    if (bytes > kMaxBlock || alignment > kGrain) return -1;
    // Sizes round up to whole grains: 1 to kGrain bytes give class 0, kGrain + 1 gives class 1.
    // Zero is handled apart because bytes - 1 would wrap around.
    return bytes == 0 ? 0 : int((bytes - 1) / kGrain);
}

void* FreeListResource::do_allocate(size_t bytes, size_t alignment)
{
    const int size = sizeClass(bytes, alignment);
    if (size < 0) return _upstream->allocate(bytes, alignment);
    if (FreeBlock* block = _free[size]) {
        _free[size] = block->next;
        return block;
    }
    // Cutting whole grains from a chunk aligned to kGrain keeps every block aligned to it.
    const size_t blockBytes = size_t(size + 1) * kGrain;
    if (size_t(_end - _cursor) < blockBytes) {
        // The rest of the old chunk (less than one block) is left unused.
        _cursor = static_cast<char*>(_upstream->allocate(kChunkBytes, kGrain));
        _chunks.push_back(_cursor);
        _end = _cursor + kChunkBytes;
    }
    void* block = _cursor;
    _cursor += blockBytes;
    return block;
}

void FreeListResource::do_deallocate(void* p, size_t bytes, size_t alignment)
{
    const int size = sizeClass(bytes, alignment);
    if (size < 0) {
        _upstream->deallocate(p, bytes, alignment);
        return;
    }
    // The link is written into the freed block itself. The size and alignment must be those of the
    // allocation, as they select the list.
    auto* block = static_cast<FreeBlock*>(p);
    block->next = _free[size];
    _free[size] = block;
}

} // namespace engine
