#include "engine/base/MemoryRelease.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void MemoryRelease::configure()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    // A fixed threshold also turns off the library's raising of it after each large free.
    std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes); });
#endif
}

void MemoryRelease::releaseFreePages()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace engine
