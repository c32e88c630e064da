#pragma once
// A particle emitter in the scene graph, made from a particle property list (.plist): it
// steps its simulation every frame while on stage, keeps its particles in the space its
// position type says, and can remove itself from its parent once a finite run has ended.
// A bad file makes `create` return null; a missing picture leaves a system that emits nothing.

#include "engine/particle/ParticleEmitter.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>

namespace engine {

class Texture2D;

class ParticleSystem : public Node {
public:
    // Null (and one log line naming the file) when the file is missing or malformed.
    static ParticleSystem* create(const std::string& plistFile);
    // From settings already in memory; `texture` may be null (the system then emits nothing).
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture2D* texture);

    virtual bool initWithFile(const std::string& plistFile);
    virtual bool initWithConfig(const ParticleConfig& config, Texture2D* texture);

    // Starts over from nothing (also after the system had stopped or finished).
    void resetSystem();
    // No more births; living particles finish their lives.
    void stopSystem();
    bool isActive() const { return _emitter && _emitter->isActive(); }
    size_t getParticleCount() const { return _emitter ? _emitter->getParticleCount() : 0; }
    int getTotalParticles() const { return _emitter ? _emitter->getConfig().maxParticles : 0; }
    // Seconds; ParticleConfig::DURATION_INFINITY (-1) for an endless system.
    float getDuration() const;
    void setDuration(float seconds);
    float getEmissionRate() const;
    void setEmissionRate(float perSecond);

    // Removes the system from its parent (with cleanup) once it has stopped and its last
    // particle has died.
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    // The point new particles start from, in this node's space (the node's position moves
    // the whole emitter).
    void setSourcePosition(const Vec2& position);
    const Vec2& getSourcePosition() const;
    void setPosVar(const Vec2& variance);

    void setPositionType(PositionType type);
    PositionType getPositionType() const;

    // Retains the texture. A premultiplied texture turns SRC_ALPHA blending into ONE.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    // The file this system came from ("" when made from a config).
    const std::string& getPlistFile() const { return _plistFile; }
    const ParticleEmitter* getEmitter() const { return _emitter.get(); }

    // Where a particle is, in this node's space (as it is drawn now).
    Vec2 getParticlePosition(const Particle& particle) const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    ParticleSystem() = default;
    ~ParticleSystem() override;

    Mat4 emitterToReference() const;
    Mat4 referenceToEmitter() const;

    std::unique_ptr<ParticleEmitter> _emitter;
    Texture2D* _texture = nullptr;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    bool _opacityModifyRGB = false;
    bool _autoRemoveOnFinish = false;
    std::string _plistFile;

private:
    // Null with the reason in `why` when neither the named file nor the embedded data gives
    // a picture.
    Texture2D* loadTexture(const ParticleConfig& config, const std::string& plistPath, std::string& why);
    void updateBlendFunc();
};

} // namespace engine
