#pragma once
// Everything an emitter needs, as read from a particle property list (see docs/formats.md).
// Angles in degrees, sizes and positions in points, times in seconds, colours 0..1.

#include "engine/base/Types.h"

#include <string>

namespace engine {

class PropertyList;

enum class EmitterMode { Gravity = 0, Radius = 1 };

// Where living particles belong: the world (free), the emitter's parent (relative) or the
// emitter itself (grouped: they move with it).
enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

struct ParticleConfig {
    // Marks "end value equals the start value" for sizes and radii.
    static constexpr float SAME_AS_START = -1.f;
    // A duration that never ends.
    static constexpr float DURATION_INFINITY = -1.f;
    // Bounds what one file may ask for.
    static constexpr int MAX_PARTICLES_LIMIT = 16000; // 4 vertices each stay under one batch's 65535

    int maxParticles = 0;
    float duration = DURATION_INFINITY;
    float emissionRate = 0.f; // particles per second

    float life = 0.f, lifeVar = 0.f;
    float angle = 0.f, angleVar = 0.f;
    float startSize = 0.f, startSizeVar = 0.f;
    float endSize = SAME_AS_START, endSizeVar = 0.f;
    Color4F startColor{1.f, 1.f, 1.f, 1.f}, startColorVar{0.f, 0.f, 0.f, 0.f};
    Color4F endColor{1.f, 1.f, 1.f, 1.f}, endColorVar{0.f, 0.f, 0.f, 0.f};
    float startSpin = 0.f, startSpinVar = 0.f;
    float endSpin = 0.f, endSpinVar = 0.f;

    // Where the file puts the emitter (the node's initial position) and the spread of
    // birth points around the source.
    Vec2 position;
    Vec2 positionVar;

    EmitterMode mode = EmitterMode::Gravity;
    struct Gravity {
        Vec2 gravity;
        float speed = 0.f, speedVar = 0.f;
        float radialAccel = 0.f, radialAccelVar = 0.f;
        float tangentialAccel = 0.f, tangentialAccelVar = 0.f;
        bool rotationIsDir = false;
    } gravity;
    struct Radius {
        float startRadius = 0.f, startRadiusVar = 0.f;
        float endRadius = SAME_AS_START, endRadiusVar = 0.f;
        float rotatePerSecond = 0.f, rotatePerSecondVar = 0.f;
    } radius;

    PositionType positionType = PositionType::Free;
    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;

    std::string textureFileName;
    // Base64 text of the picture (PNG or JPEG), optionally gzip- or zlib-compressed.
    std::string textureImageData;

    // Fills `out` from a parsed list. False with `error` set when the list cannot describe
    // an emitter (no positive maxParticles, an unknown emitter type).
    static bool fromPropertyList(const PropertyList& list, ParticleConfig& out, std::string& error);
};

} // namespace engine
