#include "engine/audio/MixerLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

const MixerLibrary& mixer()
{
    // The SDL2 functions come through the mixer's own dependency on libSDL2.
    static const MixerLibrary library = SharedLibrary::load<MixerLibrary>(
        "audio", "libSDL2_mixer-2.0.so.0", [](MixerLibrary& table, auto&& resolve) {
#define ENGINE_MIXER_RESOLVE(name) resolve(#name, table.name);
            ENGINE_MIXER_FUNCTIONS(ENGINE_MIXER_RESOLVE)
#undef ENGINE_MIXER_RESOLVE
        });
    return library;
}

} // namespace engine
