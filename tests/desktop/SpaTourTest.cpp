// The spa's tour, played from `--scene spa` as `./run tour spa` plays it: every screenshot
// shows something, and each one taken after a tool acted differs from the one before it, so
// every page's tool leaves a visible mark. The runner saw the spa and no other screen after it.

#include "ProgramRun.h"
#include "ShotCompare.h"
#include "TourRun.h"

#include "support/TestApp.h"

#include "engine/render/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace engine;

namespace {

class SpaTourTest : public AppFixture {};

TEST_F(SpaTourTest, EveryShotShowsTheSpaAndEachToolsShotDiffersFromTheOneBefore)
{
    const TourRun run = playTour(sourceRoot() + "assets/tours/spa.tour", "spa", tempDir());
    ASSERT_TRUE(run.loadError.empty()) << run.loadError;
    // Each shot, and whether a drag (a tool or a page turn) came since the shot before it.
    std::vector<std::pair<std::string, bool>> shots;
    bool dragged = false;
    for (const TourStep& step : run.steps) {
        if (step.kind == TourStep::Kind::Drag) dragged = true;
        if (step.kind == TourStep::Kind::Shot) {
            shots.emplace_back(step.name, dragged);
            dragged = false;
        }
    }
    ASSERT_GE(shots.size(), 8u) << "an arrival shot and one after a tool of each of the seven pages";

    ASSERT_EQ(run.exitCode, 0) << readText(run.err);

    RefPtr<Image> previous;
    for (const auto& [shot, afterTool] : shots) {
        RefPtr<Image> image(Image::create());
        ASSERT_TRUE(image->initWithImageFile(run.shotsDir + "/" + shot)) << shot;
        EXPECT_GT(unlikeFirstPixelShare(*image), 0.01) << shot << " is a blank frame";
        if (previous && afterTool) {
            // The smallest mark a tool leaves is one eye mask: 100 x 50 of the 640 x 960 frame.
            EXPECT_GT(differingShare(*previous, *image), 0.005) << shot << " shows no change from the shot before";
        }
        previous = image;
    }

    nlohmann::json doc = nlohmann::json::parse(readText(run.stats), nullptr, false);
    ASSERT_TRUE(doc.is_object()) << readText(run.stats);
    std::vector<std::string> seen;
    for (const nlohmann::json& scene : doc["scenes"]) seen.push_back(scene["name"].get<std::string>());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "SpaScene") << "the spa stays up to the tour's end";
}

} // namespace
