// Moving sprites from one texture, headless: the engine (visit, batch, draw) beside SDL2's own
// batched 2D renderer doing the same copies, with the same texture size, positions, blend and
// (linear) filtering. Arguments: sprite size in pixels, sprite count. Times are wall-clock
// (the software rasteriser draws on threads of its own); after the run each engine figure is
// printed as a ratio of its SDL2 twin. Counters: draw calls and vertices per frame (engine).
// The third argument moves every sprite by half a pixel: on whole pixels each texel lands on
// one pixel (the engine may then sample nearest, the same colours); half a pixel off, both
// renderers must filter every fetch.

#include "common/PeerRatios.h"
#include "engine/director/Director.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/TestApp.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

constexpr int kViewW = 640, kViewH = 960;

// Straight (not premultiplied) RGBA with a transparent two-pixel border column, so both
// renderers blend every sprite.
std::vector<unsigned char> spritePixels(int size)
{
    std::vector<unsigned char> px(size_t(size) * size * 4);
    for (int i = 0; i < size * size; ++i) {
        px[size_t(i) * 4] = 255;
        px[size_t(i) * 4 + 1] = uint8_t(i * 3);
        px[size_t(i) * 4 + 2] = 64;
        px[size_t(i) * 4 + 3] = (i % size) < 2 ? 0 : 255;
    }
    return px;
}

// Whole-pixel centres (y up) plus `offset` pixels, so both renderers place each sprite on the
// same pixels.
struct Spot {
    float x, y;
};
Spot spotOf(int i, int frame, float offset)
{
    const float t = float(frame) * 0.05f + float(i) * 0.37f;
    return Spot{std::floor(320.f + 300.f * std::sin(t)) + offset,
                std::floor(480.f + 450.f * std::cos(t * 0.7f)) + offset};
}

void BM_EngineSprites(benchmark::State& state)
{
    const int size = int(state.range(0));
    const int count = int(state.range(1));
    const float offset = state.range(2) ? 0.5f : 0.f;
    TestApp app;
    app.setUp();
    if (!TestApp::hasGL()) {
        state.SkipWithError("no GL context");
        return;
    }
    std::vector<unsigned char> px = spritePixels(size);
    Texture2D* texture = Texture2D::createWithData(px.data(), px.size(), size, size, false);
    texture->setAntiAliasTexParameters();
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
        for (int i = 0; i < count; ++i) {
            const Spot p = spotOf(i, frame, offset);
            sprites[size_t(i)]->setPosition(Vec2(p.x, p.y));
        }
        director->step(TestApp::kFrame);
        glFinish();
    }
    Renderer* renderer = director->getRenderer();
    state.counters["draw_calls"] = double(renderer->getDrawnBatches());
    state.counters["vertices"] = double(renderer->getDrawnVertices());
    state.SetLabel("engine, headless EGL");
    app.tearDown();
}

// The same sprites through SDL2's renderer with batching on: an offscreen window with its
// accelerated renderer when the offscreen video driver works, else the software renderer
// onto a surface.
void BM_SdlRendererSprites(benchmark::State& state)
{
    const int size = int(state.range(0));
    const int count = int(state.range(1));
    const float offset = state.range(2) ? 0.5f : 0.f;
    std::string used;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear"); // the engine's filter
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        window = SDL_CreateWindow("bench", 0, 0, kViewW, kViewH, SDL_WINDOW_HIDDEN);
        if (window) {
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
            SDL_RendererInfo info;
            if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
                used = std::string("SDL2 offscreen window, batched renderer ") + info.name;
            }
        }
    }
    if (!renderer) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kViewW, kViewH, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        used = "SDL2 software renderer on a surface";
    }
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    std::vector<unsigned char> px = spritePixels(size);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STATIC, size, size);
    SDL_UpdateTexture(texture, nullptr, px.data(), size * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < count; ++i) {
            const Spot p = spotOf(i, frame, offset);
            const float half = float(size) / 2.f;
            SDL_FRect dst{p.x - half, float(kViewH) - p.y - half, float(size), float(size)};
            SDL_RenderCopyF(renderer, texture, nullptr, &dst);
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

// Registered in pairs, engine then SDL2 for each size and count, so each pair runs back to back
// under the same machine load.
int main(int argc, char** argv)
{
    for (int halfPixel : {0, 1}) {
        for (int size : {16, 32}) {
            for (int count : {10000, 50000}) {
                for (auto [name, fn] :
                     {std::pair{"BM_EngineSprites", &BM_EngineSprites},
                      std::pair{"BM_SdlRendererSprites", &BM_SdlRendererSprites}}) {
                    benchmark::RegisterBenchmark(name, fn)
                        ->ArgNames({"px", "sprites", "half_px"})
                        ->Args({size, count, halfPixel})
                        ->UseRealTime()
                        ->Unit(benchmark::kMillisecond);
                }
            }
        }
    }
    return bench::runWithPeerRatios(argc, argv, {{"BM_EngineSprites", "BM_SdlRendererSprites"}});
}
