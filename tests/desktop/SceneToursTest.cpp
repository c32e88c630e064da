// The date photo's and the mix's own tours, run as a player starts them (`--scene NAME`):
// every shot shows something and differs from the one before it, the runner saw the screens
// the tour walks through, and the photo tour's save left one JPEG in the host's album.

#include "ProgramRun.h"
#include "ShotCompare.h"
#include "TourRun.h"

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
    const TourRun run = playTour(sourceRoot() + "assets/tours/" + param.scene + ".tour", param.scene, tempDir());
    ASSERT_TRUE(run.loadError.empty()) << run.loadError;
    ASSERT_FALSE(run.shots.empty());
    ASSERT_EQ(run.exitCode, 0) << readText(run.err);

    // Small changes count here: a toggled particle, a narration's text.
    expectEachShotNew(run.shotsDir, run.shots, 0.005);

    nlohmann::json doc = nlohmann::json::parse(readText(run.stats), nullptr, false);
    ASSERT_TRUE(doc.is_object()) << readText(run.stats);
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
