#pragma once
// SDL2_mixer's functions (and the SDL2 ones the audio needs), from libSDL2_mixer opened at
// the first call rather than by the program loader: the mixer and the codec and sound-server
// libraries it pulls in load on the audio device's thread, not before main.

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

#define ENGINE_MIXER_FUNCTIONS(X)                                                               \
    X(SDL_GetError)                                                                             \
    X(SDL_SetHintWithPriority)                                                                  \
    X(SDL_InitSubSystem)                                                                        \
    X(SDL_QuitSubSystem)                                                                        \
    X(SDL_GetCurrentAudioDriver)                                                                \
    X(SDL_TLSCleanup)                                                                           \
    X(SDL_malloc)                                                                               \
    X(SDL_free)                                                                                 \
    X(SDL_RWFromConstMem)                                                                       \
    X(SDL_RWclose)                                                                              \
    X(Mix_Init)                                                                                 \
    X(Mix_Quit)                                                                                 \
    X(Mix_OpenAudio)                                                                            \
    X(Mix_CloseAudio)                                                                           \
    X(Mix_QuerySpec)                                                                            \
    X(Mix_AllocateChannels)                                                                     \
    X(Mix_LoadWAV_RW)                                                                           \
    X(Mix_LoadMUS)                                                                              \
    X(Mix_FreeChunk)                                                                            \
    X(Mix_FreeMusic)                                                                            \
    X(Mix_PlayChannel)                                                                          \
    X(Mix_PlayMusic)                                                                            \
    X(Mix_HaltChannel)                                                                          \
    X(Mix_HaltMusic)                                                                            \
    X(Mix_Pause)                                                                                \
    X(Mix_PauseMusic)                                                                           \
    X(Mix_Resume)                                                                               \
    X(Mix_ResumeMusic)                                                                          \
    X(Mix_Playing)                                                                              \
    X(Mix_PlayingMusic)                                                                         \
    X(Mix_Volume)                                                                               \
    X(Mix_VolumeMusic)                                                                          \
    X(Mix_SetPanning)

// The members carry the functions' own names, so SDL_mixer's alias macros work on the table
// too: mixer().Mix_GetError() is mixer().SDL_GetError().
struct MixerLibrary {
#define ENGINE_MIXER_FIELD(name) decltype(&::name) name = nullptr;
    ENGINE_MIXER_FUNCTIONS(ENGINE_MIXER_FIELD)
#undef ENGINE_MIXER_FIELD
    // False when the library or one of its functions could not be loaded (logged once); the
    // functions are then stand-ins that do nothing, and no device opens.
    bool loaded = false;
};

// Loads on the first call, from any thread, once per process.
const MixerLibrary& mixer();

} // namespace engine
