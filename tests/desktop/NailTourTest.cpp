// The nail salon's tour, played by the runner from `--scene nail`: every step leaves a
// screenshot that shows something and differs from the one before it, the runner saw the salon,
// and the camera left one JPEG in the album.

#include "ProgramRun.h"
#include "Tour.h"
#include "ShotCompare.h"

#include "support/TestApp.h"

#include <nlohmann/json.hpp>

#include <filesystem>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class NailTourTest : public AppFixture {};

TEST_F(NailTourTest, EveryStepOfTheSalonIsShotAndTheCameraSavesOnePicture)
{
    const std::string tour = sourceRoot() + "assets/tours/nail.tour";
    std::vector<TourStep> steps;
    std::string error;
    ASSERT_TRUE(loadTour(tour, steps, error)) << error;
    std::vector<std::string> shots;
    for (const TourStep& step : steps) {
        if (step.kind == TourStep::Kind::Shot) shots.push_back(step.name);
    }
    ASSERT_FALSE(shots.empty());

    const std::string shotsDir = tempDir() + "shots";
    const std::string err = tempDir() + "stderr.txt";
    const std::string stats = tempDir() + "stats.json";
    ASSERT_EQ(runProgram({gameProgram(), "--headless", "--scene", "nail", "--tour", tour, "--shots", shotsDir,
                          "--stats", stats},
                         err, tempDir()),
              0)
        << readText(err);

    // Some steps change little of the screen (a ring's stone): a thousandth of it at least.
    expectEachShotNew(shotsDir, shots, 0.001);

    nlohmann::json doc = nlohmann::json::parse(readText(stats), nullptr, false);
    ASSERT_TRUE(doc.is_object()) << readText(stats);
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
