#pragma once
// What the whole-run benchmarks share: drawing the running scene for a number of frames
// (waiting for the GL driver at the end, so the GPU's time is counted) and reporting the
// figures per frame.

#include "engine/director/Director.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

namespace bench {

inline void drawFrames(int frames)
{
    engine::Director* director = engine::Director::getInstance();
    for (int frame = 0; frame < frames; ++frame) {
        director->drawScene();
    }
    glFinish();
}

// "time_per_frame": the benchmark's time divided by every frame it ran.
inline void reportTimePerFrame(benchmark::State& state, int framesPerIteration)
{
    state.counters["time_per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * framesPerIteration,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Draw calls and vertices of the last frame drawn.
inline void reportBatches(benchmark::State& state)
{
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    state.counters["batches"] = renderer->getDrawnBatches();
    state.counters["vertices"] = renderer->getDrawnVertices();
}

} // namespace bench
