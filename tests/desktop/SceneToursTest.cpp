// The date photo's and the mix's own tours, run as a player starts them (`--scene NAME`):
// every shot shows something and differs from the one before it, the runner saw the screens
// the tour walks through, and the photo tour's save left one JPEG in the host's album.

#include "ProgramRun.h"
#include "ShotCompare.h"
#include "Tour.h"

#include "support/TestApp.h"

#include "engine/render/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

using namespace engine;

namespace {

namespace fs = std::filesystem;

struct SceneTour {
    const char* scene;
    std::vector<std::string> screens; // what the runner's statistics must list
    int albumPictures;
};

class SceneToursTest : public AppFixture, public ::testing::WithParamInterface<SceneTour> {};

int jpegsUnder(const std::string& folder)
{
    int count = 0;
    if (!fs::exists(folder)) return 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        count += entry.is_regular_file() && entry.path().extension() == ".jpg";
    }
    return count;
}

TEST_P(SceneToursTest, EveryShotShowsANewPictureAndTheTourReachesItsScreens)
{
    const SceneTour& param = GetParam();
    const std::string tour = sourceRoot() + "assets/tours/" + param.scene + ".tour";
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
    ASSERT_EQ(runProgram({gameProgram(), "--headless", "--scene", param.scene, "--tour", tour, "--shots", shotsDir,
                          "--stats", stats},
                         err, tempDir()),
              0)
        << readText(err);

    // Small changes count here: a toggled particle, a narration's text.
    expectEachShotNew(shotsDir, shots, 0.005);

    nlohmann::json doc = nlohmann::json::parse(readText(stats), nullptr, false);
    ASSERT_TRUE(doc.is_object()) << readText(stats);
    std::vector<std::string> seen;
    for (const nlohmann::json& scene : doc["scenes"]) seen.push_back(scene["name"].get<std::string>());
    for (const std::string& screen : param.screens) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), screen), seen.end()) << screen;
    }
    EXPECT_EQ(jpegsUnder(tempDir() + "makeover-game/storage"), param.albumPictures);
}

INSTANTIATE_TEST_SUITE_P(Screens, SceneToursTest,
                         ::testing::Values(SceneTour{"photo", {"PhotoScene"}, 1},
                                           SceneTour{"mix", {"MixWaterScene", "StoryExtScene"}, 0}),
                         [](const ::testing::TestParamInfo<SceneTour>& info) { return std::string(info.param.scene); });

} // namespace
