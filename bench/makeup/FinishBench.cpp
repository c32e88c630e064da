// The make-up table's finish: the painted face rendered into its 512 x 512 sprite (two passes
// through render textures), as the finishing tool does it, with the sprite handed to GameData.
// Counters: the capture's wall milliseconds (glFinish included), and over five finishes the GL
// textures alive, the engine objects alive and the peak resident memory before and after.

#include "manage/GameData.h"
#include "scene/MakeUpScene.h"
#include "support/TestApp.h"
#include "util/ScribbleSpineNode.h"

#include "component/runtimetool/ToolManager.h"

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GL.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>

using namespace engine;

namespace {

// GL texture names in use (names are small integers handed out in order).
int liveGLTextures()
{
    int live = 0;
    for (GLuint name = 1; name < 8192; ++name) live += glIsTexture(name) ? 1 : 0;
    return live;
}

long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct TableRun {
    TestApp app;
    MakeUpScene* table = nullptr;

    TableRun()
    {
        app.setUp();
        if (!TestApp::hasGL()) return;
        app.startHost();
        for (const char* path : {"content/", "studio/", "animation/", "sounds/"}) {
            FileUtils::getInstance()->addSearchPath(path);
        }
        Scene* scene = MakeUpScene::scene();
        Director::getInstance()->runWithScene(scene);
        app.step(2.f);
        table = dynamic_cast<MakeUpScene*>(scene->getChildByName("MakeUpScene"));
        // Some paint on the lips, as a player leaves it.
        if (ScribbleSpineNode* lips = ScribbleSpineNode::getScribbleNodeIncache("lipstick")) {
            lips->enable();
            lips->paint(lips->getPosition() + Vec2(-30.f, 0.f), lips->getPosition() + Vec2(30.f, 0.f));
        }
    }
    ~TableRun()
    {
        ToolManager::releaseManager();
        ScribbleSpineNode::clearScribbleNodeInCache();
        app.tearDown();
    }
    void finish()
    {
        GameData::getInstance()->setMakeUpSprite(table->saveMakeFace());
        glFinish();
    }
};

void BM_FinishCapture(benchmark::State& state)
{
    TableRun run;
    if (!run.table) {
        state.SkipWithError("no GL context or no make-up table");
        return;
    }
    for (auto _ : state) {
        run.finish();
        state.PauseTiming();
        run.app.stepFrames(1); // the frame's end lets the first pass's picture go
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FinishCapture)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_FiveFinishesKeepTheirMemory(benchmark::State& state)
{
    TableRun run;
    if (!run.table) {
        state.SkipWithError("no GL context or no make-up table");
        return;
    }
    run.finish();
    run.app.stepFrames(1);
    const int texturesBefore = liveGLTextures();
    const long objectsBefore = Ref::liveObjectCount();
    const long rssBefore = peakRssKb();
    double worstMs = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            const auto start = std::chrono::steady_clock::now();
            run.finish();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worstMs = std::max(worstMs, ms);
            run.app.stepFrames(1);
        }
    }
    state.counters["gl_textures_before"] = texturesBefore;
    state.counters["gl_textures_after"] = liveGLTextures();
    state.counters["objects_before"] = static_cast<double>(objectsBefore);
    state.counters["objects_after"] = static_cast<double>(Ref::liveObjectCount());
    state.counters["peak_rss_kb_before"] = static_cast<double>(rssBefore);
    state.counters["peak_rss_kb_after"] = static_cast<double>(peakRssKb());
    state.counters["worst_finish_ms"] = worstMs;
}
BENCHMARK(BM_FiveFinishesKeepTheirMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
