/*
 * Fills a ParticleConfig from a parsed property list, giving each missing key a default. Only a
 * maxParticles that is not positive or an unknown emitterType rejects the list; several other
 * out-of-range values are clamped or replaced. Values gather in a local config that is moved out
 * at the end, so a rejected list leaves the caller's config as it was.
 */
#include "engine/particle/ParticleConfig.h"

#include "engine/particle/PropertyList.h"

#include <algorithm>

namespace engine {

namespace {

// The prefix and a channel name form each key, such as startColorRed. Channels fall back one by
// one, so a list may give only some of them.
Color4F readColor(const PropertyList& list, const std::string& prefix, const Color4F& fallback)
{
    return Color4F(list.getFloat(prefix + "Red", fallback.r), list.getFloat(prefix + "Green", fallback.g),
                   list.getFloat(prefix + "Blue", fallback.b), list.getFloat(prefix + "Alpha", fallback.a));
}

bool isKnownBlendFactor(int factor)
{
    // GL_ZERO, GL_ONE, GL_SRC_COLOR .. GL_SRC_ALPHA_SATURATE.
    return factor == 0 || factor == 1 || (factor >= 0x0300 && factor <= 0x0308);
}

} // namespace

bool ParticleConfig::fromPropertyList(const PropertyList& list, ParticleConfig& out, std::string& error)
{
    ParticleConfig c;
    c.maxParticles = list.getInt("maxParticles", 0);
    if (c.maxParticles <= 0) {
        error = "maxParticles is missing or not positive";
        return false;
    }
    // Capping comes before the implicit rate is worked out: a list asking for 20000 particles with
    // a life of 2 gets 16000 / 2 = 8000 births per second.
    c.maxParticles = std::min(c.maxParticles, MAX_PARTICLES_LIMIT);

    int type = list.getInt("emitterType", 0);
    if (type != 0 && type != 1) {
        error = "emitterType " + std::to_string(type) + " is neither 0 (gravity) nor 1 (radius)";
        return false;
    }
    c.mode = static_cast<EmitterMode>(type);

    c.duration = list.getFloat("duration", DURATION_INFINITY);
    // The emitter compares the duration with this one marker, so every negative value is folded
    // into it; a stray -5 would otherwise count as already elapsed and stop the emitter on its
    // first update.
    if (c.duration < 0.f) {
        c.duration = DURATION_INFINITY;
    }
    c.life = std::max(0.f, list.getFloat("particleLifespan"));
    c.lifeVar = list.getFloat("particleLifespanVariance");
    // Editors usually leave the rate implicit: enough to keep the pool full over one life.
    float implicitRate = c.life > 0.f ? c.maxParticles / c.life : static_cast<float>(c.maxParticles);
    // An explicit rate wins over the implicit one, and a negative rate becomes 0, which emits
    // nothing. With a life of 0 the implicit rate is the particle count itself, which avoids a
    // division by zero.
    c.emissionRate = std::max(0.f, list.getFloat("emissionRate", implicitRate));

    c.angle = list.getFloat("angle");
    c.angleVar = list.getFloat("angleVariance");
    c.startSize = list.getFloat("startParticleSize");
    c.startSizeVar = list.getFloat("startParticleSizeVariance");
    // A missing key yields the marker, not 0, so particles keep their birth size instead of
    // shrinking away. minRadius below works the same way.
    c.endSize = list.getFloat("finishParticleSize", SAME_AS_START);
    c.endSizeVar = list.getFloat("finishParticleSizeVariance");
    c.startColor = readColor(list, "startColor", c.startColor);
    c.startColorVar = readColor(list, "startColorVariance", c.startColorVar);
    c.endColor = readColor(list, "finishColor", c.endColor);
    c.endColorVar = readColor(list, "finishColorVariance", c.endColorVar);
    c.startSpin = list.getFloat("rotationStart");
    c.startSpinVar = list.getFloat("rotationStartVariance");
    c.endSpin = list.getFloat("rotationEnd");
    c.endSpinVar = list.getFloat("rotationEndVariance");

    c.position = Vec2(list.getFloat("sourcePositionx"), list.getFloat("sourcePositiony"));
    c.positionVar = Vec2(list.getFloat("sourcePositionVariancex"), list.getFloat("sourcePositionVariancey"));

    // The gravity and radius groups are both read whatever the mode; the emitter uses only the
    // group its mode selects.
    c.gravity.gravity = Vec2(list.getFloat("gravityx"), list.getFloat("gravityy"));
    c.gravity.speed = list.getFloat("speed");
    c.gravity.speedVar = list.getFloat("speedVariance");
    c.gravity.radialAccel = list.getFloat("radialAcceleration");
    c.gravity.radialAccelVar = list.getFloat("radialAccelVariance");
    c.gravity.tangentialAccel = list.getFloat("tangentialAcceleration");
    c.gravity.tangentialAccelVar = list.getFloat("tangentialAccelVariance");
    c.gravity.rotationIsDir = list.getBool("rotationIsDir");

    // maxRadius is the radius at birth and minRadius the one at death; nothing here requires the
    // first to be larger.
    c.radius.startRadius = list.getFloat("maxRadius");
    c.radius.startRadiusVar = list.getFloat("maxRadiusVariance");
    c.radius.endRadius = list.getFloat("minRadius", SAME_AS_START);
    c.radius.endRadiusVar = list.getFloat("minRadiusVariance");
    c.radius.rotatePerSecond = list.getFloat("rotatePerSecond");
    c.radius.rotatePerSecondVar = list.getFloat("rotatePerSecondVariance");

    int positionType = list.getInt("positionType", 0);
    c.positionType = positionType >= 0 && positionType <= 2 ? static_cast<PositionType>(positionType)
                                                            : PositionType::Free;

    int src = list.getInt("blendFuncSource", static_cast<int>(c.blend.src));
    int dst = list.getInt("blendFuncDestination", static_cast<int>(c.blend.dst));
    // The factors are accepted only as a pair. One unknown factor keeps both defaults, so a value
    // from the list is not mixed with a default that replaced a bad one.
    if (isKnownBlendFactor(src) && isKnownBlendFactor(dst)) {
        c.blend = BlendFunc{static_cast<unsigned int>(src), static_cast<unsigned int>(dst)};
    }

    c.textureFileName = list.getString("textureFileName");
    c.textureImageData = list.getString("textureImageData");
    out = std::move(c);
    return true;
}

} // namespace engine
