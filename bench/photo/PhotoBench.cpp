// The date photo past its opening, in the headless app with the stand-in host: one frame
// with all six particle effects running (stepped and drawn), one capture of the background
// and the figures into the photo box, and one save of that picture to the album (read back,
// encoded as a JPEG and written under the host's storage root).
#include "common/FrameBench.h"
#include "support/TestApp.h"

#include "scene/PhotoScene.h"

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

struct Stage {
    TestApp app;
    PhotoScene* photo = nullptr;

    Stage()
    {
        app.setUp();
        app.startHost();
        for (const char* path : {"content/", "studio/", "animation/", "sounds/"}) {
            FileUtils::getInstance()->addSearchPath(path);
        }
        Scene* scene = PhotoScene::scene();
        photo = dynamic_cast<PhotoScene*>(scene->getChildByName("PhotoScene"));
        Director::getInstance()->runWithScene(scene);
        app.step(14.f); // past the opening
    }
    ~Stage() { app.tearDown(); }
};

void BM_PhotoFrameWithSixParticles(benchmark::State& state)
{
    Stage stage;
    for (int n = 1; n <= PhotoScene::kParticleCount; ++n) {
        stage.photo->playParticleSystem("btn_partical_" + std::to_string(n), n);
    }
    stage.app.step(2.f); // the emitters fill up
    bench::WallClock clock;
    for (auto _ : state) stage.app.stepFrames(1);
    bench::reportTimePerFrame(state, clock, 1);
    bench::reportBatches(state);
}
BENCHMARK(BM_PhotoFrameWithSixParticles)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_PhotoCapture(benchmark::State& state)
{
    Stage stage;
    for (auto _ : state) {
        stage.photo->takePhoto();
        state.PauseTiming();
        stage.app.step(0.3f); // the panel opens and the next capture may start
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PhotoCapture)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PhotoAlbumSave(benchmark::State& state)
{
    Stage stage;
    stage.photo->takePhoto();
    stage.app.step(0.3f);
    for (auto _ : state) {
        stage.photo->saveToPhotoAlbum(stage.photo->getPhoto());
    }
}
BENCHMARK(BM_PhotoAlbumSave)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
