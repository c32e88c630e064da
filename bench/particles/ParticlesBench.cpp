// 20 particle systems of 200 particles each, stepped and drawn for 600 frames: the time one
// frame's simulation takes, and the time one frame's drawing takes (quads built, batched and
// drawn into the headless view, waiting for the GPU).
#include "common/FrameBench.h"
#include "support/TestApp.h"

#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

// Each benchmark builds its own Stage, which starts the app, puts the systems on a running scene
// and steps one frame before anything is timed, then tears the app down when it goes out of scope.
// The update benchmark calls update on the systems directly, so the director, the scene visit and
// drawing stay out of its loop. The draw benchmark first advances the systems by hand and then
// times only the drawing helper. Both pass kFrames to the per-frame report, so it has to equal the
// frames run inside one iteration.
constexpr int kSystems = 20;
constexpr int kParticles = 200;
constexpr int kFrames = 600;

ParticleConfig sparkle()
{
    ParticleConfig c;
    c.maxParticles = kParticles;
    c.life = 1.f;
    c.lifeVar = 0.2f;
    // 200 / 0.8 gives 250 particles a second; with a mean life of 1 s that asks for about 250
    // alive, more than the 200 allowed.
    c.emissionRate = kParticles / 0.8f; // the pool fills and stays full
    c.angleVar = 180.f;
    c.startSize = 24.f;
    c.startSizeVar = 8.f;
    c.endSize = 4.f;
    c.startSpinVar = 90.f;
    c.endSpin = 360.f;
    c.gravity.speed = 120.f;
    c.gravity.speedVar = 40.f;
    c.gravity.gravity = Vec2(0.f, -200.f);
    c.gravity.radialAccel = 20.f;
    c.gravity.tangentialAccel = 30.f;
    c.endColor = Color4F(1.f, 0.5f, 0.8f, 0.f);
    c.blend = BlendFunc::ADDITIVE;
    return c;
}

struct Stage {
    TestApp app;
    Scene* scene = nullptr;
    std::vector<ParticleSystem*> systems;

    Stage()
    {
        app.setUp();
        // Seeded before any system exists, so whatever draws from Random starts from the same
        // sequence in each run.
        Random::seed(1);
        std::vector<unsigned char> white(16 * 16 * 4, 255);
        Texture2D* texture = Texture2D::createWithData(white.data(), white.size(), 16, 16, false);
        scene = Scene::create();
        for (int i = 0; i < kSystems; ++i) {
            ParticleSystem* system = ParticleSystem::createWithConfig(sparkle(), texture);
            // The systems run diagonally from (40, 200) to (572, 675).
            system->setPosition(40.f + 28.f * i, 200.f + 25.f * i);
            scene->addChild(system);
            systems.push_back(system);
        }
        Director::getInstance()->runWithScene(scene);
        app.stepFrames(1);
    }
    ~Stage() { app.tearDown(); }
};

void BM_ParticlesUpdate(benchmark::State& state)
{
    Stage stage;
    bench::WallClock clock;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            for (ParticleSystem* system : stage.systems) {
                system->update(TestApp::kFrame);
            }
        }
    }
    // Read after the loop, so it costs no measured time; 20 full pools would give 4000, and a much
    // lower figure means less work was timed.
    size_t alive = 0;
    for (ParticleSystem* system : stage.systems) {
        alive += system->getParticleCount();
    }
    state.counters["particles"] = static_cast<double>(alive);
    bench::reportTimePerFrame(state, clock, kFrames);
}

void BM_ParticlesDraw(benchmark::State& state)
{
    Stage stage;
    for (ParticleSystem* system : stage.systems) {
        // Stage leaves the systems only one frame old; these steps populate them before the clock
        // starts.
        for (int i = 0; i < 60; ++i) {
            system->update(TestApp::kFrame);
        }
    }
    bench::WallClock clock;
    for (auto _ : state) {
        bench::drawFrames(kFrames);
    }
    bench::reportBatches(state);
    bench::reportTimePerFrame(state, clock, kFrames);
}

} // namespace

BENCHMARK(BM_ParticlesUpdate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ParticlesDraw)->Unit(benchmark::kMillisecond)->Iterations(3);
