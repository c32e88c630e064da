/*
 * Rebuilds one quad per living particle at each draw and submits them all as a single command.
 * Positions are computed in the node's space, and the node's transform travels with the command.
 * Creation only allocates the object; the inherited init methods do the loading.
 */
#include "engine/particle/ParticleSystemQuad.h"

#include "engine/base/Create.h"
#include "engine/base/MathConstants.h"
#include "engine/render/Renderer.h"

#include <cmath>

namespace engine {

namespace {
// Clamps before scaling, so out-of-range colours do not wrap around: 0.5 gives 128, 1.7 gives 255,
// and NaN gives 0 because fmax returns its other operand.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::fmin(1.f, std::fmax(0.f, v)) * 255.f)); }
} // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile)
{
    auto* system = new ParticleSystemQuad();
    return autoreleaseOrDelete(system, system->initWithFile(plistFile));
}

ParticleSystemQuad* ParticleSystemQuad::createWithConfig(const ParticleConfig& config, Texture2D* texture)
{
    auto* system = new ParticleSystemQuad();
    return autoreleaseOrDelete(system, system->initWithConfig(config, texture));
}

// Needs an emitter, which draw checks first. The quads keep the particles' order.
void ParticleSystemQuad::buildQuads()
{
    const std::vector<Particle>& particles = _emitter->getParticles();
    _quads.resize(particles.size());
    const Mat4 toEmitter = referenceToEmitter();
    for (size_t i = 0; i < particles.size(); ++i) {
        const Particle& p = particles[i];
        const Vec2 centre = toEmitter.transformPoint(p.startPos) + p.pos;
        const float half = p.size * 0.5f;
        // For a premultiplied texture the colour is scaled by its alpha too: red 1 at alpha 0.5 is
        // written as 128, not 255.
        const float a = _opacityModifyRGB ? p.color.a : 1.f;
        const Color4B color(toByte(p.color.r * a), toByte(p.color.g * a), toByte(p.color.b * a),
                            toByte(p.color.a));
        V3F_C4B_T2F_Quad& q = _quads[i];
        // Corners (-h,-h) .. (h,h) turned clockwise by the particle's rotation.
        const float r = -p.rotation * kDegToRad;
        // Half the size is already folded into c and s, so corner takes only signs. With size 10
        // and rotation 90, c is 0 and s is -5, so corner(1, 1) lands at centre + (5, -5): the top
        // right corner has turned clockwise to the bottom right.
        const float c = std::cos(r) * half, s = std::sin(r) * half;
        auto corner = [&](float x, float y) {
            return Vec3(centre.x + x * c - y * s, centre.y + x * s + y * c, 0.f);
        };
        q.bl.vertices = corner(-1.f, -1.f);
        q.br.vertices = corner(1.f, -1.f);
        q.tl.vertices = corner(-1.f, 1.f);
        q.tr.vertices = corner(1.f, 1.f);
        q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = color;
        // Texture rows run top-down.
        q.tl.texCoords = {0.f, 0.f};
        q.tr.texCoords = {1.f, 0.f};
        q.bl.texCoords = {0.f, 1.f};
        q.br.texCoords = {1.f, 1.f};
    }
}

void ParticleSystemQuad::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    // When nothing can be drawn no command is added, and `_quads` keeps what the last real draw
    // built.
    if (!renderer || !_emitter || !_texture || _emitter->getParticleCount() == 0) {
        return;
    }
    buildQuads();
    _command.init(_globalZOrder, _texture, _glProgramState, _blend, _quads.data(), _quads.size(),
                  transform);
    renderer->addCommand(&_command);
}

} // namespace engine
