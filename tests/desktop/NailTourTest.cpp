// The nail salon's tour, played by the runner from `--scene nail`: every step leaves a
// screenshot that shows something and differs from the one before it, the runner saw the salon,
// and the camera left one JPEG in the album.

#include "ProgramRun.h"
#include "ShotCompare.h"
#include "TourRun.h"

#include "support/TestApp.h"

#include <nlohmann/json.hpp>

#include <filesystem>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class NailTourTest : public AppFixture {};

TEST_F(NailTourTest, EveryStepOfTheSalonIsShotAndTheCameraSavesOnePicture)
{
    const TourRun run = playTour(sourceRoot() + "assets/tours/nail.tour", "nail", tempDir());
    ASSERT_TRUE(run.loadError.empty()) << run.loadError;
    ASSERT_FALSE(run.shots.empty());
    ASSERT_EQ(run.exitCode, 0) << readText(run.err);

    // Some steps change little of the screen (a ring's stone): a thousandth of it at least.
    expectEachShotNew(run.shotsDir, run.shots, 0.001);

    nlohmann::json doc = nlohmann::json::parse(readText(run.stats), nullptr, false);
    ASSERT_TRUE(doc.is_object()) << readText(run.stats);
    bool salonSeen = false;
    for (const nlohmann::json& scene : doc["scenes"]) salonSeen |= scene["name"] == "NailPresetScene";
    EXPECT_TRUE(salonSeen);

    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(tempDir())) {
        pictures += entry.path().extension() == ".jpg" && entry.path().string().find("/shots/") == std::string::npos;
    }
    EXPECT_EQ(pictures, 1) << "the camera's picture of the hand";
}

} // namespace
