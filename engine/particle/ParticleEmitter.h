#pragma once
// The particle simulation without any drawing: births at the emission rate, motion in
// gravity or radius mode, colour, size and spin over each life, and the emitter's own
// duration. The node (ParticleSystem) feeds it time and the transforms of its position type.

#include "engine/base/Types.h"
#include "engine/particle/ParticleConfig.h"

#include <vector>

namespace engine {

struct Particle {
    // Birth point of the source, in the position type's space; the particle is drawn at
    // (that point mapped back into the emitter's space) + pos.
    Vec2 startPos;
    Vec2 pos;
    Color4F color, deltaColor;
    float size = 0.f, deltaSize = 0.f;
    float rotation = 0.f, deltaRotation = 0.f;
    float timeToLive = 0.f;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0.f, tangentialAccel = 0.f;
    // Radius mode.
    float angle = 0.f, degreesPerSecond = 0.f, radius = 0.f, deltaRadius = 0.f;
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(const ParticleConfig& config);

    const ParticleConfig& getConfig() const { return _config; }
    ParticleConfig& getConfig() { return _config; }

    // Advances dt seconds: ages and moves the living, then emits. `emitterToReference` maps
    // the emitter's space into its position type's space at this moment.
    void update(float dt, const Mat4& emitterToReference);

    // Starts over: no particles, elapsed time 0, emitting.
    void reset();
    // No more births; the living particles run out their lives.
    void stop();
    bool isActive() const { return _active; }
    // Not emitting and no particle left.
    bool isFinished() const { return !_active && _particles.empty(); }
    float getElapsed() const { return _elapsed; }

    // The point particles are born around, in the emitter's space.
    void setSourcePosition(const Vec2& p) { _sourcePosition = p; }
    const Vec2& getSourcePosition() const { return _sourcePosition; }

    size_t getParticleCount() const { return _particles.size(); }
    const std::vector<Particle>& getParticles() const { return _particles; }

private:
    void emit(const Mat4& emitterToReference);
    void advance(Particle& p, float dt) const;

    ParticleConfig _config;
    std::vector<Particle> _particles;
    Vec2 _sourcePosition;
    bool _active = true;
    float _elapsed = 0.f;
    float _emitCounter = 0.f;
};

} // namespace engine
