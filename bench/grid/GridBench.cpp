// An item grid of 200 icon cells (4 columns, 50 rows of 120 x 120), scrolled to a new offset
// every frame, headless. Counters: time per frame, draw calls and vertices of a frame. With
// one texture for every icon the cells batch into one draw call between the grid's scissor
// push and pop; with a texture each they take one call apiece.

#include "common/FrameBench.h"
#include "component/gridview/Adapter.h"
#include "component/gridview/GridView.h"
#include "support/TestApp.h"

#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

constexpr int kCells = 200;
constexpr int kIcon = 120;

Texture2D* iconTexture(int seed)
{
    std::vector<unsigned char> px(size_t(kIcon) * kIcon * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = uint8_t(40 + seed * 7);
        px[i + 1] = uint8_t(i / 4 % 200);
        px[i + 2] = uint8_t(200 - seed % 150);
        px[i + 3] = 255;
    }
    return Texture2D::createWithData(px.data(), px.size(), kIcon, kIcon, false);
}

void BM_GridScrolledEveryFrame(benchmark::State& state)
{
    const bool shared = state.range(0) == 1;
    TestApp app;
    app.setUp();
    if (!TestApp::hasGL()) {
        state.SkipWithError("no GL context");
        return;
    }
    Scene* scene = Scene::create();
    GridView* grid = GridView::create(Size(560, 800));
    grid->setPosition(Vec2(320, 480));
    scene->addChild(grid);
    grid->setDirection(GridView::VERTICAL, 4);
    grid->setHSpace(10);
    grid->setVSpace(10);
    Adapter* adapter = Adapter::create(grid);
    Texture2D* one = iconTexture(0);
    Vector<Node*> cells;
    for (int i = 0; i < kCells; ++i) cells.pushBack(Sprite::createWithTexture(shared ? one : iconTexture(i)));
    adapter->setDatas(cells);
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    app.stepFrames(1);
    const float far = grid->getMaxOffset();
    int frame = 0;
    bench::WallClock clock;
    for (auto _ : state) {
        ++frame;
        grid->setContentOffset(far * 0.5f * (1.f - std::cos(float(frame) * 0.02f)));
        director->step(TestApp::kFrame);
        glFinish();
    }
    bench::reportTimePerFrame(state, clock, 1);
    bench::reportBatches(state);
    state.SetLabel(shared ? "one texture for all icons" : "a texture per icon");
    app.tearDown();
}
BENCHMARK(BM_GridScrolledEveryFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
