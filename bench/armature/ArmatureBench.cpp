// 200 armatures of 20 bones each playing a looping movement for 600 frames: the time one
// frame's update takes (tweening and posing every bone), and the time one frame's drawing
// takes (the displays batched and drawn into the headless view, waiting for the GPU).
#include "common/FrameBench.h"
#include "support/TestApp.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// With 20 bones each this makes 4000 bones on the stage, the figure reported as the bones counter.
constexpr int kArmatures = 200;
constexpr int kBones = 20;
constexpr int kFrames = 600;

// A 16 x 16 white picture in a one-frame sheet beside the armature file.
void writeSheet(const std::string& folder)
{
    // Four bytes per pixel, all 255: opaque white.
    std::vector<unsigned char> white(16 * 16 * 4, 255);
    Image* image = Image::create();
    image->initWithRawData(white.data(), white.size(), 16, 16, 8, false);
    image->saveToFile(folder + "bench.png", false);
    FileUtils::getInstance()->writeStringToFile(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict><key>part.png</key>"
        "<dict><key>frame</key><string>{{0,0},{16,16}}</string><key>offset</key><string>{0,0}</string>"
        "<key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict></dict>"
        "<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
        "<string>bench.png</string></dict></dict></plist>",
        folder + "bench.plist");
}

// A tree of bones (each hangs off bone i / 2) with one picture each, and a 60-frame looping
// movement with three eased keys per bone.
std::string document()
{
    std::string bones, tracks;
    for (int i = 0; i < kBones; ++i) {
        std::string name = "b" + std::to_string(i);
        // Integer division builds a binary-like tree: b1 hangs off b0, b2 and b3 off b1, and b19
        // reaches the root through b9, b4, b2 and b1. Posing a bone therefore depends on up to
        // five ancestors.
        std::string parent = i == 0 ? "" : "b" + std::to_string(i / 2);
        bones += std::string(i ? "," : "") + "{\"name\":\"" + name + "\",\"parent\":\"" + parent +
                 "\",\"x\":6,\"y\":4,\"cX\":1,\"cY\":1,\"kX\":0.1,\"kY\":0.1,\"z\":" + std::to_string(i) +
                 ",\"display_data\":[{\"name\":\"part.png\",\"displayType\":0,\"skin_data\":[{\"x\":0,\"y\":0}]}]}";
        // The keys sit at frames 0, 30 and 60. The last repeats the position and skew of the
        // first, so the loop closes without a jump in them.
        tracks += std::string(i ? "," : "") + "{\"name\":\"" + name + "\",\"frame_data\":[" +
                  "{\"fi\":0,\"x\":0,\"kX\":0,\"kY\":0,\"twE\":3}," +
                  "{\"fi\":30,\"x\":4,\"kX\":0.3,\"kY\":0.3,\"cX\":1.2,\"cY\":1.2,\"twE\":0}," +
                  "{\"fi\":60,\"x\":0,\"kX\":0,\"kY\":0}]}";
    }
    return "{\"armature_data\":[{\"name\":\"bench\",\"bone_data\":[" + bones +
           "]}],\"animation_data\":[{\"name\":\"bench\",\"mov_data\":[{\"name\":\"wave\",\"dr\":60,"
           "\"lp\":true,\"to\":0,\"mov_bone_data\":[" + tracks +
           "]}]}],\"config_file_path\":[\"bench.plist\"]}";
}

// The setting both benchmarks measure. Its constructor does all file writing and loading ahead of
// the timed loop, and each benchmark builds its own because the destructor takes the app down.
struct Stage {
    TestApp app;
    Scene* scene = nullptr;
    std::vector<Armature*> armatures;

    Stage()
    {
        app.setUp();
        // The sheet is written before the armature file is loaded, because that file names
        // bench.plist as its picture sheet.
        writeSheet(app.tempDir());
        std::string path = app.tempDir() + "bench.ExportJson";
        FileUtils::getInstance()->writeStringToFile(document(), path);
        ArmatureDataManager::getInstance()->addArmatureFileInfo(path);
        scene = Scene::create();
        for (int i = 0; i < kArmatures; ++i) {
            Armature* armature = Armature::create("bench");
            // Rows of 20, ten in all: armature 45 is in column 5 of row 2, at x 170 and y 220.
            armature->setPosition(20.f + 30.f * (i % 20), 40.f + 90.f * (i / 20));
            armature->getAnimation()->play("wave");
            // Starts the armatures up to 59 frames apart, so they are not all in the same pose or
            // crossing a key in the same frame.
            armature->update(TestApp::kFrame * static_cast<float>(i % 60));
            scene->addChild(armature);
            armatures.push_back(armature);
        }
        Director::getInstance()->runWithScene(scene);
        // One frame runs before measuring, so the scene's first frame is not part of the timed
        // loop.
        app.stepFrames(1);
    }
    ~Stage()
    {
        // Armature data is dropped while the app is still up; tearDown comes last.
        ArmatureDataManager::getInstance()->removeAll();
        app.tearDown();
    }
};

// Calls update on the armatures directly instead of running the director, so drawing and scene
// traversal stay out of the time. One iteration makes 600 * 200 = 120000 updates.
void BM_ArmatureUpdate(benchmark::State& state)
{
    Stage stage;
    bench::WallClock clock;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            for (Armature* armature : stage.armatures) {
                armature->update(TestApp::kFrame);
            }
        }
    }
    state.counters["bones"] = static_cast<double>(kArmatures * kBones);
    bench::reportTimePerFrame(state, clock, kFrames);
}

void BM_ArmatureDraw(benchmark::State& state)
{
    Stage stage;
    // Created after the stage, which keeps the setup ahead of the clock.
    bench::WallClock clock;
    for (auto _ : state) {
        bench::drawFrames(kFrames);
    }
    bench::reportBatches(state);
    // kFrames is the number of frames in one iteration, matching what the loop above draws.
    bench::reportTimePerFrame(state, clock, kFrames);
}

} // namespace

// The iteration count is fixed at three, so each benchmark covers 3 * 600 = 1800 frames instead of
// letting the library choose a number.
BENCHMARK(BM_ArmatureUpdate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ArmatureDraw)->Unit(benchmark::kMillisecond)->Iterations(3);
