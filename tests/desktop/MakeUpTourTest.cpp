// The make-up table's tour, played by the runner as `./run tour makeup` plays it: every shot
// shows the table, each one after a tool acted differs from the one before it, the strokes
// land on the face, and the runner saw the make-up table.

#include "ProgramRun.h"
#include "ShotCompare.h"
#include "TourRun.h"

#include "support/TestApp.h"

#include "engine/render/Image.h"

#include <nlohmann/json.hpp>

#include <fstream>

using namespace engine;

namespace {

class MakeUpTourTest : public AppFixture {};

TEST_F(MakeUpTourTest, EveryShotShowsTheTableAndEachToolLeavesItsMark)
{
    const TourRun run = playTour(sourceRoot() + "assets/tours/makeup.tour", "makeup", tempDir());
    ASSERT_TRUE(run.loadError.empty()) << run.loadError;
    ASSERT_GE(run.shots.size(), 12u) << "a shot for a tool of every page";
    ASSERT_EQ(run.exitCode, 0) << readText(run.err);
    const std::string dir = tempDir();

    RefPtr<Image> previous;
    for (const std::string& shot : run.shots) {
        SCOPED_TRACE(shot);
        RefPtr<Image> image(Image::create());
        ASSERT_TRUE(image->initWithImageFile(dir + "shots/" + shot));
        ASSERT_EQ(image->getWidth(), 640);
        ASSERT_EQ(image->getHeight(), 960);
        if (previous) EXPECT_GT(differingShare(*previous, *image), 0.002) << "nothing changed since the shot before";
        previous = image;
    }

    // Each painting tool changed the face (the face's box: x 170..470, rows 150..430 from the top).
    auto face = [&](const std::string& a, const std::string& b) {
        RefPtr<Image> before(Image::create()), after(Image::create());
        EXPECT_TRUE(before->initWithImageFile(dir + "shots/" + a));
        EXPECT_TRUE(after->initWithImageFile(dir + "shots/" + b));
        return differingShareIn(*before, *after, 170, 150, 300, 280);
    };
    EXPECT_GT(face("04_lens_on.png", "05_blusher.png"), 0.005) << "the blusher";
    EXPECT_GT(face("05_blusher.png", "06_eyeliner.png"), 0.0005) << "the eyeliner";
    EXPECT_GT(face("06_eyeliner.png", "07_eye_shadow.png"), 0.005) << "the eye shadow";
    EXPECT_GT(face("08_lash_colours.png", "09_lashes.png"), 0.001) << "the lashes";
    EXPECT_GT(face("10_brow.png", "11_lip_liner.png"), 0.001) << "the lip liner";
    EXPECT_GT(face("11_lip_liner.png", "12_lip_gloss.png"), 0.001) << "the lip gloss";

    std::ifstream in(run.stats);
    const nlohmann::json figures = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(figures.is_discarded());
    bool sawTable = false;
    for (const auto& screen : figures["scenes"]) sawTable = sawTable || screen["name"] == "MakeUpScene";
    EXPECT_TRUE(sawTable);
}

} // namespace
