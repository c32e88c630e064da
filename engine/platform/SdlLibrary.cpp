/*
 * Fills the SDL table once: the function-local static makes concurrent first callers wait, and
 * later calls return the same finished table.
 */
#include "engine/platform/SdlLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

const SdlLibrary& sdl()
{
    static const SdlLibrary library = SharedLibrary::load<SdlLibrary>(
        "GLView", "libSDL2-2.0.so.0", [](SdlLibrary& table, auto&& resolve) {
#define ENGINE_SDL_RESOLVE(name) resolve(#name, table.name);
            ENGINE_SDL_FUNCTIONS(ENGINE_SDL_RESOLVE)
#undef ENGINE_SDL_RESOLVE
        });
    return library;
}

} // namespace engine
