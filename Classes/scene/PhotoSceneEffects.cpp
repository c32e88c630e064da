// The date photo's toggles: six particle effects over the figures (toggle 1 with a companion
// emitter to its right) with a voice at most every 2 s of toggling, and the background pick.

#include "scene/PhotoScene.h"

#include "util/QKAudioUtil.h"

#include "engine/base/Log.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <cstdio>

using namespace engine;

namespace {
const char* kTag = "PhotoScene";
constexpr int kParticleZ = 32767;
} // namespace

// The name keys the toggle: a second call with the same name takes the running effect away, a
// third starts it again. An effect counts as running while _particles holds an entry for it.
void PhotoScene::playParticleSystem(const std::string& name, const int& n)
{
    // n counts from 1, so toggle 1 reads _particlePaths[0]; this test keeps n - 1 inside the list.
    if (n < 1 || n > static_cast<int>(_particlePaths.size())) return;
    auto running = _particles.find(name);
    if (running != _particles.end()) {
        running->second->removeFromParentAndCleanup(true);
        // The entry goes together with the node, or the map would keep a pointer to a removed
        // emitter.
        _particles.erase(running);
        if (n == 1 && _companion) {
            _companion->removeFromParentAndCleanup(true);
            _companion = nullptr;
        }
        return;
    }
    if (n == 1 && !_companion) {
        if ((_companion = ParticleSystemQuad::create(_particlePaths[0]))) {
            addToContentLayer(_companion, kParticleZ);
            _companion->setSourcePosition(_companion->getSourcePosition() + Vec2(kCompanionOffsetX, 0.f));
        }
    }
    ParticleSystem* particle = ParticleSystemQuad::create(_particlePaths[n - 1]);
    if (!particle) {
        LOGW(kTag, "PhotoScene: particle %s could not be made; toggle %s shows nothing", _particlePaths[n - 1].c_str(),
             name.c_str());
        return;
    }
    addToContentLayer(particle, kParticleZ);
    _particles[name] = particle;
}

void PhotoScene::delayPlayEffect(float)
{
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    // Earlier effects are cut first so that two voices do not overlap.
    audio->stopAllEffect();
    audio->playEffect("sounds/photo/effect1.mp3");
    _voiceReady = true;
}

void PhotoScene::playBgChange(const int& n)
{
    char path[64];
    // The longest int takes 11 characters, so the path needs at most 19 + 11 + 4 and the
    // terminator: 35 of the 64 bytes.
    std::snprintf(path, sizeof path, "content/bg/show_bg_%d.jpg", n);
    setBackground(path);
}
