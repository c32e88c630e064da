// Moving sprites from one texture, headless: the engine (visit, batch, draw) beside SDL2's own
// 2D renderer doing the same copies. Counters: draw calls and vertices per frame (engine).

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/TestApp.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kTexSize = 16;

std::vector<unsigned char> spritePixels()
{
    std::vector<unsigned char> px(kTexSize * kTexSize * 4);
    for (int i = 0; i < kTexSize * kTexSize; ++i) {
        px[i * 4] = 255;
        px[i * 4 + 1] = uint8_t(i * 3);
        px[i * 4 + 2] = 64;
        px[i * 4 + 3] = (i % kTexSize) < 2 ? 0 : 255;
    }
    return px;
}

Vec2 positionOf(int i, int frame)
{
    const float t = float(frame) * 0.05f + float(i) * 0.37f;
    return Vec2(320.f + 300.f * std::sin(t), 480.f + 450.f * std::cos(t * 0.7f));
}

void BM_EngineSprites(benchmark::State& state)
{
    const int count = int(state.range(0));
    TestApp app;
    app.setUp();
    if (!TestApp::hasGL()) {
        state.SkipWithError("no GL context");
        return;
    }
    std::vector<unsigned char> px = spritePixels();
    Texture2D* texture = Texture2D::createWithData(px.data(), px.size(), kTexSize, kTexSize, false);
    Scene* scene = Scene::create();
    std::vector<Sprite*> sprites;
    for (int i = 0; i < count; ++i) {
        Sprite* s = Sprite::createWithTexture(texture);
        scene->addChild(s);
        sprites.push_back(s);
    }
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    app.stepFrames(1);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < count; ++i) sprites[size_t(i)]->setPosition(positionOf(i, frame));
        director->step(TestApp::kFrame);
        glFinish();
    }
    Renderer* renderer = director->getRenderer();
    state.counters["draw_calls"] = double(renderer->getDrawnBatches());
    state.counters["vertices"] = double(renderer->getDrawnVertices());
    state.SetLabel("engine, headless EGL (llvmpipe)");
    app.tearDown();
}

// The same sprites through SDL2's renderer: an offscreen window with its accelerated renderer
// when the offscreen video driver works, else the software renderer onto a surface.
void BM_SdlRendererSprites(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::string used;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        window = SDL_CreateWindow("bench", 0, 0, 640, 960, SDL_WINDOW_HIDDEN);
        if (window) {
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
            SDL_RendererInfo info;
            if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
                used = std::string("SDL2 offscreen window, renderer ") + info.name;
            }
        }
    }
    if (!renderer) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        used = "SDL2 software renderer on a surface";
    }
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    std::vector<unsigned char> px = spritePixels();
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STATIC, kTexSize, kTexSize);
    SDL_UpdateTexture(texture, nullptr, px.data(), kTexSize * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < count; ++i) {
            Vec2 p = positionOf(i, frame);
            SDL_Rect dst{int(p.x) - kTexSize / 2, 960 - int(p.y) - kTexSize / 2, kTexSize, kTexSize};
            SDL_RenderCopy(renderer, texture, nullptr, &dst);
        }
        SDL_RenderPresent(renderer);
        // Wait for the drawing as the engine run does with glFinish: read one pixel back.
        uint32_t pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }
    state.SetLabel(used);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Give the engine's context back to later benchmarks.
    if (TestApp::hasGL()) TestApp::view()->makeCurrent();
}

} // namespace

BENCHMARK(BM_EngineSprites)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlRendererSprites)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
