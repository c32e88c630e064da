// 20 skeletons of 60 slots each, animating for 600 frames: the time one frame's update (tracks,
// timelines, world transforms) takes and the time one frame's drawing takes (vertices built,
// slot quads recorded, batched and drawn into the headless view). And the time to load a
// skeleton file of about 1 MB (with its own atlas).
#include "common/FrameBench.h"
#include "support/TestApp.h"

#include "engine/director/Director.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Each benchmark works on a Stage that writes a generated skeleton, a larger variant, an atlas and
// its picture into the app's temporary folder, then loads the small skeleton once per instance and
// runs them all on one scene. Update and draw are timed on those instances, update by calling them
// directly and draw through the shared frame helper. The load benchmark uses only the paths kept
// in the Stage, reading the large file again in each iteration. Names tie the generated parts
// together: bones, slots, skin entries and atlas regions must agree, and both files contain the
// animation a0.
constexpr int kSkeletons = 20;
constexpr int kSlots = 60;
constexpr int kFrames = 600;

// The temporary stream closes at the end of the statement, so the file is complete before a loader
// opens it.
void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// 60 bones in chains of six, a slot with a region on each, and animations of `keys` keys per
// timeline (rotate and translate on every bone, Bezier eased); `animations` of them.
std::string skeletonJson(int keys, int animations)
{
    std::ostringstream j;
    j << "{\"skeleton\": {\"spine\": \"3.5.25\"}, \"bones\": [{\"name\": \"root\"}";
    for (int i = 0; i < kSlots; ++i) {
        // Bones 0, 6, 12 and so on hang from root and the others from the bone before, so b7 has
        // parent b6. Each parent is written ahead of its children, the order a Spine loader needs
        // to resolve it.
        const std::string parent = i % 6 == 0 ? "root" : "b" + std::to_string(i - 1);
        j << ", {\"name\": \"b" << i << "\", \"parent\": \"" << parent << "\", \"x\": "
          << (i % 6 == 0 ? 20 * (i / 6) : 12) << ", \"y\": " << (i % 6 == 0 ? 0 : 8) << ", \"length\": 12}";
    }
    j << "], \"slots\": [";
    for (int i = 0; i < kSlots; ++i) {
        // Slot i shows region i % 4, so s5 shows r1. The skin loop below must use the same rule,
        // or a slot would name an attachment its skin lacks.
        j << (i ? ", " : "") << "{\"name\": \"s" << i << "\", \"bone\": \"b" << i
          << "\", \"attachment\": \"r" << i % 4 << "\"}";
    }
    j << "], \"skins\": {\"default\": {";
    for (int i = 0; i < kSlots; ++i) {
        j << (i ? ", " : "") << "\"s" << i << "\": {\"r" << i % 4 << "\": {\"width\": 16, \"height\": 16}}";
    }
    j << "}}, \"animations\": {";
    for (int a = 0; a < animations; ++a) {
        j << (a ? ", " : "") << "\"a" << a << "\": {\"bones\": {";
        for (int i = 0; i < kSlots; ++i) {
            j << (i ? ", " : "") << "\"b" << i << "\": {\"rotate\": [";
            for (int k = 0; k < keys; ++k) {
                // Keys spread evenly over two seconds, so 9 keys lie 0.25 s apart; keys must be at
                // least 2, since the divisor is keys - 1. With an odd count the first and last
                // angle are both -25, so the rotation loops without a jump.
                j << (k ? ", " : "") << "{\"time\": " << k * 2.0 / (keys - 1) << ", \"angle\": "
                  << (k % 2 ? 25 : -25) << ", \"curve\": [0.25, 0, 0.75, 1]}";
            }
            j << "], \"translate\": [";
            for (int k = 0; k < keys; ++k) {
                // These keys carry no curve entry, so the format's default, linear, applies
                // between them.
                j << (k ? ", " : "") << "{\"time\": " << k * 2.0 / (keys - 1) << ", \"x\": " << k % 3
                  << ", \"y\": " << (k % 2 ? 2 : -2) << "}";
            }
            j << "]}";
        }
        j << "}}";
    }
    j << "}}";
    return j.str();
}

struct Files {
    std::string json, bigJson, atlas;
};

