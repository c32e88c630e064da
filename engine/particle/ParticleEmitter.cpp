/*
 * Simulates a pool of at most maxParticles particles. Each update ages the living ones, drops the
 * dead and advances the rest, then emits new ones from a time counter, and last checks the
 * duration. emit draws random start and end values and stores their differences as rates per
 * second of life, which advance applies step by step. stop ends births but lets living particles
 * play out, while reset empties the pool and starts again.
 */
#include "engine/particle/ParticleEmitter.h"

#include "engine/base/MathConstants.h"
#include "engine/base/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The variance is a half-width: base 10 with variance 2 gives values from 8 to 12.
float vary(float base, float variance) { return base + variance * Random::nextMinus1To1(); }
float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

Color4F varyColor(const Color4F& base, const Color4F& variance)
{
    return Color4F(clamp01(vary(base.r, variance.r)), clamp01(vary(base.g, variance.g)),
                   clamp01(vary(base.b, variance.b)), clamp01(vary(base.a, variance.a)));
}

} // namespace

ParticleEmitter::ParticleEmitter(const ParticleConfig& config) : _config(config)
{
    _particles.reserve(static_cast<size_t>(std::max(0, _config.maxParticles)));
}

void ParticleEmitter::reset()
{
    _particles.clear();
    _active = true;
    _elapsed = 0.f;
    _emitCounter = 0.f;
}

void ParticleEmitter::stop()
{
    _active = false;
    _emitCounter = 0.f;
}

void ParticleEmitter::update(float dt, const Mat4& emitterToReference)
{
    // Written as a negation so that a NaN step is turned away too; dt <= 0 would let it through.
    if (!(dt > 0.f)) {
        return;
    }
    // The index moves on only past a survivor. After a removal the same slot holds the former last
    // particle, which still has to be aged in this frame.
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0.f) {
            advance(p, dt);
            ++i;
        } else {
            // Particles keep no order among themselves, so the last one fills the gap.
            p = _particles.back();
            _particles.pop_back();
        }
    }

    if (_active && _config.emissionRate > 0.f) {
        const float interval = 1.f / _config.emissionRate;
        const size_t max = static_cast<size_t>(_config.maxParticles);
        if (_particles.size() < max) {
            _emitCounter += dt;
        }
        // At most one try per place in the pool: a birth without life adds nothing, and with a
        // huge rate the counter would never run down (the interval is below its precision).
        size_t tries = max;
        // At 50 births per second the interval is 0.02; a step of 0.05 from an empty counter gives
        // two births and carries about 0.01 into the next frame.
        while (tries > 0 && _particles.size() < max && _emitCounter >= interval) {
            emit(emitterToReference);
            _emitCounter -= interval;
            --tries;
        }
        // A full pool, or one that could not be filled this frame, does not bank births.
        if (_particles.size() >= max || tries == 0) {
            // Keeps at most one birth due, so a place that frees up is refilled promptly but
            // without a burst.
            _emitCounter = std::min(_emitCounter, interval);
        }
    }
    // Runs after the births, so the frame in which the duration runs out still emits.
    if (_active) {
        _elapsed += dt;
        if (_config.duration != ParticleConfig::DURATION_INFINITY && _elapsed >= _config.duration) {
            stop();
        }
    }
}

void ParticleEmitter::emit(const Mat4& emitterToReference)
{
    const ParticleConfig& c = _config;
    Particle p;
    p.timeToLive = std::max(0.f, vary(c.life, c.lifeVar));
    // Leaving here keeps the divisions by life below from dividing by zero.
    if (p.timeToLive <= 0.f) {
        return;
    }
    const float life = p.timeToLive;
    // The source point is converted once, at birth, and pos holds only the offset from it. advance
    // relies on this split when it takes the direction of pos as the radial one.
    p.startPos = emitterToReference.transformPoint(_sourcePosition);
    p.pos = Vec2(c.positionVar.x * Random::nextMinus1To1(), c.positionVar.y * Random::nextMinus1To1());

    Color4F start = varyColor(c.startColor, c.startColorVar);
    Color4F end = varyColor(c.endColor, c.endColorVar);
    p.color = start;
    p.deltaColor = Color4F((end.r - start.r) / life, (end.g - start.g) / life,
                           (end.b - start.b) / life, (end.a - start.a) / life);

    p.size = std::max(0.f, vary(c.startSize, c.startSizeVar));
    if (c.endSize != ParticleConfig::SAME_AS_START) {
        float endSize = std::max(0.f, vary(c.endSize, c.endSizeVar));
        // Growing from 10 to 30 over a life of 2 gives a rate of 10 per second.
        p.deltaSize = (endSize - p.size) / life;
    }
    p.rotation = vary(c.startSpin, c.startSpinVar);
    p.deltaRotation = (vary(c.endSpin, c.endSpinVar) - p.rotation) / life;

    const float angle = vary(c.angle, c.angleVar) * kDegToRad;
    if (c.mode == EmitterMode::Gravity) {
        float speed = vary(c.gravity.speed, c.gravity.speedVar);
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = vary(c.gravity.radialAccel, c.gravity.radialAccelVar);
        p.tangentialAccel = vary(c.gravity.tangentialAccel, c.gravity.tangentialAccelVar);
        // Taken from the velocity, so a negative speed is accounted for. A particle heading
        // straight up has an angle of 90 and gets a rotation of -90.
        if (c.gravity.rotationIsDir) {
            // Node rotation is clockwise, the direction's angle counter-clockwise.
            p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegToRad;
        }
    } else {
        p.radius = vary(c.radius.startRadius, c.radius.startRadiusVar);
        p.angle = angle;
        // Despite its name the field holds radians per second, to match p.angle: 90 is stored as
        // about 1.57.
        p.degreesPerSecond = vary(c.radius.rotatePerSecond, c.radius.rotatePerSecondVar) * kDegToRad;
        if (c.radius.endRadius != ParticleConfig::SAME_AS_START) {
            p.deltaRadius = (vary(c.radius.endRadius, c.radius.endRadiusVar) - p.radius) / life;
        }
        // Puts the particle on its circle from the start; advance subtracts this same point when
        // it takes its first step.
        p.pos += Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    _particles.push_back(p);
}

void ParticleEmitter::advance(Particle& p, float dt) const
{
    if (_config.mode == EmitterMode::Gravity) {
        // Radial acceleration points away from the birth point of the source.
        Vec2 radial;
        float length = p.pos.length();
        // A particle exactly on its birth point has no outward direction. Both radial and
        // tangential pull are then zero, and gravity alone changes its velocity.
        if (length > 0.f) {
            radial = p.pos / length;
        }
        // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + _config.gravity.gravity;
        // Velocity changes before position, so this step already moves at the new speed.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        // The radius mode keeps the variance offset as the circle's centre.
        Vec2 old(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius);
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Adding only the difference between the new and old circle points preserves the centre
        // inside pos without a field of its own. The old point must therefore be computed before
        // angle and radius change.
        p.pos += Vec2(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius) - old;
    }
    // Clamping at each step absorbs rounding that would carry a channel past 0 or 1 near the end
    // of life.
    p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
    p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
    p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
    p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

} // namespace engine
