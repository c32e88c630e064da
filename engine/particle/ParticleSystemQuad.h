#pragma once
// The particle system drawn as one textured quad per particle, all in one quad command
// (so a system costs one batch).

#include "engine/particle/ParticleSystem.h"
#include "engine/render/QuadCommand.h"

#include <vector>

namespace engine {

class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithConfig(const ParticleConfig& config, Texture2D* texture);

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    // The quads of the last draw (tests read where particles were drawn).
    const std::vector<V3F_C4B_T2F_Quad>& getQuads() const { return _quads; }

protected:
    ParticleSystemQuad() = default;

private:
    void buildQuads();

    std::vector<V3F_C4B_T2F_Quad> _quads;
    QuadCommand _command;
};

} // namespace engine