// The folder must end in a separator, because file names are simply appended to it.
Files writeFiles(const std::string& dir)
{
    std::vector<unsigned char> pixels(32 * 32 * 4, 255);
    Image* image = Image::create();
    image->initWithRawData(pixels.data(), pixels.size(), 32, 32, 8, false);
    image->saveToFile(dir + "bench.png", false);
    // The page name must match the picture saved just above. The four regions tile its 32 by 32
    // pixels, and r3 is marked rotated so that a quarter of the slots take that path too.
    write(dir + "bench.atlas", "bench.png\nsize: 32,32\nfilter: Linear,Linear\n"
                               "r0\n  bounds: 0,0,16,16\nr1\n  bounds: 16,0,16,16\n"
                               "r2\n  bounds: 0,16,16,16\nr3\n  bounds: 16,16,16,16\n  rotate: true\n");
    write(dir + "bench.json", skeletonJson(9, 1));
    std::string big = skeletonJson(45, 1);
    // The text is rebuilt with one more animation until it reaches 1,000,000 bytes, so it
    // overshoots by less than one animation. Stage does this before any timing starts.
    int animations = 1;
    while (big.size() < 1000000) big = skeletonJson(45, ++animations);
    write(dir + "big.json", big);
    // All three members are strings, so a changed order here would still compile and hand the
    // wrong path to a loader.
    return {dir + "bench.json", dir + "big.json", dir + "bench.atlas"};
}

struct Stage {
    TestApp app;
    Files files;
    std::vector<SkeletonAnimation*> skeletons;

    Stage()
    {
        app.setUp();
        // Needs the app set up for its temporary folder, and must come before the skeletons that
        // load these files.
        files = writeFiles(app.tempDir());
        Scene* scene = Scene::create();
        for (int i = 0; i < kSkeletons; ++i) {
            SkeletonAnimation* s = SkeletonAnimation::createWithJsonFile(files.json, files.atlas, 1.f);
            s->setPosition(30.f + 28.f * (i % 20), 100.f + 40.f * i);
            // Looping keeps the tracks moving through all timed frames, well past the two seconds
            // of keys.
            s->setAnimation(0, "a0", true);
            scene->addChild(s);
            skeletons.push_back(s);
        }
        Director::getInstance()->runWithScene(scene);
        app.stepFrames(1);
    }
    ~Stage() { app.tearDown(); }
};

void BM_SkeletonUpdate(benchmark::State& state)
{
    Stage stage;
    bench::WallClock clock;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            for (SkeletonAnimation* s : stage.skeletons) s->update(TestApp::kFrame);
        }
    }
    // 20 * 60 = 1200, the configured load rather than a measured count.
    state.counters["slots"] = kSkeletons * kSlots;
    bench::reportTimePerFrame(state, clock, kFrames);
}

void BM_SkeletonDraw(benchmark::State& state)
{
    Stage stage;
    for (SkeletonAnimation* s : stage.skeletons) s->update(0.7f); // a pose mid-animation
    bench::WallClock clock;
    for (auto _ : state) {
        bench::drawFrames(kFrames);
    }
    bench::reportBatches(state);
    bench::reportTimePerFrame(state, clock, kFrames);
}

void BM_SkeletonLoad1MB(benchmark::State& state)
{
    Stage stage;
    // Opened at the end, so the read position is the file's size in bytes.
    std::ifstream in(stage.files.bigJson, std::ios::binary | std::ios::ate);
    const double bytes = double(in.tellg());
    for (auto _ : state) {
        SkeletonAnimation* s = SkeletonAnimation::createWithJsonFile(stage.files.bigJson, stage.files.atlas, 1.f);
        benchmark::DoNotOptimize(s); // autoreleased: freed when the stage ends
    }
    state.counters["file_bytes"] = bytes;
}

} // namespace

BENCHMARK(BM_SkeletonUpdate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SkeletonDraw)->Unit(benchmark::kMillisecond)->Iterations(3);
// The fixed count also bounds memory, since the loaded skeletons pile up until the stage ends.
BENCHMARK(BM_SkeletonLoad1MB)->Unit(benchmark::kMillisecond)->Iterations(5);
