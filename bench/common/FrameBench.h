#pragma once
// What the whole-run benchmarks share: drawing the running scene for a number of frames
// (waiting for the GL driver at the end, so the GPU's time is counted) and reporting the
// figures per frame. Per-frame times are wall-clock time: Mesa's software rasteriser draws
// on its own threads, so the calling thread's CPU time leaves most of a frame out.

#include "engine/director/Director.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

inline void drawFrames(int frames)
{
    engine::Director* director = engine::Director::getInstance();
    for (int frame = 0; frame < frames; ++frame) {
        director->drawScene();
    }
    glFinish();
}

// Wall-clock seconds since construction: start one right before a benchmark's loop.
class WallClock {
public:
    double seconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

// "time_per_frame": wall-clock seconds of the loop the clock timed, divided by every frame it
// ran (Google Benchmark's rate counters would divide CPU time instead).
inline void reportTimePerFrame(benchmark::State& state, const WallClock& loop,
                               int framesPerIteration)
{
    const double frames = static_cast<double>(state.iterations()) * framesPerIteration;
    state.counters["time_per_frame"] = frames > 0 ? loop.seconds() / frames : 0.0;
}

// Draw calls and vertices of the last frame drawn.
inline void reportBatches(benchmark::State& state)
{
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    state.counters["batches"] = renderer->getDrawnBatches();
    state.counters["vertices"] = renderer->getDrawnVertices();
}

} // namespace bench
