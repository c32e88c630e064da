#pragma once
// How the process hands freed memory back to the system. The C library keeps freed blocks
// for reuse, and on its default policy a large block, once freed, raises the size from which
// it maps blocks of their own: picture-sized buffers (texture storage, decoded images) then
// come from the shared heap, where a screen's pictures stay resident long after it has gone.
// The engine keeps picture-sized blocks mapped on their own (returned whole when freed) and
// gives the heap's free pages back at each scene change. Without a C library that offers
// these controls both calls do nothing.

namespace engine {

class MemoryRelease {
public:
    // Blocks from this many bytes up are mapped on their own and unmapped when freed.
    static constexpr int kOwnMappingBytes = 128 * 1024;

    // Sets the allocation policy once for the process; later calls do nothing.
    static void configure();
    // Returns the heap's free pages to the system (after a screen's pictures were dropped).
    static void releaseFreePages();
};

} // namespace engine
