// Tearing down a big scene: N nodes, each running an action and a timer, every tenth with a
// per-frame update, replaced by an empty scene. The timed part is the frame that replaces it
// (exit, cleanup of every node's actions and schedules, destruction), with the director paused
// so that frame steps no action or timer of the scene going away. Argument: node count.
// Counter "cpu_per_teardown": the main thread's CPU seconds of that frame, a figure a busy
// machine disturbs less than the wall-clock time.

#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/TestApp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

using namespace engine;

namespace {

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

Scene* busyScene(int count)
{
    Scene* scene = Scene::create();
    Node* layer = Node::create();
    scene->addChild(layer);
    for (int i = 0; i < count; ++i) {
        Node* node = Node::create();
        node->setPosition(float(i % 640), float(i % 960));
        node->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
        node->schedule([](float) {}, 0.5f, "tick");
        if (i % 10 == 0) node->scheduleUpdate();
        layer->addChild(node);
    }
    return scene;
}

void BM_TeardownScene(benchmark::State& state)
{
    const int count = int(state.range(0));
    TestApp app;
    app.setUp();
    Director* director = Director::getInstance();
    director->runWithScene(Scene::create());
    app.stepFrames(1);
    double cpu = 0;
    for (auto _ : state) {
        director->replaceScene(busyScene(count));
        app.stepFrames(2); // on stage, every action and timer stepped once
        director->pause();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuSeconds();
        director->replaceScene(Scene::create());
        app.stepFrames(1);
        cpu += threadCpuSeconds() - cpuStart;
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        director->resume();
    }
    state.counters["nodes"] = count;
    state.counters["cpu_per_teardown"] = cpu / double(state.iterations());
    app.tearDown();
}

} // namespace

BENCHMARK(BM_TeardownScene)
    ->ArgName("nodes")
    ->Arg(10000)
    ->Arg(50000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
