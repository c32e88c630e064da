#pragma once
// SDL2's functions the window uses, from libSDL2 opened at the first call rather than by the
// program loader: a headless run never maps SDL's video stack (X11, Wayland, DRM).

#include <SDL2/SDL.h>

namespace engine {

#define ENGINE_SDL_FUNCTIONS(X)                                                                 \
    X(SDL_GetError)                                                                             \
    X(SDL_SetHint)                                                                              \
    X(SDL_InitSubSystem)                                                                        \
    X(SDL_QuitSubSystem)                                                                        \
    X(SDL_CreateWindow)                                                                         \
    X(SDL_DestroyWindow)                                                                        \
    X(SDL_GetWindowSize)                                                                        \
    X(SDL_PollEvent)                                                                            \
    X(SDL_GL_SetAttribute)                                                                      \
    X(SDL_GL_CreateContext)                                                                     \
    X(SDL_GL_DeleteContext)                                                                     \
    X(SDL_GL_MakeCurrent)                                                                       \
    X(SDL_GL_SetSwapInterval)                                                                   \
    X(SDL_GL_SwapWindow)                                                                        \
    X(SDL_GL_GetDrawableSize)

struct SdlLibrary {
#define ENGINE_SDL_FIELD(name) decltype(&::name) name = nullptr;
    ENGINE_SDL_FUNCTIONS(ENGINE_SDL_FIELD)
#undef ENGINE_SDL_FIELD
    // False when the library or one of its functions could not be loaded (logged once); the
    // functions are then stand-ins that do nothing.
    bool loaded = false;
};

// Loads on the first call, from any thread, once per process.
const SdlLibrary& sdl();

} // namespace engine
