// Feeds arbitrary bytes to the particle property-list reader, the emitter settings built from
// it, the embedded-picture decoder and a few frames of simulation: none may crash or hang.
#include "FuzzSupport.h"

#include "engine/base/Mat4.h"
#include "engine/particle/EmbeddedImage.h"
#include "engine/particle/ParticleConfig.h"
#include "engine/particle/ParticleEmitter.h"
#include "engine/particle/PropertyList.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLog();
    engine::PropertyList list;
    std::string error;
    if (!list.parse(reinterpret_cast<const char*>(data), size, error)) {
        return 0;
    }
    engine::ParticleConfig config;
    if (!engine::ParticleConfig::fromPropertyList(list, config, error)) {
        return 0;
    }
    if (!config.textureImageData.empty()) {
        engine::EmbeddedImage::decode(config.textureImageData, error);
    }
    // Keep each run short: the reader's limits are what is under test, not the simulation's speed.
    config.maxParticles = std::min(config.maxParticles, 500);
    engine::ParticleEmitter emitter(config);
    for (int frame = 0; frame < 3; ++frame) {
        emitter.update(1.f / 60.f, engine::Mat4::IDENTITY);
    }
    return 0;
}
